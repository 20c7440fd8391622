/*
 * Drives the editor panel through its widgets and checks what it shows for a loaded surface, what
 * a save writes back and what it leaves alone. Tests put surfaces and outputs in the fixture's
 * settings, then build the editor over that same object, so a save changes records the test still
 * holds. A load fills the fields from one record, and save_surface() copies the fields into the
 * record last loaded. Pattern windows are found through a registry outside the editor, which the
 * fixture empties on teardown.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "surface_editor_fixture.h"
#include "ui/surfaces/test_pattern_window.h"
#include "ui/surfaces/warp_editor_widget.h"

namespace tvx::ui {
namespace {

using SurfaceEditorFrame = testing::SurfaceEditorTest;

TEST_F(SurfaceEditorFrame, FreshPanelShowsNothingAndSavesNothing) {
  SurfaceEditor& e = make_editor();
  // The settings hold three outputs, but the combo stays empty, without even "(aucune)", until a
  // surface is loaded.
  EXPECT_EQ(e._output_combo->count(), 0);
  EXPECT_EQ(e.save_surface(), nullptr);
  ASSERT_EQ(e._tabs->count(), 2);
  EXPECT_EQ(e._tabs->tabText(1), "Warp");
}

// Each live signal of a load fires once the new record is shown, and after the header;
// the multiscreen tick and the grid size fire nothing.
TEST_F(SurfaceEditorFrame, LoadShowsEveryFieldWithOnlyTheHarmlessSignalsLive) {
  const auto a = add_surface("A");
  const auto b = add_surface("B", 1);
  // These values have to differ from those shown for a: Qt emits valueChanged or toggled only on a
  // real change, so an equal value would stay silent.
  b->surf_w = 1280;
  b->surf_h = 720;
  b->multiscreen = true;
  b->bg_black = false;
  b->warp_enabled = true;
  b->warp_mode = "bezier";
  b->warp_cols = 3;
  b->warp_rows = 2;
  b->reset_warp();
  SurfaceEditor& e = make_editor();
  e.load_surface(a);

  std::vector<std::string> fired;
  // Switched off before a is loaded again at the end, where the slots' expectations about b would
  // fail.
  bool recording = true;
  auto note = [&](const char* what) {
    return [&fired, &recording, &e, b, what] {
      if (!recording) return;
      fired.push_back(what);
      EXPECT_EQ(e._surface, b) << what;
      EXPECT_EQ(e._name_edit->text(), "B") << what;
      EXPECT_EQ(e._output_combo->currentText(), "Lointain") << what;
    };
  };
  QObject::connect(e._geo_sw, &QSpinBox::valueChanged, note("sw"));
  QObject::connect(e._geo_sh, &QSpinBox::valueChanged, note("sh"));
  QObject::connect(e._geo_multiscreen, &QCheckBox::toggled, note("multiscreen"));
  QObject::connect(e._warp_enabled, &QCheckBox::toggled, note("enabled"));
  QObject::connect(e._warp_mode, &QComboBox::currentIndexChanged, note("mode"));
  QObject::connect(e._warp_cols, &QSpinBox::valueChanged, note("cols"));
  QObject::connect(e._warp_rows, &QSpinBox::valueChanged, note("rows"));
  e.load_surface(b);
  recording = false;

  // A signal may fire more than once during a load, so only first occurrences are compared: sw,
  // sh, sw, enabled would reduce to sw, sh, enabled.
  std::vector<std::string> first;
  for (const std::string& f : fired) {
    if (std::find(first.begin(), first.end(), f) == first.end()) first.push_back(f);
  }
  // The order counts too. multiscreen, cols and rows are connected as well, so their absence here
  // shows that they stayed silent.
  EXPECT_EQ(first, (std::vector<std::string>{"sw", "sh", "enabled", "mode"}));
  EXPECT_EQ(e._geo_sw->value(), 1280);
  EXPECT_EQ(e._geo_sh->value(), 720);
  EXPECT_TRUE(e._geo_multiscreen->isChecked());
  // isHidden() reads the widget's own state; isVisible() would also be false just because a parent
  // is not shown.
  EXPECT_FALSE(e._geo_extra_outputs_widget->isHidden());
  EXPECT_FALSE(e._geo_bg_black->isChecked());
  EXPECT_TRUE(e._warp_enabled->isChecked());
  EXPECT_EQ(e._warp_mode->currentData().toString(), "bezier");
  EXPECT_EQ(e._warp_cols->value(), 3);
  EXPECT_EQ(e._warp_rows->value(), 2);
  EXPECT_EQ(e._warp_editor->surface(), b) << "the canvas gets the very record";

  e.load_surface(a);
  EXPECT_TRUE(e._geo_extra_outputs_widget->isHidden());
}

// Whatever window runs is only shown: nothing is opened, closed or restarted.
TEST_F(SurfaceEditorFrame, PatternStateIsReadFromTheRegistry) {
  const auto a = add_surface("A");
  const auto b = add_surface("B");
  // The QPointer turns null if the window is deleted, which the checks at the end rely on.
  QPointer<QWidget> window = new TestPatternWindow(0, "rainbow", nullptr, screens);
  _active_surface_mires().add(a->id, window);
  SurfaceEditor& e = make_editor();
  // The combo must not start on "rainbow", or finding it there after the load would prove nothing.
  ASSERT_EQ(e._mire_combo->currentData().toString(), "dark");
  QSignalSpy toggled(e._mire_btn, &QPushButton::toggled);
  const auto windows = QApplication::topLevelWidgets().size();

  e.load_surface(a);
  EXPECT_TRUE(e._mire_btn->isChecked());
  EXPECT_EQ(e._mire_btn->text(), "Arrêter la mire");
  EXPECT_EQ(e._mire_combo->currentData().toString(), "rainbow");
  EXPECT_EQ(e._test_window, window.data());

  // b has no entry in the registry: the button goes up and the editor drops its pointer, while a's
  // window keeps running.
  e.load_surface(b);
  EXPECT_FALSE(e._mire_btn->isChecked());
  EXPECT_EQ(e._mire_btn->text(), "Lancer la mire");
  EXPECT_EQ(e._mire_combo->currentData().toString(), "rainbow") << "the combo keeps its item";
  EXPECT_TRUE(e._test_window.isNull());

  // Runs pending deleteLater() calls first, so a window that a load had scheduled for deletion
  // would be gone before the checks.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(toggled.count(), 0);
  ASSERT_FALSE(window.isNull());
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(_active_surface_mires().ids(), std::vector<std::string>{a->id});
  EXPECT_EQ(QApplication::topLevelWidgets().size(), windows);
}

TEST_F(SurfaceEditorFrame, SaveWritesTheNameAsTypedOrSurfaceWhenEmpty) {
  const auto s = add_surface("Avant");
  SurfaceEditor& e = make_editor();
  e.load_surface(s);
  // Only a truly empty name is replaced. Three blanks and outer spaces come back unchanged, so
  // nothing is trimmed.
  for (const auto& [typed, saved] : std::vector<std::pair<QString, std::string>>{
           {"", "Surface"}, {"   ", "   "}, {" Salle A ", " Salle A "}}) {
    e._name_edit->setText(typed);
    EXPECT_EQ(e.save_surface(), s);
    EXPECT_EQ(s->name, saved) << '"' << typed.toStdString() << '"';
  }
}

// Ticked in another order, and with the newly chosen primary output still ticked.
TEST_F(SurfaceEditorFrame, SaveWritesTheExtraOutputsInSettingsOrderWithoutThePrimary) {
  const auto s = add_surface("A");
  s->multiscreen = true;
  SurfaceEditor& e = make_editor();
  e.load_surface(s);
  const auto& outs = settings.video_outputs;
  auto save_with = [&](int primary) {
    // Entry 0 is "(aucune)", so output i sits at i + 1 and -1 selects no output.
    e._output_combo->setCurrentIndex(primary + 1);
    // Replaces the page's own list, which leaves the primary out, with one box per output.
    // Clearing drops only the pointers; the new boxes belong to the editor as their parent.
    e._extra_output_checks.clear();
    for (const auto& out : outs) e._extra_output_checks.emplace_back(out->id, new QCheckBox(&e));
    for (int i : {2, 0, 1}) e._extra_output_checks[static_cast<std::size_t>(i)].second->setChecked(true);
    e.save_surface();
  };
  save_with(-1);
  EXPECT_TRUE(s->output_id.empty());
  EXPECT_EQ(s->extra_output_ids, (std::vector<std::string>{outs[0]->id, outs[1]->id, outs[2]->id}));
  // Output 2 is now both primary and ticked; the save must drop it from the extras and keep 0 and
  // 1 in settings order.
  save_with(2);
  EXPECT_EQ(s->output_id, outs[2]->id);
  EXPECT_EQ(s->extra_output_ids, (std::vector<std::string>{outs[0]->id, outs[1]->id}));
}

TEST_F(SurfaceEditorFrame, RefreshOutputsAfterTheShownOutputWasRemovedOrRenamed) {
  struct Case {
    const char* what;
    bool removed;
    QString shown;
  };
  for (const Case& k : {Case{"renamed", false, "Lointain jardin"}, Case{"removed", true, "(aucune)"}}) {
    SCOPED_TRACE(k.what);
    // Puts the three outputs back for each case, since the previous one changed the shared
    // settings. Without it the second case would start from the renamed output.
    SetUp();
    const auto s = add_surface("A", 1);
    // Copied now, because the save overwrites the surface's output_id.
    const std::string id = s->output_id;
    SurfaceEditor& e = make_editor();
    e.load_surface(s);
    if (k.removed) {
      settings.video_outputs.erase(settings.video_outputs.begin() + 1);
    } else {
      settings.video_outputs[1]->name = "Lointain jardin";
    }
    e.refresh_outputs();
    // One more than the outputs, for "(aucune)": 4 entries after the rename, 3 after the removal.
    EXPECT_EQ(e._output_combo->count(), static_cast<int>(settings.video_outputs.size()) + 1);
    EXPECT_EQ(e._output_combo->currentText(), k.shown);
    e.save_surface();
    // The choice follows the id and not the name: a rename keeps it, while a removed output falls
    // back to "(aucune)" and saves an empty id.
    EXPECT_EQ(s->output_id, k.removed ? std::string() : id);
  }
}

TEST_F(SurfaceEditorFrame, LoadingBAfterAKeepsBsGrid) {
  const auto a = add_surface("A");
  a->warp_cols = 2;
  a->warp_rows = 2;
  a->reset_warp();
  // One moved point per surface makes a grid that was reset or swapped with the other's show up in
  // the comparison.
  a->warp_points[4] = {30.0, -20.0};
  const auto b = add_surface("B");
  b->warp_cols = 4;
  b->warp_rows = 3;
  b->warp_mode = "bezier";
  b->reset_warp();
  b->warp_points[7] = {-12.5, 8.0};
  // Copies by value, because the editor works on the very records that a and b point to.
  const VideoSurface a_before = *a;
  const VideoSurface b_before = *b;
  SurfaceEditor& e = make_editor();
  e.load_surface(a);
  // The grid fields go from 2 x 2 to 4 x 3. A passing state such as 4 x 2 must not reach b, or its
  // points would be rebuilt.
  e.load_surface(b);
  EXPECT_EQ(b->warp_cols, 4);
  EXPECT_EQ(b->warp_rows, 3);
  EXPECT_EQ(b->warp_points, b_before.warp_points);
  e.save_surface();
  // Nothing was edited, so load followed by save has to give back an equal record.
  EXPECT_EQ(*b, b_before);
  e.load_surface(a);
  e.save_surface();
  EXPECT_EQ(*a, a_before);
}

}  // namespace
}  // namespace tvx::ui
