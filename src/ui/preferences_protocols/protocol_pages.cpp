#include "ui/preferences_protocols/protocol_pages.h"

#include "ui/preferences/preferences_page.h"
#include "ui/preferences_protocols/assistant_page.h"
#include "ui/preferences_protocols/midi_pages.h"

namespace tvx::ui {

void register_protocol_pages() {
  register_midi_pages(preferences_pages());
  register_assistant_page(preferences_pages());
}

}  // namespace tvx::ui
