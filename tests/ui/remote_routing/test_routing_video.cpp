// The video tab of the remote routing window over canned host states, offscreen, its
// warp throttle on a clock of the test's own: what a drag, a field or a removal sends,
// and that what the host holds is never overwritten by what this window did not show.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/models/json_reader.h"
#include "support/scripted_prompts.h"
#include "ui/remote_routing/routing_dialog.h"
#include "ui/remote_routing/routing_video_tab.h"
#include "ui/surfaces/warp_editor_widget.h"

#include "manual_timers.h"

namespace tvx::ui {
namespace {

using testing_timers::ManualTimers;

constexpr const char* SCREENS = R"([{"index": 0, "name": "", "w": 1920, "h": 1080},
                                    {"index": 1, "name": "Proj", "w": 1280, "h": 800}])";
constexpr const char* OUTPUTS = R"([{"id": "o1", "name": "Cour", "screen_index": 0},
                                    {"id": "o2", "name": "Jardin", "screen_index": 1}])";

Json host_state(const std::string& surfaces, const std::string& outputs = OUTPUTS) {
  return parse_json(std::string(R"({"screens": )") + SCREENS + R"(, "video_outputs": )" + outputs +
                    R"(, "video_surfaces": )" + surfaces + "}");
}

constexpr const char* TWO_SURFACES = R"([
  {"id": "s1", "name": "Fond", "output_id": "o1", "pos_x": 0, "pos_y": 0, "surf_w": 1920, "surf_h": 1080},
  {"id": "s2", "name": "Tulle", "output_id": "o2", "pos_x": 10, "pos_y": 20, "surf_w": 1280, "surf_h": 800}])";

class RemoteRoutingVideo : public ::testing::Test {
 protected:
  void SetUp() override {
    dialog.resize(960, 680);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, 10000));
  }

  RoutingVideoTab& video() { return *dialog.video_tab(); }
  WarpEditorWidget& editor() { return *video()._warp_editor; }
  Json op(qsizetype i) const { return ops.at(i).at(0).value<Json>(); }
  Json last_op() const { return op(ops.size() - 1); }
  QSpinBox* spin(const char* key) {
    for (const auto& entry : video()._surf_spins) {
      if (std::string(entry.key) == key) return entry.box;
    }
    return nullptr;
  }

  // Presses on grid point `idx` of the shown surface, as a drag's start.
  void press_point(int idx) {
    grip_ = editor().mapping()._point_display(idx).toPoint();
    QTest::mousePress(&editor(), Qt::LeftButton, Qt::NoModifier, grip_);
  }
  // One step of the drag, `dx` widget pixels further right; the copy's point after it.
  WarpPoint drag_step(int dx, int idx) {
    grip_ += QPoint(dx, 0);
    QTest::mouseMove(&editor(), grip_);
    return video().warp_proxy()->warp_points.at(static_cast<std::size_t>(idx));
  }
  void release() { QTest::mouseRelease(&editor(), Qt::LeftButton, Qt::NoModifier, grip_); }

  ManualTimers timers;
  std::shared_ptr<test::ScriptedPrompts> prompts = std::make_shared<test::ScriptedPrompts>();
  CoworkRoutingDialog dialog{nullptr, RoutingDialogServices{prompts, timers.factory()}};
  QSignalSpy ops{&dialog, &CoworkRoutingDialog::op_submitted};
  QSignalSpy pattern_cmds{&dialog, &CoworkRoutingDialog::mire_cmd_submitted};
  QPoint grip_;
};

WarpPoint sent_point(const Json& op, int idx) {
  const Json& point = op.at("surface").at("warp_points").at(static_cast<std::size_t>(idx));
  return {point.at(0).get<double>(), point.at(1).get<double>()};
}

struct ThrottleCase {
  const char* name;
  std::vector<int> moves;  // times of the drag's moves, in ms
  bool move_during_emit;   // the first send's receiver moves the point once more
  std::vector<int> sends;  // times of the "update_surface" sent
};

TEST_F(RemoteRoutingVideo, WarpSendsFollowADragAtMostOncePerInterval) {
  std::vector<int> every_10ms;
  for (int t = 0; t <= 500; t += 10) every_10ms.push_back(t);
  const std::vector<ThrottleCase> cases{
      {"one move", {0}, false, {150}},
      // Not pushed back by the moves: one send per window, the first move after a send
      // opening the next; the drag's last move always leaves.
      {"a move every 10 ms for 500 ms", every_10ms, false, {150, 310, 470, 630}},
      {"a move while the send is emitted", {0}, true, {150, 300}},
  };
  dialog.refresh(host_state(TWO_SURFACES));
  ASSERT_EQ(video()._surf_list->currentRow(), 0);
  ASSERT_TRUE(editor().isEnabled());
  int start = 0;
  for (const ThrottleCase& c : cases) {
    SCOPED_TRACE(c.name);
    ops.clear();
    start = timers.now + 1000;
    timers.advance_to(start);
    // Each send is checked to carry the point as the last move before it left it.
    std::vector<int> sent_at;
    WarpPoint latest{};
    bool echoed = false;
    const QMetaObject::Connection watch = QObject::connect(&dialog, &CoworkRoutingDialog::op_submitted, [&](const Json& sent) {
      sent_at.push_back(timers.now - start);
      EXPECT_EQ(sent.at("id"), "s1");
      EXPECT_EQ(sent_point(sent, 3), latest);
      if (c.move_during_emit && !echoed) {
        echoed = true;
        latest = drag_step(7, 3);
      }
    });
    press_point(3);
    for (const int t : c.moves) {
      timers.advance_to(start + t);
      latest = drag_step(3, 3);
    }
    timers.advance_to(start + 2000);
    release();
    QObject::disconnect(watch);
    EXPECT_EQ(sent_at, c.sends);
    EXPECT_FALSE(video().in_gesture() && !editor().hasFocus());
  }
}

TEST_F(RemoteRoutingVideo, PendingWarpSendIsFlushedBeforeTheSurfaceChanges) {
  dialog.refresh(host_state(TWO_SURFACES));
  press_point(0);
  const WarpPoint moved = drag_step(20, 0);
  release();
  ASSERT_TRUE(ops.isEmpty());
  ASSERT_TRUE(video().in_gesture());

  // Meanwhile the host renamed the surface and listed it second: stored, not reloaded.
  dialog.refresh(host_state(R"([
    {"id": "s2", "name": "Tulle", "output_id": "o2", "pos_x": 10, "pos_y": 20, "surf_w": 1280, "surf_h": 800},
    {"id": "s1", "name": "Fond de scène", "output_id": "o1", "pos_x": 0, "pos_y": 0, "surf_w": 1920, "surf_h": 1080}
  ])"));
  ASSERT_TRUE(dialog.reload_pending());

  // Another surface chosen before the throttle fired: the first surface's last drag
  // leaves first, merged into the host's latest record of it.
  video()._surf_list->setCurrentRow(1);
  ASSERT_EQ(ops.size(), 1);
  EXPECT_EQ(op(0)["type"], "update_surface");
  EXPECT_EQ(op(0)["id"], "s1");
  EXPECT_EQ(op(0)["surface"]["id"], "s1");
  EXPECT_EQ(op(0)["surface"]["name"], "Fond de scène");
  EXPECT_EQ(sent_point(op(0), 0), moved);

  // Nothing for the second surface until it is edited.
  timers.advance_to(timers.now + 1000);
  EXPECT_EQ(ops.size(), 1);
  ASSERT_NE(video().warp_proxy(), nullptr);
  EXPECT_TRUE(video().warp_proxy()->warp_points == std::vector<WarpPoint>(4, WarpPoint{0.0, 0.0}));
  press_point(1);
  drag_step(10, 1);
  release();
  timers.advance_to(timers.now + 1000);
  ASSERT_EQ(ops.size(), 2);
  EXPECT_EQ(op(1)["id"], video().warp_proxy()->id);
}

TEST_F(RemoteRoutingVideo, UnknownScreensSurviveAndBadGridsAreNeverSentBack) {
  // Screen 5 and output "gone" are not listed by the host; "Grand" claims a 17 x 17
  // grid, "Faux" a 2 x 2 grid with the four points of one cell; sizes 0 and 50000.
  std::string big_points = "[";
  for (int k = 0; k < 18 * 18; ++k) big_points += std::string(k ? "," : "") + "[1.5, 2.5]";
  big_points += "]";
  dialog.refresh(host_state(
      R"([{"id": "sA", "name": "Perdue", "output_id": "gone", "pos_x": 5, "pos_y": 6, "surf_w": 0, "surf_h": 50000},
          {"id": "sB", "name": "Grand", "output_id": "o1", "warp_cols": 17, "warp_rows": 17,
           "warp_points": )" + big_points + R"(},
          {"id": "sC", "name": "Faux", "output_id": "o1", "warp_cols": 2, "warp_rows": 2,
           "warp_points": [[1, 1], [2, 2], [3, 3], [4, 4]]}])",
      R"([{"id": "o1", "name": "Cour", "screen_index": 5}])"));

  // The output keeps its unplugged screen through a rename.
  EXPECT_EQ(video()._out_screen->currentText(), "(inconnu : 5)");
  video()._out_name->setFocus();
  video()._out_name->selectAll();
  QTest::keyClicks(video()._out_name, "Face");
  QTest::keyClick(video()._out_name, Qt::Key_Return);
  ASSERT_EQ(ops.size(), 1);
  EXPECT_EQ(op(0)["output"]["screen_index"], 5);

  // The surface keeps its unknown output through a size change; sizes show clamped and
  // leave only when edited.
  EXPECT_EQ(video()._surf_output->currentText(), "(inconnu : gone)");
  EXPECT_EQ(spin("surf_w")->value(), 1);
  EXPECT_EQ(spin("surf_h")->value(), MAX_SURFACE_SIDE);  // the host's bound
  spin("pos_x")->stepUp();
  ASSERT_EQ(ops.size(), 2);
  EXPECT_EQ(op(1)["surface"]["output_id"], "gone");
  EXPECT_EQ(op(1)["surface"]["pos_x"], 6);
  EXPECT_EQ(op(1)["surface"]["surf_w"], 0);  // as the host holds it: not edited here

  // A width typed goes once, whole, when the edit ends; 0 cannot be typed.
  QSpinBox* width = spin("surf_w");
  width->setFocus();
  width->selectAll();
  QTest::keyClicks(width, "1920");
  EXPECT_EQ(ops.size(), 2);
  QTest::keyClick(width, Qt::Key_Return);
  ASSERT_EQ(ops.size(), 3);
  EXPECT_EQ(op(2)["surface"]["surf_w"], 1920);
  width->selectAll();
  QTest::keyClicks(width, "0");
  QTest::keyClick(width, Qt::Key_Return);
  for (qsizetype k = 2; k < ops.size(); ++k) EXPECT_NE(op(k)["surface"]["surf_w"], 0) << k;
  video()._surf_list->setFocus();

  // Grids are shown as the host can hold them, and an edit sends them so, never as
  // they came.
  struct GridCase {
    int row;
    int cols;
    std::size_t points;
  };
  for (const GridCase& c : {GridCase{1, 16, 289}, GridCase{2, 2, 9}}) {
    SCOPED_TRACE(c.row);
    video()._surf_list->setCurrentRow(c.row);
    EXPECT_EQ(video()._warp_cols->value(), c.cols);
    EXPECT_EQ(video()._warp_rows->value(), c.cols);
    ASSERT_NE(video().warp_proxy(), nullptr);
    EXPECT_EQ(video().warp_proxy()->warp_points.size(), c.points);
    const qsizetype before = ops.size();
    spin("pos_y")->stepUp();
    press_point(0);
    drag_step(10, 0);
    release();
    timers.advance_to(timers.now + 1000);
    ASSERT_EQ(ops.size(), before + 2);
    for (qsizetype k = before; k < ops.size(); ++k) {
      const Json sent = op(k);
      const Json& surface = sent.at("surface");
      EXPECT_EQ(surface["warp_cols"], c.cols);
      EXPECT_EQ(surface["warp_rows"], c.cols);
      EXPECT_EQ(surface["warp_points"].size(), c.points);
    }
  }
}

TEST_F(RemoteRoutingVideo, WarpFieldsGoAtOnceAndPatternsAskTheHost) {
  dialog.refresh(host_state("[]"));
  // Nothing selected: nothing to edit and no pattern to ask for.
  EXPECT_FALSE(video()._warp_editor->isEnabled());
  EXPECT_FALSE(video()._surf_name->isEnabled());
  QTest::mouseClick(video()._test_pattern_start, Qt::LeftButton);
  video()._start_mire();
  video()._stop_mire();
  video()._on_warp_editor_changed();
  timers.advance_to(1000);
  EXPECT_TRUE(pattern_cmds.isEmpty());
  EXPECT_TRUE(ops.isEmpty());

  dialog.refresh(host_state(TWO_SURFACES));
  EXPECT_TRUE(ops.isEmpty());  // filling sends nothing
  video()._warp_enabled->click();
  ASSERT_EQ(ops.size(), 1);
  EXPECT_EQ(op(0)["surface"]["warp_enabled"], true);
  video()._warp_mode->setCurrentIndex(video()._warp_mode->findData("bezier"));
  ASSERT_EQ(ops.size(), 2);
  EXPECT_EQ(op(1)["surface"]["warp_mode"], "bezier");
  video()._warp_cols->stepUp();  // rows stay at 0: a 2 x 1 grid
  video()._warp_cols->stepUp();
  ASSERT_EQ(ops.size(), 4);  // each arrow step
  EXPECT_EQ(op(3)["surface"]["warp_cols"], 2);
  EXPECT_EQ(op(3)["surface"]["warp_points"].size(), 6u);
  EXPECT_EQ(video()._warp_cols->specialValueText(), "0 (4 coins)");

  // Surfaces: a blank name is the default one, a new one has a fresh id, a removal is
  // asked first.
  video()._surf_name->setFocus();
  video()._surf_name->selectAll();
  QTest::keyClicks(video()._surf_name, "  ");
  QTest::keyClick(video()._surf_name, Qt::Key_Return);
  ASSERT_EQ(ops.size(), 5);
  EXPECT_EQ(last_op()["surface"]["name"], "Surface");
  EXPECT_EQ(last_op()["surface"]["warp_cols"], 2);  // the warp as this window left it
  QTest::mouseClick(video()._surf_add, Qt::LeftButton);
  QTest::mouseClick(video()._surf_add, Qt::LeftButton);
  ASSERT_EQ(ops.size(), 7);
  EXPECT_EQ(op(5)["surface"]["id"].get<std::string>().size(), 36u);
  EXPECT_NE(op(5)["surface"]["id"], op(6)["surface"]["id"]);
  EXPECT_EQ(video()._surf_list->count(), 2);
  prompts->answers = {0};
  QTest::mouseClick(video()._surf_del, Qt::LeftButton);
  ASSERT_EQ(ops.size(), 8);
  EXPECT_EQ(last_op(), parse_json(R"({"type": "remove_surface", "id": "s1"})"));
  ASSERT_EQ(prompts->questions.size(), 1u);
  EXPECT_TRUE(prompts->questions[0].question.text.contains(QStringLiteral("« Fond »")));

  // Removing an output names the surfaces placed on it.
  video()._out_list->setCurrentRow(1);
  QTest::mouseClick(video()._out_del, Qt::LeftButton);  // the script is spent: closed box
  EXPECT_EQ(ops.size(), 8);
  ASSERT_EQ(prompts->questions.size(), 2u);
  EXPECT_TRUE(prompts->questions[1].question.text.contains(QStringLiteral("Tulle")));

  // Patterns: each kind on the selected surface, then stopped.
  video()._mire_combo->setCurrentIndex(video()._mire_combo->findData("rainbow"));
  QTest::mouseClick(video()._test_pattern_start, Qt::LeftButton);
  QTest::mouseClick(video()._test_pattern_stop, Qt::LeftButton);
  ASSERT_EQ(pattern_cmds.size(), 2);
  EXPECT_EQ(pattern_cmds.at(0).at(0).value<Json>(),
            parse_json(R"({"type": "start_mire", "surface_id": "s1", "pattern": "rainbow"})"));
  EXPECT_EQ(pattern_cmds.at(1).at(0).value<Json>(), parse_json(R"({"type": "stop_mire", "surface_id": "s1"})"));

  // Below edit the warp only shows; patterns may still be asked for.
  dialog.set_access_level("control");
  EXPECT_FALSE(video()._warp_editor->isEnabled());
  EXPECT_FALSE(spin("surf_w")->isEnabled());
  video()._on_warp_field_changed();
  video()._send_warp_update();
  EXPECT_EQ(ops.size(), 8);
  QTest::mouseClick(video()._test_pattern_start, Qt::LeftButton);
  EXPECT_EQ(pattern_cmds.size(), 3);
}

}  // namespace
}  // namespace tvx::ui
