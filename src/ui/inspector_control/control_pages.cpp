/*
 * Ties seven control cue types to their page builders in InspectorPanel, then lets two further
 * functions register the message and device pages.
 */
#include "ui/inspector_control/control_pages.h"

#include "ui/inspector/inspector_panel.h"
#include "ui/inspector_control/fade_page.h"
#include "ui/inspector_control/group_page.h"
#include "ui/inspector_control/message_pages.h"
#include "ui/inspector_control/network_pages.h"
#include "ui/inspector_control/target_page.h"

namespace tvx::ui {

void register_control_pages() {
  // Passes the builder's address and builds nothing here; a further control cue type needs a line
  // of its own.
  InspectorPanel::register_page(CueType::FADE, &_build_fade_ui);
  InspectorPanel::register_page(CueType::GO_TO, &_build_goto_ui);
  InspectorPanel::register_page(CueType::GROUP, &_build_group_ui);
  InspectorPanel::register_page(CueType::PAUSE, &_build_pause_ui);
  InspectorPanel::register_page(CueType::PLAY, &_build_play_ui);
  InspectorPanel::register_page(CueType::STOP, &_build_stop_ui);
  InspectorPanel::register_page(CueType::WAIT, &_build_wait_ui);
  register_message_pages();
  register_device_pages();
}

}  // namespace tvx::ui
