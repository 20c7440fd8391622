#include "ui/preferences/preferences_page.h"

#include "ui/preferences/audio_page.h"
#include "ui/preferences/general_page.h"

namespace tvx::ui {

PreferencesPages& preferences_pages() {
  static PreferencesPages pages;
  return pages;
}

void register_preferences_pages() {
  preferences_pages().add(PreferencesTab::General, [](PreferencesContext& context) {
    return std::make_unique<GeneralPage>(context);
  });
  preferences_pages().add(PreferencesTab::Audio, [](PreferencesContext& context) {
    return std::make_unique<AudioPage>(context, portaudio_output_devices);
  });
}

}  // namespace tvx::ui
