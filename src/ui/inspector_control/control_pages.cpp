#include "ui/inspector_control/control_pages.h"

#include "ui/inspector_control/network_pages.h"

namespace tvx::ui {

void register_control_pages() {
  register_device_pages();
}

}  // namespace tvx::ui
