#include "ui/inspector_control/control_pages.h"

namespace tvx::ui {

void register_control_pages() {}

}  // namespace tvx::ui
