#include <gtest/gtest.h>

#include "ui/inspector_control/control_pages.h"

namespace tvx::ui {
namespace {

TEST(ControlPages, RegisteringTwiceIsHarmless) {
    register_control_pages();
    register_control_pages();
}

}  // namespace
}  // namespace tvx::ui
