// The cue table's pointer gestures, inline editors and file drops, driven by real mouse,
// key and drop events sent to its viewport.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRubberBand>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include "core/models/cue_media.h"
#include "core/settings.h"
#include "session/show_edits.h"
#include "session/show_records.h"
#include "support/cue_table_fixture.h"
#include "support/session_show.h"
#include "ui/cue_table/cue_drop_logic.h"
#include "ui/cue_table/cue_table_editors.h"
#include "ui/cue_table/cue_table_gestures.h"
#include "ui/shell/main_toolbars.h"
#include "ui/shell/main_window.h"
#include "ui/shell/main_window_layout.h"
#include "support/scripted_prompts.h"
#include "support/test_files.h"

namespace tvx::ui::testing {
namespace {

// A library panel whose places lie right of x = 10000 on the screen.
class LibraryDouble : public CueListLibraryInterface {
 public:
  // Knows the one id that drop_target_at hands out, so a drop on this panel resolves to `other`;
  // the empty result stands for a list that does not exist.
  CueListPtr find_cuelist(const std::string& id) const override { return id == "other" ? other : nullptr; }
  // Decides by the screen position alone. Tests reach the panel by passing a global x of 20000
  // while the viewport position stays inside the table.
  std::optional<LibraryDropTarget> drop_target_at(const QPoint& global_pos) const override {
    if (global_pos.x() < 10000) return std::nullopt;
    return LibraryDropTarget{"other", nullptr, std::nullopt};
  }
  void show_drop_indicator(const LibraryDropTarget&) override { ++shown; }
  void hide_drop_indicator() override { ++hidden; }
  int shown = 0, hidden = 0;
  CueListPtr other = std::make_shared<CueList>();
};

// Base for the gesture tests: a cue table attached to a real session, with helpers that send
// events to its viewport. Tests call shown() first, since it sets the starting points from which
// undo steps, records and notices are counted.
class GestureTest : public CueTableTest {
 protected:
  void SetUp() override {
    CueTableTest::SetUp();
    list = show->cuelist();  // the cues go into the show's shown list
    // Settings::get() is shared by the tests in this process, so both flags are reset here and
    // again in TearDown. A test that turns one on cannot then change how the next one behaves.
    Settings::get().cuelist_drag_locked = false;
    Settings::get().click_sets_playhead = false;
  }
  void TearDown() override {
    table_.reset();  // before the show it follows
    Settings::get().cuelist_drag_locked = false;
    Settings::get().click_sets_playhead = false;
    CueTableTest::TearDown();
  }
  // Five audio cues A..E, the table shown and attached to the show.
  CueListWidget& shown(std::initializer_list<CuePtr> cues = {}) {
    // An empty argument means the five default cues, so shown() cannot be used to get an empty
    // table.
    if (cues.size() == 0)
      for (const char* name : {"A", "B", "C", "D", "E"}) add(make_cue(CueType::AUDIO, name));
    for (const CuePtr& cue : cues) add(cue);
    // Undo history and the record offset are set after the cues are added and before any gesture.
    // That way undo_steps() starts at 0 and record_types() leaves out whatever the setup logged.
    show->undo().reset();
    records_from = show.records();
    notices_hook = show->edits().on_cue_changed([this](const CueChange& change) { notices.push_back(change); });
    CueListWidget& t = table();
    t.attach(*show);
    t.resize(900, 600);
    t.refresh();
    t.show();
    // Lets the show and resize take effect before cell() asks for row and column positions, which
    // every later mouse event is built from.
    QApplication::processEvents();
    return t;
  }
  QWidget* vp() { return table().viewport(); }
  // A point 10 px into the column and dy below the row's top: 4 falls in a row's top quarter, the
  // default 18 in its middle, 30 in its lower half. The tests' columns are 0 playhead, 1 number, 3
  // name, 4 pre-wait, 5 duration and 7 auto-follow. Positions are read at each call, so take a
  // fresh point after rows open, close or move.
  QPoint cell(int row, int col, int dy = 18) {
    return {table().columnViewportPosition(col) + 10, table().rowViewportPosition(row) + dy};
  }
  void mouse(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons,
             Qt::KeyboardModifiers mods = Qt::NoModifier, QPoint global = {}) {
    // A null QPoint is (0, 0), so that exact screen position cannot be passed in; it is replaced
    // by the one that matches pos.
    if (global.isNull()) global = vp()->mapToGlobal(pos);
    QMouseEvent event(type, QPointF(pos), QPointF(global), button, buttons, mods);
    QApplication::sendEvent(vp(), &event);
  }
  void press(QPoint pos, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    mouse(QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton, mods);
  }
  // As in Qt's own move events, no button caused the event while the left one is still listed as
  // held. Without the held button this would be plain hovering.
  void move(QPoint pos, QPoint global = {}) { mouse(QEvent::MouseMove, pos, Qt::NoButton, Qt::LeftButton, {}, global); }
  void release(QPoint pos) { mouse(QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton); }
  // Sends the full sequence Qt delivers for a double click, so whatever a single click does at
  // this place happens too before the double click arrives.
  void double_click(QPoint pos) {
    press(pos);
    release(pos);
    mouse(QEvent::MouseButtonDblClick, pos, Qt::LeftButton, Qt::LeftButton);
    release(pos);
  }
  void drag(QPoint from, QPoint to) {
    press(from);
    // The 8 px step passes the 5 px threshold close to the press, so the drag is already running
    // when the pointer jumps to its destination.
    move(from + QPoint(0, 8));
    move(to);
    release(to);
  }
  // Top-level names joined in list order. Children of groups are left out and an unnamed cue adds
  // nothing, so the string can be shorter than the list.
  std::string order() const {
    std::string names;
    for (const CuePtr& cue : list->cues) names += cue->name;
    return names;
  }
  // Goes by table rows, which include the children of open groups, so these numbers are not always
  // cue indexes.
  std::vector<int> selected_rows() {
    std::vector<int> rows;
    for (int row = 0; row < table().rowCount(); ++row)
      if (table()._is_row_selected(row)) rows.push_back(row);
    return rows;
  }
  CueTableGestureState& state() { return table().gesture_state(); }
  std::vector<std::string> record_types() const { return show.record_types(records_from); }
  std::size_t undo_steps() const { return show.undo_steps(); }
  // What the views heard of that kind from the show's door.
  std::vector<CueChange> heard(CueChange::Kind kind) const {
    std::vector<CueChange> out;
    for (const CueChange& change : notices)
      if (change.kind == kind) out.push_back(change);
    return out;
  }

  tvx::testing::SessionShow show;
  std::size_t records_from = 0;
  std::vector<CueChange> notices;
  // Declared after `notices` and `show`, so it is destroyed before them: the callback it holds
  // writes into `notices`.
  Subscription notices_hook;
};

TEST_F(GestureTest, DragStartsPastFivePixelsAndRubberBandPastFour) {
  CueListWidget& t = shown();
  const QPoint start = cell(1, 3);
  press(start);
  // Distances count from the press, not from the previous move. 5 px is past the band's limit of 4
  // but not past the drag's limit of 5.
  move(start + QPoint(5, 0));
  EXPECT_TRUE(state()._rub_active) << "5 px: a band, not yet a drag";
  EXPECT_FALSE(state()._reorder_active);
  move(start + QPoint(6, 0));
  EXPECT_TRUE(state()._reorder_active) << "6 px: the drag starts";
  release(start + QPoint(6, 0));
  EXPECT_FALSE(state()._rub_active);
  EXPECT_FALSE(state()._rub_band->isVisible());
  // Six pixels sideways stay within row B, so the drop puts the cue back where it was.
  EXPECT_EQ(order(), "ABCDE");

  press(start);
  move(start + QPoint(0, 4));
  EXPECT_FALSE(state()._rub_active) << "4 px is not enough for a band";
  // Going from 4 to 6 px crosses both limits in a single move, and the drag takes precedence over
  // the band.
  move(start + QPoint(0, 6));
  EXPECT_TRUE(state()._reorder_active);
  EXPECT_FALSE(state()._rub_active) << "straight past 5 px: a drag without a band";
  release(start + QPoint(0, 6));

  // The playhead column never drags; beyond 4 px it draws a band, which replaces a
  // Ctrl-extended selection too.
  QSignalSpy selected(&t, &CueListWidget::cue_selected);
  press(cell(0, 0));
  move(cell(0, 0) + QPoint(0, 10));
  EXPECT_TRUE(state()._rub_active);
  EXPECT_FALSE(state()._reorder_active);
  move(cell(2, 0));
  EXPECT_EQ(selected_rows(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(selected.count(), 0) << "quiet while the band is drawn";
  release(cell(2, 0));
  EXPECT_EQ(selected.count(), 0) << "three rows announce nothing";
  // Ctrl-clicking E adds it to A, B and C, and the count stays 0 because more than one row is
  // selected. The next press, on D, also carries Ctrl: its 10 px move would otherwise start a
  // drag, but here it draws a band that covers only row 3.
  press(cell(4, 3), Qt::ControlModifier);
  release(cell(4, 3));
  press(cell(3, 3), Qt::ControlModifier);
  move(cell(3, 3) + QPoint(0, 10));
  release(cell(3, 3) + QPoint(0, 10));
  EXPECT_EQ(selected_rows(), (std::vector<int>{3})) << "the band's rows replace the selection";
  EXPECT_EQ(selected.count(), 1) << "announced once, at the release";
}

TEST_F(GestureTest, ClickAndDragOfASelection) {
  CueListWidget& t = shown();
  // Columns 0 to 10 of rows 0 to 2, so that A, B and C count as selected rows and not just as
  // single cells.
  t.selectionModel()->select(QItemSelection(t.model()->index(0, 0), t.model()->index(2, 10)),
                             QItemSelectionModel::ClearAndSelect);
  press(cell(1, 3));
  release(cell(1, 3));
  EXPECT_EQ(selected_rows(), (std::vector<int>{1})) << "a click without a drag keeps the pressed row alone";
  // The press was in column 3, yet the current cell ends up in column 1.
  EXPECT_EQ(t.currentColumn(), 1);

  t.selectionModel()->select(QItemSelection(t.model()->index(0, 0), t.model()->index(2, 10)),
                             QItemSelectionModel::ClearAndSelect);
  press(cell(1, 3));
  // The press landed on a row of the selection, so the selection must survive until the release
  // shows whether this is a click or a drag. Here it becomes a drag and takes all three cues
  // along, not only B.
  move(cell(1, 3) + QPoint(0, 20));
  ASSERT_TRUE(state()._drag_ghost);
  EXPECT_EQ(drag_ghost_lines(state()._drag_selected_cues).size(), 3);
  EXPECT_EQ(state()._drag_selected_cues[0]->name, "A") << "display order";
  EXPECT_EQ(state()._drag_selected_cues[2]->name, "C");
  move(cell(4, 3, 30));  // lower half of E
  // The drop index is a gap in the list as it stands, before anything is taken out: below row 4 is
  // gap 5. Once A, B and C are removed, that gap becomes index 2, giving D, E, A, B, C.
  EXPECT_EQ(state()._reorder_drop_idx, 5);
  release(cell(4, 3, 30));
  EXPECT_FALSE(state()._drag_ghost);
  EXPECT_EQ(order(), "DEABC");
  EXPECT_EQ(undo_steps(), 1u);
  // Two records but a single undo step: the reorder and the playhead's move are undone together.
  EXPECT_EQ(record_types(), (std::vector<std::string>{"reorder", "set_playhead"})) << "the playhead went with A";
  EXPECT_EQ(list->playhead_index(), 2);
  // The release must clear the drag state, or the next gesture would start with an old drop place
  // and old cues.
  EXPECT_EQ(state()._reorder_drop_idx, -1);
  EXPECT_TRUE(state()._drag_selected_cues.empty());
}

TEST(DragGhost, ListsFiveCuesThenTheCountOfTheRest) {
  CueVector cues;
  // The first cue has no name, so its line must fall back to the label of its type.
  for (int i = 0; i < 7; ++i) cues.push_back(make_cue(CueType::AUDIO, i == 0 ? "" : "n" + std::to_string(i)));
  const QStringList lines = drag_ghost_lines(cues);
  ASSERT_EQ(lines.size(), 6);
  EXPECT_EQ(lines[0], QString::fromUtf8(cues[0]->icon().data()) + QStringLiteral("  Audio"));
  EXPECT_TRUE(lines[1].endsWith(QStringLiteral("  n1")));
  // Seven cues minus the five listed leaves 2.
  EXPECT_EQ(lines[5], QStringLiteral("  +2 de plus…"));
}

TEST_F(GestureTest, DropPriorityLibraryThenFadeThenReorderAndTheLock) {
  auto fade = make_cue<FadeCue>(CueType::FADE);
  CueListWidget& t = shown({make_cue(CueType::AUDIO, "A"), make_cue(CueType::AUDIO, "B"), fade,
                            make_cue(CueType::MIDI, "M")});
  LibraryDouble library;
  // Registered under the same id that the double reports, so the project and the panel agree on
  // which list receives the cue.
  show->project().cuelists.set("other", library.other);
  t.cuelist_library = &library;
  const auto moved_out = [&] { return library.other->cues.size(); };
  // Over a library list after hovering the Fade: the list wins.
  list->cues.insert(list->cues.begin(), make_cue(CueType::AUDIO, "X"));
  // X was put straight into the vector, which makes no undo step, so the table has to be told. The
  // rows are now X, A, B, Fade, M, which makes row 3 the Fade.
  t.refresh();
  press(cell(0, 3));
  move(cell(3, 3));
  EXPECT_EQ(state()._reorder_fade_target, fade);
  // The viewport position is still over the Fade; only the screen position changed. The library
  // target must clear the fade target and the insertion place, so that a drop has one meaning.
  move(cell(3, 3), QPoint(20000, 0));
  EXPECT_EQ(state()._reorder_fade_target, nullptr);
  EXPECT_EQ(state()._reorder_drop_idx, -1);
  EXPECT_GE(library.shown, 1);
  // This release carries the screen position of the row, not of the library, so the drop goes by
  // the target found during the last move.
  release(cell(3, 3));
  ASSERT_EQ(moved_out(), 1u);
  EXPECT_EQ(library.other->cues[0]->name, "X");
  EXPECT_TRUE(fade->target_cue_id.empty());
  // Four cues are left; the Fade has no name yet and does not show in the string.
  EXPECT_EQ(order(), "ABM");
  const std::size_t moved = undo_steps();
  EXPECT_EQ(moved, 1u);

  // The Fade's middle band: its target, nothing reordered, one undo step.
  drag(cell(0, 3), cell(2, 3));
  EXPECT_EQ(fade->target_cue_id, list->cues[0]->id);
  EXPECT_EQ(fade->name, "A") << "an unnamed fade takes its target's name";
  EXPECT_EQ(order(), "ABAM") << "nothing moved; the fade is now named A";
  EXPECT_EQ(undo_steps(), moved + 1);
  drag(cell(0, 3), cell(2, 3));
  EXPECT_EQ(undo_steps(), moved + 1) << "the same target again changes nothing";

  // The Fade's top quarter, or a cue a fade cannot act on: a reorder.
  drag(cell(0, 3), cell(2, 3, 4));
  // The top quarter of row 2 means gap 2, which becomes index 1 once A has left row 0: B, A, Fade,
  // M.
  EXPECT_EQ(list->cues[0]->name, "B");
  EXPECT_EQ(list->cues[2], fade);
  // A now sits at index 1. The fade refers to it by id, so moving A does not break the link.
  EXPECT_EQ(fade->target_cue_id, list->cues[1]->id) << "the target is unchanged";
  EXPECT_EQ(t.fade_target_at(cell(1, 3), {list->cues[3]}), nullptr) << "a MIDI cue";

  // Locked: the ghost comes and goes, nothing moves and no fade target is offered.
  Settings::get().cuelist_drag_locked = true;
  const std::string before = order();
  const std::size_t steps = undo_steps();
  press(cell(0, 3));
  move(cell(1, 3));
  EXPECT_TRUE(state()._drag_ghost);
  EXPECT_EQ(state()._reorder_fade_target, nullptr);
  release(cell(3, 3, 30));
  EXPECT_FALSE(state()._drag_ghost);
  EXPECT_EQ(order(), before);
  EXPECT_EQ(undo_steps(), steps);
  // Moves to another list are not locked.
  press(cell(0, 3));
  move(cell(2, 3), QPoint(20000, 0));
  release(cell(2, 3));
  EXPECT_EQ(moved_out(), 2u);
}

// A locked table offers no place: the ghost follows the pointer but no insertion line
// promises a move that the drop will not make.
TEST_F(GestureTest, ALockedTableShowsNoInsertionLine) {
  CueListWidget& t = shown();
  CueTableGestures& gestures = t.gestures();
  press(cell(0, 3));
  // Eight pixels from the press at dy 18 start the drag, before the pointer goes on to row 3.
  move(cell(0, 3, 26));
  move(cell(3, 3, 30));
  ASSERT_TRUE(gestures.drop_line_y()) << "unlocked: the line shows where the cue goes";
  // In the lower half of D the line lies on the row's bottom edge, between D and E.
  EXPECT_EQ(*gestures.drop_line_y(), t.rowViewportPosition(3) + t.rowHeight(3));

  // The lock comes on during the drag (its shortcut): the line goes at the next paint.
  Settings::get().cuelist_drag_locked = true;
  // No event came in between, so drop_line_y() has to look at the lock each time it is asked and
  // cannot rely on the place stored by the last move.
  EXPECT_FALSE(gestures.drop_line_y());
  move(cell(4, 3, 30));
  EXPECT_EQ(state()._reorder_drop_idx, -1);
  EXPECT_FALSE(gestures.drop_line_y());
  release(cell(4, 3, 30));
  EXPECT_EQ(order(), "ABCDE");

  // Locked from the press: over every row, in its upper and lower half.
  press(cell(0, 3));
  for (int row = 0; row < 5; ++row) {
    // The first of these moves goes from dy 18 to 4, 14 px, which already starts the drag, so the
    // ghost is expected from the first pass on.
    for (int dy : {4, 30}) {
      move(cell(row, 3, dy));
      EXPECT_TRUE(state()._drag_ghost) << row;
      EXPECT_EQ(state()._reorder_drop_idx, -1) << "row " << row << " dy " << dy;
      EXPECT_FALSE(gestures.drop_line_y()) << "row " << row << " dy " << dy;
    }
  }
  release(cell(4, 3, 30));
  EXPECT_EQ(order(), "ABCDE");
  EXPECT_EQ(undo_steps(), 0u);
}

TEST_F(GestureTest, ReorderKeepsThePlayheadOnItsCue) {
  CueListWidget& t = shown();
  // Set on the list itself and before the spy exists, so the one signal counted below comes from
  // the drag.
  list->set_playhead_index(1);  // B
  QSignalSpy playhead(&t, &CueListWidget::playhead_changed);
  drag(cell(0, 3), cell(4, 3, 30));  // A to the end
  EXPECT_EQ(order(), "BCDEA");
  // A left its place ahead of B, so the same cue went from index 1 to 0. Keeping the number 1
  // would have put the playhead on C.
  EXPECT_EQ(list->playhead_index(), 0) << "the next GO still fires B";
  ASSERT_EQ(playhead.count(), 1);
  EXPECT_EQ(playhead.at(0).at(0).toInt(), 0);
}

TEST_F(GestureTest, ClicksMoveThePlayheadToggleOnceAndOpenGroups) {
  auto group = make_group("G", {make_cue(CueType::WAIT, "g1"), make_cue(CueType::WAIT, "g2"),
                                make_cue(CueType::WAIT, "g3")});
  CueListWidget& t = shown({make_cue(CueType::AUDIO, "A"), group, make_cue(CueType::AUDIO, "Z")});
  press(cell(0, 7));
  release(cell(0, 7));
  EXPECT_TRUE(list->cues[0]->auto_follow) << "toggled once, not twice";
  EXPECT_EQ(undo_steps(), 1u);
  EXPECT_EQ(heard(CueChange::Kind::Edited).size(), 1u);
  press(cell(0, 7));  // already selected: the press stays with the gestures
  release(cell(0, 7));
  EXPECT_FALSE(list->cues[0]->auto_follow);

  press(cell(1, 1));
  release(cell(1, 1));
  // Three top-level rows plus the group's three children.
  EXPECT_EQ(t.rowCount(), 6) << "a click on a group's number opens it";
  press(cell(1, 1));
  release(cell(1, 1));
  EXPECT_EQ(t.rowCount(), 3) << "and a second one closes it";

  // The rows are now A, G, g1, g2, g3, Z, so Z is row 5 but index 2 in the list.
  t._expanded_groups.insert(group->id);
  t.refresh();
  QSignalSpy playhead(&t, &CueListWidget::playhead_changed);
  double_click(cell(5, 1));
  EXPECT_EQ(list->playhead_index(), 2) << "the top-level index, not the row";
  ASSERT_GE(playhead.count(), 1);
  EXPECT_EQ(playhead.last().at(0).toInt(), 2);

  // Click sets playhead: a child row leaves it alone.
  Settings::get().click_sets_playhead = true;
  // Row 3 is the child g2, which has no index of its own in the top-level list.
  press(cell(3, 3));
  release(cell(3, 3));
  EXPECT_EQ(list->playhead_index(), 2);
  press(cell(0, 3));
  release(cell(0, 3));
  EXPECT_EQ(list->playhead_index(), 0);
  // The two edits are the auto-follow toggles, on and off again.
  EXPECT_EQ(heard(CueChange::Kind::Edited).size(), 2u) << "playhead moves are no cue edits";
}

TEST_F(GestureTest, InlineEditorsWriteOnlyRealChanges) {
  auto wait = make_cue<WaitCue>(CueType::WAIT, "W");
  // One decimal more than the editor shows, so writing back the displayed 1.23 would silently lose
  // 0.004.
  wait->pre_wait = 1.234;
  CueListWidget& t = shown({wait, make_cue(CueType::AUDIO, "B")});
  const auto changed = [this] { return heard(CueChange::Kind::Edited).size(); };
  double_click(cell(0, 4));
  auto* spin = t.viewport()->findChild<QDoubleSpinBox*>();
  ASSERT_TRUE(spin);
  EXPECT_DOUBLE_EQ(spin->value(), 1.23);
  // Escape cancels nothing: it stays the window's Stop All.
  QShortcut stop_all(QKeySequence(Qt::Key_Escape), &t);
  int stops = 0;
  QObject::connect(&stop_all, &QShortcut::activated, [&] { ++stops; });
  // A QShortcut fires by default only while its window is the active one; without this the Escape
  // count could stay 0 for the wrong reason.
  QApplication::setActiveWindow(&t);
  QTest::keyClick(spin, Qt::Key_Escape);
  EXPECT_EQ(stops, 1);
  EXPECT_TRUE(spin->isVisible());
  QTest::keyClick(spin, Qt::Key_Return);
  EXPECT_DOUBLE_EQ(wait->pre_wait, 1.234) << "committed unchanged: nothing written";
  EXPECT_EQ(changed(), 0u);
  EXPECT_EQ(undo_steps(), 0u);
  EXPECT_TRUE(record_types().empty());

  // A real change: one write, one undo step, one record, even when the Return is
  // followed by a press elsewhere.
  double_click(cell(0, 5));
  // The closed pre-wait editor may still be a child of the viewport until its deferred deletion
  // runs, so the search takes the visible spin box and not the first one.
  spin = nullptr;
  for (auto* candidate : t.viewport()->findChildren<QDoubleSpinBox*>())
    if (candidate->isVisible()) spin = candidate;
  ASSERT_TRUE(spin);
  spin->selectAll();
  QTest::keyClicks(spin, "75");
  QTest::keyClick(spin, Qt::Key_Return);
  press(cell(1, 3));
  release(cell(1, 3));
  EXPECT_DOUBLE_EQ(wait->wait_duration, 75.0);
  // 75 seconds are shown as 1 minute 15.
  EXPECT_EQ(text(0, 5), QStringLiteral("1:15.0"));
  EXPECT_EQ(changed(), 1u);
  EXPECT_EQ(record_types(), std::vector<std::string>{"update_cue"});
  EXPECT_EQ(undo_steps(), 1u);

  // A press in the table commits an open name editor first.
  double_click(cell(1, 3));
  // Direct children only, because each spin box has a QLineEdit inside it that would match as
  // well.
  auto* name = t.viewport()->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_TRUE(name);
  // The spaces on both sides must be gone from the stored name.
  name->setText(QStringLiteral("  Intro  "));
  press(cell(0, 3));
  release(cell(0, 3));
  EXPECT_EQ(list->cues[1]->name, "Intro");
  EXPECT_EQ(changed(), 2u);
  // Running totals: the duration edit made the first change and step, the name the second.
  EXPECT_EQ(undo_steps(), 2u);
}

// A change the show refuses leaves the rows as the cues are: the typed value goes, and
// whatever the table showed of the change meanwhile too.
TEST_F(GestureTest, ARefusedEditShowsTheCueAgain) {
  CueListWidget& t = shown();
  const QString before = text(1, 3);
  // Held in a named local so that the refusal stays in force for the rest of the test.
  const Subscription refused = show.refuse_edits();
  double_click(cell(1, 3));
  QLineEdit* name = nullptr;
  for (auto* candidate : t.viewport()->findChildren<QLineEdit*>())
    if (candidate->isVisible()) name = candidate;
  ASSERT_TRUE(name);
  name->setText(QStringLiteral("Autre"));
  QTest::keyClick(name, Qt::Key_Return);
  EXPECT_EQ(list->cues[1]->name, "B");
  EXPECT_EQ(text(1, 3), before);
  // Said exactly once: a commit tried twice, for instance on Return and again on losing focus,
  // would say it twice.
  EXPECT_EQ(show.times_said(tvx::testing::SessionShow::refusal()), 1);
  EXPECT_TRUE(record_types().empty());

  // Plants a text that no cue has, standing for a half-shown change. The refused accepts() call
  // alone must bring the row back, with no edit made after it.
  t.item(1, 3)->setText(QStringLiteral("Autre"));
  EXPECT_FALSE(show->edits().accepts(EditOrigin::ThisWindow, "update_cue", {list->cues[1]->id}));
  EXPECT_EQ(text(1, 3), before);
}

class FileDropTest : public GestureTest {
 protected:
  // Plays a drop from enter to release and tells whether it was taken. As in Qt, a refused enter
  // means that no drop event follows.
  bool drop(const QStringList& paths, QPoint pos) {
    QMimeData data;
    QList<QUrl> urls;
    // Paths that start with "http" become remote URLs and the others local files, so one list can
    // mix both.
    for (const QString& path : paths) urls << (path.startsWith("http") ? QUrl(path) : QUrl::fromLocalFile(path));
    data.setUrls(urls);
    QDragEnterEvent enter(pos, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp(), &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent dropped(QPointF(pos), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp(), &dropped);
    return dropped.isAccepted();
  }
};

TEST_F(FileDropTest, FilesBecomeCuesOfTheirKindAfterTheRowUnderTheDrop) {
  shown();
  // Neither entry can become a cue: one has an unsupported extension and the other is not a local
  // file. The enter itself is therefore refused.
  EXPECT_FALSE(drop({"/show/notes.txt", "http://example.invalid/a.wav"}, cell(0, 3))) << "nothing to make";
  // Three of the five count. The extension matches in upper case too, while readme.txt and ".wav",
  // which has no name before its dot, are passed over without spoiling the drop.
  ASSERT_TRUE(drop({"/show/Intro.WAV", "/show/readme.txt", "/show/clip.mov", "/show/.wav", "/show/still.png"},
                   cell(1, 3)));
  // Cues are named after the file without its extension and keep the order of the drop. Landing on
  // row 1, they take indexes 2, 3 and 4.
  EXPECT_EQ(order(), "ABIntroclipstillCDE");
  EXPECT_EQ(list->cues[2]->cue_type, CueType::AUDIO);
  EXPECT_EQ(std::dynamic_pointer_cast<AudioCue>(list->cues[2])->file_path, "/show/Intro.WAV");
  EXPECT_EQ(list->cues[3]->cue_type, CueType::VIDEO);
  EXPECT_EQ(list->cues[4]->cue_type, CueType::IMAGE);
  // One undo step takes back the whole drop, although each cue has its own record and its own
  // notice.
  EXPECT_EQ(undo_steps(), 1u);
  EXPECT_EQ(record_types(), (std::vector<std::string>{"add_cue", "add_cue", "add_cue"}));
  const std::vector<CueChange> added = heard(CueChange::Kind::Added);
  ASSERT_EQ(added.size(), 3u);
  EXPECT_EQ(added.back().cue_ids, std::vector<std::string>{list->cues[4]->id});

  // The list has eight rows by now, and y = 590 must lie below the last of them for this to test
  // the empty area.
  ASSERT_TRUE(drop({"/show/end.mp3"}, QPoint(20, 590)));
  EXPECT_EQ(list->cues.back()->name, "end") << "below the rows: at the end";
}

TEST_F(FileDropTest, FilesDroppedOnAChildRowStayInItsGroupNeverAtTheFront) {
  auto group = make_group("G", {make_cue(CueType::WAIT, "g1"), make_cue(CueType::WAIT, "g2")});
  CueListWidget& t = shown({make_cue(CueType::AUDIO, "A"), group});
  // Opened by hand so that the children have rows: A, G, g1, g2, which puts g1 at row 2.
  t._expanded_groups.insert(group->id);
  t.refresh();
  ASSERT_TRUE(drop({"/show/x.wav"}, cell(2, 3)));  // on g1
  EXPECT_EQ(list->cues[0]->name, "A");
  ASSERT_EQ(group->children.size(), 3u);
  // Right after g1, the row under the drop, and so ahead of g2.
  EXPECT_EQ(group->children[1]->name, "x");
}

// In the main window: table edits reach the window's bus, and its lock button stops drags.
TEST(CueTableInMainWindow, EditsArePublishedAndTheLockButtonStopsDrags) {
  // This test does not use the fixture, so it sets the shared settings it depends on itself.
  Settings& settings = Settings::get();
  settings.timeline_visible = false;
  settings.osc_server_enabled = false;
  settings.autosave_enabled = false;
  settings.cuelist_drag_locked = false;
  test::ScriptedPrompts prompts;
  tvx::testing::TempFolder assets{"tvx-assets"};
  // Declared after the prompts and the temporary folder, so it is destroyed before them; it works
  // with both.
  auto open_show = std::make_unique<OpenShow>(prompts, settings);
  MainWindowServices services{open_show->prompts(), settings};
  services.assets = assets.path();
  // Must come before the call to open(), which moves `services` away.
  open_show->session_services.assets = services.assets;
  auto* window = open_show->open(std::move(services));
  for (const char* name : {"A", "B", "C"}) window->session().edits().add_cue(make_cue(CueType::AUDIO, name));
  CueListWidget* table = window->layout()._cuelist_widget;
  table->refresh();
  window->show();
  QApplication::processEvents();
  // Adding the cues may have logged records already, so the checks below count from here.
  const std::size_t before = window->session().records().log().size();
  QWidget* vp = table->viewport();
  const auto at = [&](int row, int col, int dy = 18) {
    return QPoint(table->columnViewportPosition(col) + 10, table->rowViewportPosition(row) + dy);
  };
  const auto send = [&](QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(pos), QPointF(vp->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(vp, &event);
  };
  // One move is enough here: it goes well past the drag threshold and sets the drop place at the
  // same time.
  const auto drag = [&](QPoint from, QPoint to) {
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
  };
  send(QEvent::MouseButtonPress, at(0, 7), Qt::LeftButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, at(0, 7), Qt::LeftButton, Qt::NoButton);
  ASSERT_EQ(window->session().records().log().size(), before + 1);
  EXPECT_EQ(window->session().records().log().back()["type"], "update_cue");
  EXPECT_TRUE(window->session().cuelist()->cues[0]->auto_follow);

  drag(at(1, 3), at(2, 3, 30));
  // Below row 2 is gap 3, which becomes index 2 once B is taken out: A, C, B.
  EXPECT_EQ(window->session().cuelist()->cues[2]->name, "B");
  EXPECT_EQ(window->session().records().log().back()["type"], "reorder");

  window->toolbars()._lock_btn->click();
  drag(at(0, 3), at(2, 3, 30));
  EXPECT_EQ(window->session().cuelist()->cues[0]->name, "A") << "locked: nothing moves";
  // The second click turns the lock off again, which also leaves the shared setting as the test
  // found it.
  window->toolbars()._lock_btn->click();
  EXPECT_FALSE(settings.cuelist_drag_locked);
  // The window is deleted while the session, prompts and folder it uses still exist. No event loop
  // runs here, so objects passed to deleteLater() go only when their events are sent by hand.
  delete window;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace tvx::ui::testing
