/*
 * Checks volume envelope editing through a WaveformView: key and mouse events go in, and the tests
 * read back the points, the selection, the envelope_changed signal and the accessible texts. Each
 * test builds its view with the helper below, which enters envelope mode before it selects a
 * point. Where signals matter, a spy is attached after that setup, so it counts only what the test
 * itself does. Times are in seconds and levels in dB, with -90 as silence and +12 as the ceiling.
 * An edit emits the whole new list, while selecting and the setters stay silent.
 */
#include <gtest/gtest.h>

#include <vector>

#include <QSignalSpy>

#include "ui/waveform/envelope_editor.h"
#include "waveform_fixture.h"

namespace tvx::ui {
namespace {

using testing::key;
using testing::make_view;

// A 40 s media over 400 px (0.1 s a pixel) in envelope mode, showing `points`, with
// point `selected` chosen from the keyboard.
std::unique_ptr<WaveformView> editing(const EnvPoints& points, int selected = -1, double duration = 40.0) {
  auto view = make_view(duration);
  // A view without a media gets an explicit empty load, leaving it with no peaks and a length of
  // 0.
  if (duration <= 0.0) view->load_peaks({}, 0.0);
  view->set_envelope_mode(true);
  view->set_envelope(points);
  // The first Right takes point 0, so point n needs n + 1 presses: selected = 1 presses twice, and
  // the default -1 not at all. The points must already be set, or there is nothing to step
  // through.
  for (int i = 0; i <= selected; ++i) key(view.get(), Qt::Key_Right);
  return view;
}

// Reads the list carried by the latest signal. The spy must hold at least one, since last() has
// nothing to return on an empty one.
EnvPoints emitted(const QSignalSpy& spy) { return spy.last().at(0).value<EnvPoints>(); }

// A full-level point, a lowered one and a silent one, 1 s apart, so that a 0.1 s step never meets
// a neighbour.
const EnvPoints THREE = {{1.0, 0.0}, {2.0, -6.0}, {3.0, -90.0}};

// Each row sets up a view, sends one key and compares the points, the selection, the signal and
// whether the key was consumed. A key that is not accepted is left for others to handle.
TEST(EnvelopeEditor, PartKeyTable) {
  constexpr auto SHIFT = Qt::ShiftModifier;
  constexpr auto CTRL = Qt::ControlModifier;
  struct Row {
    const char* name;
    EnvPoints before;
    int selected;
    double cursor;  // negative: hidden
    int code;
    Qt::KeyboardModifiers modifiers;
    EnvPoints after;
    int selection_after;
    bool emits;
    bool accepted;
  };
  // Added points take the level the envelope already has there: at 1.5 s, halfway between 0 and -6
  // dB, that is -3 dB. Without a cursor the time is the middle of the window, 20 s of 40, where
  // the last point's -90 dB still holds. Leaving silence jumps to -60 dB whatever the step, and
  // going down from -89.7 by 0.5 would give -90.2, so it stops at -90.
  const Row rows[] = {
      {"Right without selection takes the first", THREE, -1, -1, Qt::Key_Right, {}, THREE, 0, false, true},
      {"Left without selection takes the last", THREE, -1, -1, Qt::Key_Left, {}, THREE, 2, false, true},
      {"Right on the last stays", THREE, 2, -1, Qt::Key_Right, {}, THREE, 2, false, true},
      {"Left on the first stays", THREE, 0, -1, Qt::Key_Left, {}, THREE, 0, false, true},
      {"Ctrl+Right only moves the selection", THREE, 0, -1, Qt::Key_Right, CTRL, THREE, 1, false, true},
      {"Shift without selection moves the selection", THREE, -1, -1, Qt::Key_Right, SHIFT, THREE, 0, false, true},
      {"Left and Right without points", {}, -1, -1, Qt::Key_Right, {}, {}, -1, false, true},
      {"Shift+Right moves 0.1 s later", THREE, 0, -1, Qt::Key_Right, SHIFT,
       {{1.1, 0.0}, {2.0, -6.0}, {3.0, -90.0}}, 0, true, true},
      {"Shift+Ctrl+Right moves 0.01 s later", THREE, 0, -1, Qt::Key_Right, SHIFT | CTRL,
       {{1.01, 0.0}, {2.0, -6.0}, {3.0, -90.0}}, 0, true, true},
      {"Shift+Left stops 0.02 s after the neighbour", {{1.0, 0.0}, {1.05, -6.0}}, 1, -1, Qt::Key_Left, SHIFT,
       {{1.0, 0.0}, {1.02, -6.0}}, 1, true, true},
      {"Shift+Left stops at 0", {{0.05, 0.0}}, 0, -1, Qt::Key_Left, SHIFT, {{0.0, 0.0}}, 0, true, true},
      {"Shift+Right stops at the media's end", {{39.95, 0.0}}, 0, -1, Qt::Key_Right, SHIFT, {{40.0, 0.0}}, 0, true,
       true},
      {"Up adds 0.5 dB", THREE, 0, -1, Qt::Key_Up, {}, {{1.0, 0.5}, {2.0, -6.0}, {3.0, -90.0}}, 0, true, true},
      {"Shift+Up adds 3 dB", THREE, 0, -1, Qt::Key_Up, SHIFT, {{1.0, 3.0}, {2.0, -6.0}, {3.0, -90.0}}, 0, true,
       true},
      {"Shift+Down takes 3 dB", THREE, 1, -1, Qt::Key_Down, SHIFT, {{1.0, 0.0}, {2.0, -9.0}, {3.0, -90.0}}, 1, true,
       true},
      {"Up on silence goes to -60 dB", THREE, 2, -1, Qt::Key_Up, SHIFT, {{1.0, 0.0}, {2.0, -6.0}, {3.0, -60.0}}, 2,
       true, true},
      {"Down from -89.7 dB is silence", {{1.0, -89.7}}, 0, -1, Qt::Key_Down, {}, {{1.0, -90.0}}, 0, true, true},
      {"Up at +12 dB still emits an equal list", {{1.0, 12.0}}, 0, -1, Qt::Key_Up, {}, {{1.0, 12.0}}, 0, true, true},
      {"Delete removes the selected point", THREE, 1, -1, Qt::Key_Delete, {}, {{1.0, 0.0}, {3.0, -90.0}}, -1, true,
       true},
      {"Ctrl+Backspace removes too", THREE, 0, -1, Qt::Key_Backspace, CTRL, {{2.0, -6.0}, {3.0, -90.0}}, -1, true,
       true},
      {"Delete without selection goes on", THREE, -1, -1, Qt::Key_Delete, {}, THREE, -1, false, false},
      {"Up without selection goes on", THREE, -1, -1, Qt::Key_Up, {}, THREE, -1, false, false},
      {"Return adds mid-window at the envelope's level", THREE, -1, -1, Qt::Key_Return, {},
       {{1.0, 0.0}, {2.0, -6.0}, {3.0, -90.0}, {20.0, -90.0}}, 3, true, true},
      {"Insert without points adds at 0 dB", {}, -1, -1, Qt::Key_Insert, {}, {{20.0, 0.0}}, 0, true, true},
      {"Shift+Enter adds at the play cursor", THREE, -1, 1.5, Qt::Key_Enter, SHIFT,
       {{1.0, 0.0}, {1.5, -3.0}, {2.0, -6.0}, {3.0, -90.0}}, 1, true, true},
      {"Return within 0.02 s of a point only selects it", THREE, -1, 2.01, Qt::Key_Return, {}, THREE, 1, false,
       true},
      {"other keys go on", THREE, 0, -1, Qt::Key_A, {}, THREE, 0, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto view = editing(row.before, row.selected);
    // Set after the points are selected and before the key is sent, because Return and Enter read
    // the cursor to choose where to add.
    view->set_cursor(row.cursor);
    QSignalSpy changes(view.get(), &WaveformView::envelope_changed);
    EXPECT_EQ(key(view.get(), row.code, row.modifiers), row.accepted);
    EXPECT_EQ(view->envelope(), row.after);
    EXPECT_EQ(view->envelope_editor().selection(), row.selection_after);
    // Stops the test on a wrong count, so that emitted() below is not called on an empty spy.
    ASSERT_EQ(changes.count(), row.emits ? 1 : 0);
    if (row.emits) {
      EXPECT_EQ(emitted(changes), row.after);
    }
  }
}

// Without a media length the time and level keys have no bound to keep to: they are
// refused, as the mouse and Return are, instead of pulling the point back to 0 s.
TEST(EnvelopeEditor, KeysRefusedWhileDurationIsZero) {
  struct Refused {
    int code;
    Qt::KeyboardModifiers modifiers;
  };
  const Refused refused[] = {{Qt::Key_Right, Qt::ShiftModifier},
                             {Qt::Key_Left, Qt::ShiftModifier},
                             {Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier},
                             {Qt::Key_Up, {}},
                             {Qt::Key_Down, Qt::ShiftModifier},
                             {Qt::Key_Return, {}}};
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.code);
    // Point 1 is selected and has a neighbour on both sides, so a refusal can only come from the
    // missing length, not from a missing selection. A fresh view for each key keeps the cases
    // apart.
    auto view = editing(THREE, 1, 0.0);
    QSignalSpy changes(view.get(), &WaveformView::envelope_changed);
    EXPECT_FALSE(key(view.get(), r.code, r.modifiers));
    EXPECT_EQ(view->envelope(), THREE);
    EXPECT_EQ(changes.count(), 0);
  }
  // Selecting and removing still work without a media.
  auto view = editing(THREE, 1, 0.0);
  // From point 1 to point 2, the last one, which Delete then removes: three points become two.
  EXPECT_TRUE(key(view.get(), Qt::Key_Right));
  EXPECT_EQ(view->envelope_editor().selection(), 2);
  EXPECT_TRUE(key(view.get(), Qt::Key_Delete));
  EXPECT_EQ(view->envelope().size(), 2u);
}

// One view goes through all the steps, so each one starts from the points and the signal count
// left by the one before. Levels follow 1.6 px a dB from +12 dB at row 0: row 24 is 15 dB lower,
// hence -3 dB.
TEST(EnvelopeEditor, MousePlacesPicksDragsAndRemoves) {
  // A 4 s media, 0.01 s a pixel: point 0 at (100, 19), point 1 at (300, 28).
  auto view = editing({{1.0, 0.0}, {3.0, -6.0}}, -1, 4.0);
  QSignalSpy changes(view.get(), &WaveformView::envelope_changed);

  // A press away from the points places one at the pointer's time and level.
  testing::press(view.get(), {200, 24});
  testing::release(view.get(), {200, 24});
  EXPECT_EQ(view->envelope(), (EnvPoints{{1.0, 0.0}, {2.0, -3.0}, {3.0, -6.0}}));
  EXPECT_EQ(view->envelope_editor().selection(), 1);
  EXPECT_EQ(changes.count(), 1);

  // Within 9 px of a point: picked, no signal; the drag is bounded by the neighbours.
  testing::press(view.get(), {306, 34});
  // The press is 6 px right of the point and 6 px below it: 72 squared, within the 81 that 9 px
  // allow. The point placed at 2 s has moved this one from index 1 to 2.
  EXPECT_EQ(view->envelope_editor().selection(), 2);
  EXPECT_TRUE(view->envelope_editor().dragging());
  EXPECT_EQ(changes.count(), 1);
  testing::move_to(view.get(), {100, 24});
  // The pointer asks for 1.0 s, beyond the neighbour at 2.0 s. The point stops 0.02 s after it, so
  // a drag cannot change the order of the points.
  EXPECT_EQ(view->envelope()[2], (EnvPoint{2.02, -3.0}));
  testing::move_to(view.get(), {500, 24});
  EXPECT_EQ(view->envelope()[2], (EnvPoint{4.0, -3.0}));  // the media's end
  testing::release(view.get(), {500, 24});
  EXPECT_FALSE(view->envelope_editor().dragging());
  EXPECT_EQ(changes.count(), 3);  // one per move

  // 0.01 s from a point but far from it on screen: that point is picked, nothing added.
  testing::press(view.get(), {101, 110});
  testing::release(view.get(), {101, 110});
  // The press is at 1.01 s, 91 px below point 0. Adding there would put two points closer than
  // 0.02 s, so the existing one is selected instead.
  EXPECT_EQ(view->envelope().size(), 3u);
  EXPECT_EQ(view->envelope_editor().selection(), 0);
  EXPECT_EQ(changes.count(), 3);

  // The lowest 4 % of the height is silence, announced as such.
  testing::press(view.get(), {150, 118});
  testing::release(view.get(), {150, 118});
  // Row 118 lies below 115.2, which is 96 % of 120 px, so the level snaps to -90 instead of
  // following the scale.
  EXPECT_EQ(view->envelope()[1], (EnvPoint{1.5, -90.0}));
  EXPECT_TRUE(view->accessibleDescription().endsWith("silence"));

  // A right press on a point removes it at once; elsewhere, or a middle press, nothing.
  testing::press(view.get(), {152, 117}, Qt::RightButton);
  EXPECT_EQ(view->envelope().size(), 3u);
  // The removed point was the selected one. The selection is cleared and does not pass to a
  // neighbour.
  EXPECT_EQ(view->envelope_editor().selection(), -1);
  const int before = changes.count();
  testing::press(view.get(), {250, 60}, Qt::RightButton);
  testing::press(view.get(), {250, 60}, Qt::MiddleButton);
  EXPECT_EQ(view->envelope().size(), 3u);
  EXPECT_EQ(changes.count(), before);
}

TEST(EnvelopeEditor, NoMediaNoMousePlacing) {
  auto view = editing(THREE, -1, 0.0);
  QSignalSpy changes(view.get(), &WaveformView::envelope_changed);
  testing::press(view.get(), {200, 60});
  EXPECT_EQ(view->envelope(), THREE);
  EXPECT_FALSE(view->envelope_editor().dragging());
  EXPECT_EQ(changes.count(), 0);
}

// The caller's list and the view's must not share storage: clearing the one given, or changing the
// one returned, leaves the view as it was.
TEST(EnvelopeEditor, EnvelopeIsACopyBothWays) {
  auto view = editing({});
  // Out of order on purpose, with two points 5 ms apart. Sorting comes with the normalising, and
  // of the close pair the later one, at 1.005 s, is kept.
  EnvPoints given = {{2.0, -6.0}, {1.0, 0.0}, {1.005, 3.0}};
  view->set_envelope(given);
  given.clear();
  EnvPoints out = view->envelope();
  EXPECT_EQ(out, (EnvPoints{{1.005, 3.0}, {2.0, -6.0}}));  // normalised: the close pair collapses
  out[0].db = -90.0;
  EXPECT_EQ(view->envelope()[0].db, 3.0);
}

// The selection is an index. It survives a list where that index still exists, as when the same
// five points are set again. With two points index 3 is gone, and the selection is cleared, not
// moved to the last one.
TEST(EnvelopeEditor, SelectionAcrossNewEnvelopes) {
  const EnvPoints five = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}};
  auto view = editing(five, 3);
  QSignalSpy changes(view.get(), &WaveformView::envelope_changed);
  view->set_envelope(five);
  EXPECT_EQ(view->envelope_editor().selection(), 3);
  view->set_envelope({{1, 0}, {2, 0}});
  EXPECT_EQ(view->envelope_editor().selection(), -1);
  view->set_envelope_mode(false);
  view->set_envelope_mode(true);
  EXPECT_EQ(view->envelope_editor().selection(), -1);
  EXPECT_EQ(changes.count(), 0);
}

// The description counts points from 1, so selected index 1 reads as point 2. Two more Right
// presses reach index 3, read as point 4. Leaving envelope mode empties both texts.
TEST(EnvelopeEditor, AccessibleNameAndDescription) {
  auto view = editing({{1, 0}, {65.25, -6.0}, {70, 0}, {80, -90}, {90, 0}}, 1, 100.0);
  EXPECT_EQ(view->accessibleName(), "Enveloppe de volume");
  EXPECT_EQ(view->accessibleDescription(), "Point 2 sur 5 : 1:05.250, -6.0 dB");
  key(view.get(), Qt::Key_Right);
  key(view.get(), Qt::Key_Right);
  EXPECT_EQ(view->accessibleDescription(), "Point 4 sur 5 : 1:20.000, silence");
  view->set_envelope_mode(false);
  EXPECT_EQ(view->accessibleName(), "");
  EXPECT_EQ(view->accessibleDescription(), "");

  // Only exactly -90 reads as silence: -89.99 rounds to the same figure but keeps its number. Zero
  // and above carry a plus sign.
  const std::pair<double, const char*> texts[] = {{-90.0, "silence"}, {-89.99, "-90.0 dB"}, {0.0, "+0.0 dB"},
                                                  {-6.5, "-6.5 dB"},   {12.0, "+12.0 dB"}};
  for (const auto& [db, text] : texts) EXPECT_EQ(EnvelopeEditor::_texte_db(db), text) << db;
}

}  // namespace
}  // namespace tvx::ui
