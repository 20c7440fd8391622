// Mouse editing on the timeline: what a press catches, the start threshold and the
// one undo step, the absolute steps with their snapping, the lock, the badge.
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/models/cue_media.h"
#include "core/models/timeline_editing.h"
#include "edit_fixture.h"
#include "ui/toolkit/fmt_time.h"

namespace tvx::ui::test {
namespace {

using TimelineGestures = EditFixture;

double pre_wait_of(const CuePtr& cue) { return cue->pre_wait; }
const MediaFileFields& media(const CuePtr& cue) { return dynamic_cast<const MediaFileFields&>(*cue); }

TEST_F(TimelineGestures, HitTakesTheTopClipAndSevenColumnGrips) {
  // Block 0: a 10-px audio clip; block 1: a 2-s wait; block 2: an instant marker;
  // block 3: a wide audio clip.
  TimelineWidget& v = edit_view({audio(0.0, 0.25), wait(2.0), make({{"cue_type", "MIDI"}}), audio(0.0, 3.0)});
  const QRect narrow = body(0), waiting = body(1), marker = body(2), wide = body(3);
  ASSERT_EQ(narrow.width(), 10);
  struct Case {
    QPoint pos;
    int clip;
    std::string_view mode;
  } cases[] = {
      {{narrow.left(), narrow.center().y()}, 0, "trim_start"},
      {{narrow.left() + 6, narrow.center().y()}, 0, "trim_start"},  // the grips overlap: left wins
      {{narrow.left() + 7, narrow.center().y()}, 0, "trim_end"},
      {{narrow.right(), narrow.center().y()}, 0, "trim_end"},
      {{waiting.left(), waiting.center().y()}, 1, "move"},  // a wait has no left grip
      {{waiting.right() - 6, waiting.center().y()}, 1, "trim_end"},
      {{waiting.right() - 7, waiting.center().y()}, 1, "move"},
      {{marker.left(), marker.center().y()}, 2, "move"},
      {{marker.right(), marker.center().y()}, 2, "move"},
      {{wide.left() + 7, wide.center().y()}, 3, "move"},
  };
  for (const Case& k : cases) {
    const auto hit = v._hit(k.pos);
    ASSERT_NE(hit.clip, nullptr) << k.pos.x();
    EXPECT_EQ(hit.clip->cue_id(), clip(k.clip).cue_id()) << k.pos.x();
    EXPECT_EQ(hit.mode, k.mode) << k.pos.x();
  }
  EXPECT_EQ(v._hit({narrow.left() - 1, narrow.center().y()}).clip, nullptr);
}

TEST_F(TimelineGestures, OverlappingClipsGiveTheOneDrawnLast) {
  // The marker of an instant cue laid over the start of the next clip of its row.
  const CuePtr marker = make({{"cue_type", "Wait"}, {"wait_duration", 0.0}, {"auto_continue", true}});
  const CuePtr after = wait(3.0);
  TimelineWidget& v = edit_view({marker, after});
  const QRect a = body(0), b = body(1);
  const QRect both = a.intersected(b);
  ASSERT_FALSE(both.isEmpty());
  EXPECT_EQ(v._hit(both.center()).clip->cue_id(), after->id);
}

TEST_F(TimelineGestures, ThresholdThenOneHookAndStepsFromThePress) {
  const CuePtr cue = wait(10.0, false, 1.0);
  TimelineWidget& v = edit_view({cue});
  QSignalSpy changed(&v, &TimelineWidget::cue_changed);
  const QPoint at = body(0).center();
  press(at);
  move(at + QPoint(2, 0));
  move(at + QPoint(-2, 0));
  EXPECT_EQ(hooks, 0);
  EXPECT_EQ(pre_wait_of(cue), 1.0);
  EXPECT_TRUE(v._drag_info.isEmpty());
  move(at + QPoint(3, 0));  // the whole 3 px at once
  EXPECT_DOUBLE_EQ(pre_wait_of(cue), 1.0 + 3 / 40.0);
  move(at + QPoint(40, 0));
  move(at + QPoint(20, 0));
  EXPECT_DOUBLE_EQ(pre_wait_of(cue), 1.5);  // from the press, not summed
  EXPECT_EQ(v._drag_info, "Pre-wait 1.5s");
  release(at + QPoint(20, 0));
  EXPECT_EQ(hooks, 1);
  EXPECT_EQ(changed.count(), 3);
  EXPECT_TRUE(v._drag_info.isEmpty());
  EXPECT_FALSE(v._drag.has_value());
}

TEST_F(TimelineGestures, AGestureThatChangesNothingRecordsNoUndoStep) {
  // At a pre-wait of 0 a drag to the left pushes against the limit.
  const CuePtr cue = wait(10.0);
  TimelineWidget& v = edit_view({cue});
  QSignalSpy changed(&v, &TimelineWidget::cue_changed);
  const QPoint at = body(0).center();
  press(at);
  move(at + QPoint(-10, 0));
  move(at + QPoint(-40, 0));
  EXPECT_EQ(v._drag_info, "Pre-wait 0s");
  release(at + QPoint(-40, 0));
  EXPECT_EQ(hooks, 0);
  EXPECT_EQ(changed.count(), 0);
  // The same drag past the limit and back: one step, at the first real change.
  cue->pre_wait = 0.5;
  v.refresh();
  drag(body(0).center(), {-40, -80, 8});
  EXPECT_EQ(hooks, 1);
  EXPECT_DOUBLE_EQ(pre_wait_of(cue), 0.7);
}

TEST_F(TimelineGestures, SnapsTheMovingEdgeWithinSevenPixelsUnlessAltIsHeld) {
  // One block: A 0-5 s, and B 3-5 s (pre-wait 3) beside it; A's end is a target.
  struct Case {
    double zoom;
    int px;
    Qt::KeyboardModifiers mods;
    double expected_pre_wait;
  } cases[] = {
      {40.0, 76, Qt::NoModifier, 5.0},    // 4.9 s: 0.1 s from A's end, tolerance 0.175 s
      {40.0, 76, Qt::AltModifier, 4.9},   // Alt, read from the event: free
      {80.0, 152, Qt::NoModifier, 4.9},   // the tolerance is 0.0875 s at 80 px/s
      {80.0, 156, Qt::NoModifier, 5.0},   // 0.05 s off
  };
  for (const Case& k : cases) {
    const CuePtr b = wait(2.0, false, 3.0);
    edit_view({wait(5.0, true), b});
    view_->set_zoom(k.zoom);
    drag(body(1).center(), {k.px / 2, k.px}, k.mods);
    EXPECT_NEAR(pre_wait_of(b), k.expected_pre_wait, 1e-9) << k.zoom << " px " << k.px;
  }
}

TEST_F(TimelineGestures, SnapTargetsAreTheBlocksOwnInOrder) {
  const CuePtr a = wait(5.0, true), b = wait(2.0, true, 3.0);
  TimelineWidget& v = edit_view({a, b, wait(1.0, false, 1.0), wait(4.0)});
  const Block& block = v.timeline_layout()._blocks[0];
  const auto [targets, tol] = v._accroche(block, b->id, Qt::NoModifier);
  // Block start; A start and end; the third cue (chained after B) start, end and lead-in.
  EXPECT_EQ(targets, points_daccroche(block, b->id));
  EXPECT_EQ(targets.front(), 0.0);
  EXPECT_DOUBLE_EQ(tol, 7 / 40.0);
  const auto [none, zero] = v._accroche(block, b->id, Qt::AltModifier | Qt::ShiftModifier);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(zero, 0.0);
}

TEST_F(TimelineGestures, AltReleasedMidGestureSnapsAgain) {
  const CuePtr b = wait(2.0, false, 3.0);
  edit_view({wait(5.0, true), b});
  const QPoint at = body(1).center();
  press(at);
  move(at + QPoint(76, 0), Qt::AltModifier);
  EXPECT_NEAR(pre_wait_of(b), 4.9, 1e-9);
  move(at + QPoint(77, 0));
  EXPECT_NEAR(pre_wait_of(b), 5.0, 1e-9);
  release(at);
}

TEST_F(TimelineGestures, TrimsComputedFromThePressValues) {
  const CuePtr cue = audio(1.0, 5.0);
  TimelineWidget& v = edit_view({cue});
  const QRect r = body(0);
  // The left grip 1 s later into the file: the clip starts 1 s later, its exit stays.
  drag({r.left() + 1, r.center().y()}, {20, 40});
  EXPECT_NEAR(media(cue).start_time, 2.0, 1e-9);
  EXPECT_NEAR(cue->pre_wait, 1.0, 1e-9);
  EXPECT_EQ(v._drag_info, "");
  // The right grip 40 px back: one second shorter, the badge shows what is drawn.
  const QRect r2 = body(0);
  press({r2.right(), r2.center().y()});
  move({r2.right() - 40, r2.center().y()});
  EXPECT_NEAR(media(cue).end_time, 4.0, 1e-9);
  EXPECT_EQ(v._drag_info, "Durée " + fmt_time(clip(0).duration));
  EXPECT_EQ(v._drag_info, "Durée 2.0s");
  release({r2.right() - 40, r2.center().y()});
  EXPECT_EQ(hooks, 2);
}

TEST_F(TimelineGestures, AMediaTrimReadsTheUnknownFileLengthFirst) {
  // 1 s of a 2-s file whose length is not known yet: pulled 5 s to the right.
  for (const bool readable : {true, false}) {
    const CuePtr cue = audio(0.0, 1.0);
    TimelineWidget& v = edit_view({cue});
    std::vector<std::string> asked;
    v.probe_duration = [&asked, readable](const std::string& path) {
      asked.push_back(path);
      if (!readable) throw std::runtime_error("not media");
      return 2.0;
    };
    const QRect r = body(0);
    drag({r.right(), r.center().y()}, {200});
    EXPECT_EQ(asked, std::vector<std::string>{"/show/sons/pluie.wav"});
    if (readable) {
      EXPECT_EQ(media(cue).end_time, -1.0) << "to the file's end, not past it";
      EXPECT_NEAR(clip(0).duration, 2.0, 1e-9);
    } else {
      EXPECT_NEAR(media(cue).end_time, 6.0, 1e-9) << "unbounded only when the header cannot be read";
    }
  }
}

TEST_F(TimelineGestures, LockAndMissingEditRightsRefuseButStillSelect) {
  struct Case {
    bool lock;
    bool rights;
  } cases[] = {{true, true}, {false, false}};
  for (const Case& k : cases) {
    const CuePtr cue = wait(10.0, false, 1.0);
    TimelineWidget& v = edit_view({cue});
    settings.cuelist_drag_locked = k.lock;
    v.edit_allowed = [&k] { return k.rights; };
    QSignalSpy selected(&v, &TimelineWidget::cue_selected);
    const QPoint at = body(0).center();
    move(at);  // hover, no button gesture under way
    EXPECT_EQ(v.viewport()->cursor().shape(), Qt::ArrowCursor);
    drag(at, {40, 80});
    EXPECT_EQ(selected.count(), 1);
    EXPECT_EQ(v.selected_cue_id(), cue->id);
    EXPECT_EQ(pre_wait_of(cue), 1.0);
    EXPECT_EQ(hooks, 0);
    hooks = 0;
  }
  settings.cuelist_drag_locked = false;
  TimelineWidget& v = edit_view({audio(0.0, 4.0)});
  const QRect r = body(0);
  move(r.center());
  EXPECT_EQ(v.viewport()->cursor().shape(), Qt::OpenHandCursor);
  move({r.left(), r.center().y()});
  EXPECT_EQ(v.viewport()->cursor().shape(), Qt::SizeHorCursor);
}

TEST_F(TimelineGestures, DoubleClickAsksForThePlayheadAndTheRulerBandOnlySetsTheCursor) {
  const CuePtr cue = wait(10.0);
  TimelineWidget& v = edit_view({cue});
  QSignalSpy playhead(&v, &TimelineWidget::playhead_requested);
  QSignalSpy selected(&v, &TimelineWidget::cue_selected);
  send(QEvent::MouseButtonDblClick, body(0).center(), Qt::LeftButton, Qt::LeftButton);
  ASSERT_EQ(playhead.count(), 1);
  EXPECT_EQ(playhead.at(0).at(0).toString().toStdString(), cue->id);
  // A press in the ruler over the clip: a cursor, no selection, no gesture.
  const int x = body(0).left() + 80;
  press({x, 10});
  move({x + 40, 10});
  release({x + 40, 10});
  EXPECT_EQ(selected.count(), 0);
  EXPECT_EQ(cue->pre_wait, 0.0);
  ASSERT_TRUE(v.curseur().has_value());
  EXPECT_NEAR(v.curseur()->second, 3.0, 0.03);
  EXPECT_FALSE(v._drag_curseur);
}

}  // namespace
}  // namespace tvx::ui::test
