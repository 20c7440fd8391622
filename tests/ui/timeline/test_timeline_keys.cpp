// The timeline from the keyboard and the zoom: the ten rows of keys walked in order
// on one view, the wheel zoom anchored under the pointer, fit-to-width.
#include <QHelpEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "edit_fixture.h"
#include "ui/timeline/timeline_accessibility.h"

namespace tvx::ui::test {
namespace {

using TimelineKeys = EditFixture;
using TimelineZoom = EditFixture;
using Place = std::optional<std::pair<int, double>>;

// Sends the press straight to the widget and reports whether it kept it. sendEvent() runs the
// handler before it returns, so callers can check the outcome on the next line. A key event starts
// out accepted; false therefore means that a handler ignored it.
bool key(TimelineWidget& v, int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent ev(QEvent::KeyPress, k, mods);
  QApplication::sendEvent(&v, &ev);
  return ev.isAccepted();
}

// The event goes to the viewport, where a scroll area receives its wheel events. The pixel delta
// stays null, so the view has only the angle delta to work from. Ctrl is the default because
// zooming is the usual case here.
void wheel(TimelineWidget& v, QPoint pos, QPoint angle, Qt::KeyboardModifiers mods = Qt::ControlModifier) {
  QWheelEvent ev(QPointF(pos), QPointF(v.viewport()->mapToGlobal(pos)), QPoint(), angle, Qt::NoButton, mods,
                 Qt::NoScrollPhase, false);
  QApplication::sendEvent(v.viewport(), &ev);
}

// The rows form one session on one view: each starts from the selection, pre-wait, cursor and zoom
// left by the row before. A row added, removed or moved changes what the later rows must expect,
// above all the running totals.
TEST_F(TimelineKeys, TheRowsInOrder) {
  const CuePtr a = wait(10.0), b = wait(5.0, false, 0.05), c = wait(2.0);
  TimelineWidget& v = edit_view({a, b, c});
  v.lecture_depuis_permise = [] { return true; };
  QSignalSpy selected(&v, &TimelineWidget::cue_selected);
  QSignalSpy changed(&v, &TimelineWidget::cue_changed);
  QSignalSpy played(&v, &TimelineWidget::lire_depuis_requested);
  // Turns ids into the letters used in the table; an empty or foreign id gives "-".
  auto name = [&](const std::string& id) { return id == a->id ? "a" : id == b->id ? "b" : id == c->id ? "c" : "-"; };
  struct Row {
    int key;
    Qt::KeyboardModifiers mods;
    bool lock;
    std::string sel;  // selected cue after the key
    double b_pre_wait;
    Place cursor;
    double zoom;
    bool accepted;
    int selected_signals, changed_signals, hooks, played;  // running totals
  } rows[] = {
      {Qt::Key_Right, {}, false, "a", 0.05, {}, 40, true, 1, 0, 0, 0},  // nothing selected: the first
      {Qt::Key_Right, {}, false, "b", 0.05, {}, 40, true, 2, 0, 0, 0},
      {Qt::Key_Right, Qt::ControlModifier, false, "c", 0.05, {}, 40, true, 3, 0, 0, 0},
      {Qt::Key_Right, {}, false, "c", 0.05, {}, 40, true, 4, 0, 0, 0},  // at the end: again
      {Qt::Key_Left, {}, false, "b", 0.05, {}, 40, true, 5, 0, 0, 0},
      {Qt::Key_Left, Qt::ShiftModifier, false, "b", 0.0, {}, 40, true, 5, 1, 1, 0},  // 0, not -0.05
      {Qt::Key_Left, Qt::ShiftModifier, false, "b", 0.0, {}, 40, true, 5, 1, 1, 0},  // no change, no step
      {Qt::Key_Right, Qt::ShiftModifier, false, "b", 0.1, {}, 40, true, 5, 2, 2, 0},
      {Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier, false, "b", 0.1 + 0.01, {}, 40, true, 5, 3, 3, 0},
      {Qt::Key_Home, {}, false, "a", 0.11, {}, 40, true, 6, 3, 3, 0},
      {Qt::Key_End, {}, false, "c", 0.11, {}, 40, true, 7, 3, 3, 0},
      {Qt::Key_End, {}, false, "c", 0.11, {}, 40, true, 7, 3, 3, 0},  // already there: nothing
      {Qt::Key_Return, {}, false, "c", 0.11, {}, 40, false, 7, 3, 3, 0},  // no cursor: the base class
      {Qt::Key_Right, Qt::AltModifier, false, "c", 0.11, std::pair{2, 1.0}, 40, true, 7, 3, 3, 0},
      {Qt::Key_Left, Qt::AltModifier | Qt::ShiftModifier, true, "c", 0.11, std::pair{2, 0.9}, 40, true, 7, 3, 3, 0},
      {Qt::Key_Return, {}, false, "c", 0.11, std::pair{2, 0.9}, 40, true, 7, 3, 3, 1},
      {Qt::Key_Enter, {}, false, "c", 0.11, std::pair{2, 0.9}, 40, true, 7, 3, 3, 2},
      {Qt::Key_Plus, {}, false, "c", 0.11, std::pair{2, 0.9}, 56, true, 7, 3, 3, 2},
      {Qt::Key_Equal, {}, false, "c", 0.11, std::pair{2, 0.9}, 78.4, true, 7, 3, 3, 2},
      {Qt::Key_Minus, {}, false, "c", 0.11, std::pair{2, 0.9}, 56, true, 7, 3, 3, 2},
      {Qt::Key_A, {}, false, "c", 0.11, std::pair{2, 0.9}, 56, false, 7, 3, 3, 2},
  };
  for (const Row& r : rows) {
    // The lock is written on each pass, so a locked row does not leak into the next one.
    settings.cuelist_drag_locked = r.lock;
    const bool accepted = key(v, r.key, r.mods);
    const std::string what = QKeySequence(r.key | r.mods.toInt()).toString().toStdString();
    EXPECT_EQ(name(v.selected_cue_id()), r.sel) << what;
    EXPECT_DOUBLE_EQ(b->pre_wait, r.b_pre_wait) << what;
    // The cursor is compared exactly, not within a tolerance: 1.0 - 0.1 has to give the same
    // double as the literal 0.9.
    EXPECT_EQ(v.curseur(), r.cursor) << what;
    // One step multiplies or divides by 1.4: 40 to 56, 56 to 78.4, and back to 56. The round trip
    // goes through floating point, hence the tolerance.
    EXPECT_NEAR(v.px_per_sec, r.zoom, 1e-9) << what;
    EXPECT_EQ(accepted, r.accepted) << what;
    EXPECT_EQ(selected.count(), r.selected_signals) << what;
    EXPECT_EQ(changed.count(), r.changed_signals) << what;
    // The hook count follows the signal count in each row: an edit reports once through both, and
    // a key that changes nothing reports through neither.
    EXPECT_EQ(hooks, r.hooks) << what;
    EXPECT_EQ(played.count(), r.played) << what;
  }
  // The lock refuses the shift but not the cursor.
  settings.cuelist_drag_locked = true;
  // The refused shift still accepts the key, so it does not fall through to the base class; only
  // the unchanged pre-wait shows the refusal.
  EXPECT_TRUE(key(v, Qt::Key_Right, Qt::ShiftModifier));
  EXPECT_DOUBLE_EQ(c->pre_wait, 0.0);
  // Alt takes precedence over Shift's edit here. The table left the cursor at 0.9 s in block 2,
  // and the fine step of 0.1 s brings it to 1.0 s.
  EXPECT_TRUE(key(v, Qt::Key_Right, Qt::AltModifier | Qt::ShiftModifier));
  EXPECT_EQ(v.curseur(), (Place{std::pair{2, 1.0}}));
}

TEST_F(TimelineKeys, ASelectionWithoutAClipIsShiftedAndDescribedAsNone) {
  const CuePtr sep = make({{"cue_type", "Separator"}});
  const CuePtr a = wait(3.0);
  TimelineWidget& v = edit_view({sep, a});
  v.select_cue(sep->id);
  QSignalSpy changed(&v, &TimelineWidget::cue_changed);
  // The shift works on the selected cue itself and needs no clip: the pre-wait goes from 0 to 0.1
  // s and is reported with the separator's id.
  EXPECT_TRUE(key(v, Qt::Key_Right, Qt::ShiftModifier));
  EXPECT_DOUBLE_EQ(sep->pre_wait, 0.1);
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed.at(0).at(0).toString().toStdString(), sep->id);
  EXPECT_EQ(v.accessibleDescription(), "Aucune cue sélectionnée");
  // The separator has no place in the clip order, yet the key must still lead somewhere: it lands
  // on the one cue that has a clip.
  key(v, Qt::Key_Right);
  EXPECT_EQ(v.selected_cue_id(), a->id);
  EXPECT_EQ(v.accessibleDescription(), timeline_accessibility::decrire_clip(v, a->id));
}

TEST_F(TimelineKeys, TooltipsTellTheFactsAndTheGestureOrTheLock) {
  const CuePtr cue = audio(0.0, 4.0);
  TimelineWidget& v = edit_view({cue});
  const QRect r = body(0);
  // Read once before the loop, because neither hovering nor the lock changes the facts; only the
  // last line of the tooltip differs between cases.
  const QString facts = timeline_accessibility::parties_clip(v, cue->id).join('\n');
  struct Case {
    QPoint pos;
    bool lock;
    const char* line;
  } cases[] = {
      {r.center(), false, "Glisser : décale le pre-wait de cette cue"},
      {{r.left(), r.center().y()}, false, "Tirer : rogne l'entrée sans déplacer la sortie"},
      {{r.right(), r.center().y()}, false, "Tirer : change la durée"},
      {{r.right(), r.center().y()}, true, "🔒 Verrouillé : déverrouiller pour modifier"},
  };
  for (const Case& k : cases) {
    settings.cuelist_drag_locked = k.lock;
    // The hit supplies both the clip and the mode, so a case covers the zone test as well as the
    // text. The last two cases use the same point and differ only in the lock.
    const auto hit = v._hit(k.pos);
    ASSERT_NE(hit.clip, nullptr);
    EXPECT_EQ(v._tooltip(*hit.clip, hit.mode), facts + '\n' + QString::fromUtf8(k.line)) << k.line;
  }
  // Over empty space the event is consumed and shows nothing.
  QHelpEvent help(QEvent::ToolTip, QPoint(r.right() + 100, r.bottom() + 60), QPoint(0, 0));
  EXPECT_TRUE(QApplication::sendEvent(v.viewport(), &help));
}

TEST_F(TimelineZoom, StepsAndLimitsRebuildOnlyOnAChange) {
  TimelineWidget& v = edit_view({wait(10.0)});
  v.set_zoom(1e6);
  EXPECT_EQ(v.px_per_sec, 600.0);
  // Taken once the zoom is already clamped to 600, so that a further step inwards, by method or by
  // wheel, can be shown to leave the content width alone.
  const int width = v.timeline_layout()._content.width();
  v.zoom_in();
  wheel(v, {300, 100}, {0, 120});
  EXPECT_EQ(v.px_per_sec, 600.0);
  EXPECT_EQ(v.timeline_layout()._content.width(), width);
  v.set_zoom(0.0);
  EXPECT_EQ(v.px_per_sec, 0.02);
  v.zoom_out();
  EXPECT_EQ(v.px_per_sec, 0.02);
  v.set_zoom(40.0);
  // With a vertical delta of 0 the wheel counts as not turned up, so it zooms out by one step: 40
  // / 1.25 = 32.
  wheel(v, {300, 100}, {120, 0});  // horizontal only: out
  EXPECT_DOUBLE_EQ(v.px_per_sec, 32.0);
  wheel(v, {300, 100}, {0, 120}, Qt::NoModifier);  // no Ctrl: a scroll
  EXPECT_DOUBLE_EQ(v.px_per_sec, 32.0);
}

TEST_F(TimelineZoom, CtrlWheelKeepsTheTimeUnderThePointer) {
  TimelineWidget& v = edit_view({wait(200.0)});
  const int gutter = v.timeline_layout()._gutter;
  v.horizontalScrollBar()->setValue(1000);
  const int x = gutter + 250;
  // The time under the pointer: 1250 px into the content at 40 px/s is 31.25 s. After one step to
  // 50 px/s that time lies at 1562.5 px, so the scroll value becomes 1312.5, cut to 1312.
  const double before = (1000 + 250) / 40.0;
  wheel(v, {x, 100}, {0, 120});
  EXPECT_DOUBLE_EQ(v.px_per_sec, 50.0);
  EXPECT_EQ(v.horizontalScrollBar()->value(), static_cast<int>(before * 50.0 - 250));
  // Over the name column: anchored at the left edge of the time area.
  const double left = v.horizontalScrollBar()->value() / 50.0;
  // A pointer left of the time area has no time under it, so the left edge is held instead: 1312 /
  // 50 = 26.24 s, which at 40 px/s is 1049.6, cut to 1049.
  wheel(v, {gutter / 2, 100}, {0, -120});
  EXPECT_DOUBLE_EQ(v.px_per_sec, 40.0);
  EXPECT_EQ(v.horizontalScrollBar()->value(), static_cast<int>(left * 40.0));
}

TEST_F(TimelineZoom, FitNarrowsUntilTheWholeListShows) {
  EditFixture::edit_view({});
  view_->zoom_fit();
  EXPECT_EQ(view_->px_per_sec, 40.0) << "nothing to fit";
  edit_view({wait(0.0), wait(0.0)});
  view_->zoom_fit();
  EXPECT_EQ(view_->px_per_sec, 40.0) << "blocks of no length";
  for (const bool cumulative : {true, false}) {
    CueVector cues;
    // Lengths of 30 to 34 s, 160 s in total, far too long for the view at 40 px/s, so the fit has
    // to narrow.
    for (int i = 0; i < 5; ++i) cues.push_back(wait(30.0 + i));
    TimelineWidget& v = edit_view(std::move(cues));
    v.set_cumulative(cumulative);
    v.zoom_fit();
    const int visible = v.viewport()->width() - v.timeline_layout()._gutter;
    EXPECT_LE(v.timeline_layout()._content.width(), visible) << cumulative;
    // Not narrower than it needs: the estimate, gaps taken off in per-block mode.
    const double total = total_duration(v.timeline_layout()._blocks);
    // The room for the blocks leaves 16 px spare and never drops below 80 px, which keeps the
    // estimate positive in a tiny viewport.
    int dispo = std::max(80, v.viewport()->width() - v.timeline_layout()._gutter - 16);
    if (!cumulative) dispo = std::max(80, dispo - 5 * TimelineWidget::BLOCK_GAP);
    EXPECT_LE(v.px_per_sec, dispo / total + 1e-9) << cumulative;
    // The lower bound matters as much as the upper one: without it, a fit that fell to the
    // smallest zoom would pass.
    EXPECT_GT(v.px_per_sec, 0.8 * dispo / total) << cumulative;
  }
}

TEST_F(TimelineZoom, ResizeKeepsTheZoom) {
  TimelineWidget& v = edit_view({wait(100.0)});
  v.set_zoom(12.5);
  v.resize(400, 300);
  EXPECT_EQ(v.px_per_sec, 12.5);
  // The page step follows the visible time area without the name column and stays at 1 or more
  // even if the column fills the viewport.
  EXPECT_EQ(v.horizontalScrollBar()->pageStep(), std::max(1, v.viewport()->width() - v.timeline_layout()._gutter));
}

}  // namespace
}  // namespace tvx::ui::test
