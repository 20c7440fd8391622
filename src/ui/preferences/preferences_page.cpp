/*
 * Fills one shared table, keyed by tab, with builders that make the general, audio and video pages
 * each time a window asks for them.
 */
#include "ui/preferences/preferences_page.h"

#include "ui/preferences/audio_preferences_page.h"
#include "ui/preferences/general_page.h"
#include "ui/preferences/live_inputs_page.h"

namespace tvx::ui {

PreferencesPages& preferences_pages() {
  // Built on the first call, so a module may register its pages whatever the order in which static
  // objects start.
  static PreferencesPages pages;
  return pages;
}

void register_preferences_pages() {
  preferences_pages().add(PreferencesTab::General, [](PreferencesContext& context) {
    return std::make_unique<GeneralPage>(context);
  });
  preferences_pages().add(PreferencesTab::Audio, [](PreferencesContext& context) {
    return std::make_unique<AudioPreferencesPage>(context, portaudio_output_devices, system_input_listers());
  });
  // An edited offset reaches the inputs that play through the window's link.
  preferences_pages().add(PreferencesTab::Video, [](PreferencesContext& context) {
    return std::make_unique<VideoInputsPage>(context, system_input_listers(), live_av_offset(context));
  });
}

}  // namespace tvx::ui
