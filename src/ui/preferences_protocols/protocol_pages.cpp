#include "ui/preferences_protocols/protocol_pages.h"

#include "ui/preferences/preferences_page.h"

namespace tvx::ui {

void register_protocol_pages() {}

}  // namespace tvx::ui
