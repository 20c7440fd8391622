#include "ui/inspector_control/control_pages.h"

#include "ui/inspector_control/message_pages.h"

namespace tvx::ui {

void register_control_pages() { register_message_pages(); }

}  // namespace tvx::ui
