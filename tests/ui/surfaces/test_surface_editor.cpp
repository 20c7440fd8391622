#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "surface_editor_fixture.h"

namespace tvx::ui {
namespace {

using SurfaceEditorFrame = testing::SurfaceEditorTest;

TEST_F(SurfaceEditorFrame, FreshPanelShowsNothingAndSavesNothing) {
  SurfaceEditor& e = make_editor();
  EXPECT_EQ(e._output_combo->count(), 0);
  EXPECT_EQ(e.save_surface(), nullptr);
  ASSERT_EQ(e._tabs->count(), 2);
  EXPECT_EQ(e._tabs->tabText(1), "Warp");
}

}  // namespace
}  // namespace tvx::ui
