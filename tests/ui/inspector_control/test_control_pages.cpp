#include <gtest/gtest.h>

#include "ui/inspector/inspector_panel.h"
#include "ui/inspector_control/control_pages.h"

namespace tvx::ui {
namespace {

TEST(ControlPages, RegisteringTwiceIsHarmless) {
  register_control_pages();
  register_control_pages();
}

TEST(ControlPages, EveryControlKindHasItsPage) {
  register_control_pages();
  for (const CueType kind : {CueType::FADE, CueType::GO_TO, CueType::GROUP, CueType::PAUSE, CueType::PLAY,
                             CueType::STOP, CueType::WAIT})
    EXPECT_TRUE(InspectorPanel::has_page(kind)) << to_value(kind);
}

}  // namespace
}  // namespace tvx::ui
