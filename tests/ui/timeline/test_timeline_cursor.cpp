// The play-from cursor: its bounds and rounding, its revalidation after a layout, the
// place under a pointer, the head cue it plays from and the permission, its steps,
// and the cursor following its head cue rather than a bare block index.
#include <QScrollBar>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "edit_fixture.h"

namespace tvx::ui::test {
namespace {

using TimelineCursor = EditFixture;
using Place = std::optional<std::pair<int, double>>;

TEST_F(TimelineCursor, SetClampsRoundsAndRevalidates) {
  // Three blocks of 10 s, 4 s and 6 s.
  const CuePtr middle = wait(4.0);
  TimelineWidget& v = edit_view({wait(10.0), middle, wait(6.0)});
  QSignalSpy changed(&v, &TimelineWidget::curseur_changed);
  struct Case {
    double bloc, t;
    Place expected;
  } cases[] = {
      {5, 0.0, std::pair{2, 0.0}},     {-1, 0.0, std::pair{0, 0.0}},   {1.9, 0.0, std::pair{1, 0.0}},
      {0, -3.0, std::pair{0, 0.0}},    {1, 99.0, std::pair{1, 4.0}},   {0, 1.23456, std::pair{0, 1.235}},
      {0, 1.2345, std::pair{0, 1.234}},  // halfway: to the even thousandth
      {0, 1.2355, std::pair{0, 1.236}},
  };
  int expected_signals = 0;
  for (const Case& k : cases) {
    v.poser_curseur(k.bloc, k.t);
    EXPECT_EQ(v.curseur(), k.expected) << k.bloc << " " << k.t;
    EXPECT_EQ(changed.count(), ++expected_signals);
  }
  v.poser_curseur(0, 1.2355);  // the same place: nothing
  EXPECT_EQ(changed.count(), expected_signals);

  v.poser_curseur(1, 3.5);
  const int before = changed.count();
  v.refresh();  // nothing moved
  EXPECT_EQ(changed.count(), before);
  dynamic_cast<WaitCue&>(*middle).wait_duration = 2.0;
  v.refresh();  // the block got shorter than the cursor's time
  EXPECT_EQ(v.curseur(), (Place{std::pair{1, 2.0}}));
  EXPECT_EQ(changed.count(), before + 1);
  v.effacer_curseur();
  EXPECT_EQ(v.curseur(), Place{});
  v.effacer_curseur();
  EXPECT_EQ(changed.count(), before + 2);
}

TEST_F(TimelineCursor, NothingWithoutBlocks) {
  TimelineWidget& v = edit_view({});
  QSignalSpy changed(&v, &TimelineWidget::curseur_changed);
  v.poser_curseur(0, 1.0);
  v._deplacer_curseur(1.0);
  EXPECT_EQ(v.curseur(), Place{});
  EXPECT_EQ(v._position_depuis_x(300), Place{});
  EXPECT_EQ(changed.count(), 0);
}

TEST_F(TimelineCursor, PlaceUnderThePointerInGapsAndBeyond) {
  // Per-block ruler: every block is followed by a gap that does not count as time.
  TimelineWidget& v = edit_view({wait(4.0), wait(2.0)});
  v.set_cumulative(false);
  const auto& x = v.timeline_layout()._block_x;
  const int gutter = v.timeline_layout()._gutter;
  struct Case {
    int x;
    Place expected;  // after poser_curseur
  } cases[] = {
      {gutter - 30, std::pair{0, 0.0}},                                // left of the first block
      {gutter + static_cast<int>(x[0]) + 170, std::pair{0, 4.0}},       // in the gap after block 0
      {gutter + static_cast<int>(x[1]) + 20, std::pair{1, 0.5}},        // inside block 1
      {gutter + static_cast<int>(x[1]) + 600, std::pair{1, 2.0}},       // right of everything
  };
  for (const Case& k : cases) {
    const Place place = v._position_depuis_x(k.x);
    ASSERT_TRUE(place.has_value());
    v.poser_curseur(place->first, place->second);
    EXPECT_EQ(v.curseur(), k.expected) << k.x;
  }
  EXPECT_LT(v._position_depuis_x(gutter - 30)->second, 0.0);  // not clamped itself
}

TEST_F(TimelineCursor, PlaysFromTheTopLevelHeadCueWhenAllowed) {
  const CuePtr first = wait(10.0), second = wait(5.0);
  TimelineWidget& v = edit_view({first, second});
  QSignalSpy asked(&v, &TimelineWidget::lire_depuis_requested);
  int permission_calls = 0;
  bool allowed = true;
  EXPECT_FALSE(v.lecture_depuis_curseur_possible());  // no cursor
  v.poser_curseur(1, 3.25);
  EXPECT_FALSE(v.lire_depuis_curseur()) << "no permission callable";
  v.lecture_depuis_permise = [&] {
    ++permission_calls;
    return allowed;
  };
  allowed = false;
  EXPECT_FALSE(v.lire_depuis_curseur());
  allowed = true;
  EXPECT_TRUE(v.lire_depuis_curseur());
  ASSERT_EQ(asked.count(), 1);
  EXPECT_EQ(asked.at(0).at(0).toString().toStdString(), second->id);
  EXPECT_EQ(asked.at(0).at(1).toDouble(), 3.25);
  EXPECT_EQ(v.curseur(), (Place{std::pair{1, 3.25}}));
  EXPECT_EQ(permission_calls, 2);
  // A head cue that is no longer a top-level cue of the list cannot be played.
  v.cuelist->cues.pop_back();
  EXPECT_EQ(v._tete_du_bloc(1), nullptr);
  EXPECT_FALSE(v.lecture_depuis_curseur_possible());
  EXPECT_EQ(v._tete_du_bloc(0), first);
  EXPECT_EQ(v._tete_du_bloc(2), nullptr);
}

TEST_F(TimelineCursor, StepsStayInTheirBlockAndScrollIntoView) {
  const CuePtr third = wait(50.0);
  TimelineWidget& v = edit_view({wait(10.0), wait(5.0), third});
  v._deplacer_curseur(1.0);
  EXPECT_EQ(v.curseur(), (Place{std::pair{0, 1.0}}));
  v.effacer_curseur();
  v._deplacer_curseur(-1.0);
  EXPECT_EQ(v.curseur(), (Place{std::pair{0, 0.0}}));
  v.poser_curseur(2, 0.3);
  v._deplacer_curseur(-1.0);
  EXPECT_EQ(v.curseur(), (Place{std::pair{2, 0.0}}));
  // From the selected clip's start without a cursor, and into view.
  v.effacer_curseur();
  v.select_cue(third->id);
  v.horizontalScrollBar()->setValue(0);
  v._deplacer_curseur(40.0);
  EXPECT_EQ(v.curseur(), (Place{std::pair{2, 40.0}}));
  const int x = static_cast<int>(v.timeline_layout()._block_x[2] + 40.0 * 40.0);
  EXPECT_EQ(v.horizontalScrollBar()->value(), x - (v.viewport()->width() - v.timeline_layout()._gutter) + 40);
}

TEST_F(TimelineCursor, ClearedWhenTheShownListChanges) {
  TimelineWidget& v = edit_view({wait(10.0), wait(5.0)});
  v.poser_curseur(1, 2.0);
  QSignalSpy changed(&v, &TimelineWidget::curseur_changed);
  v.set_cuelist(list_of({wait(10.0), wait(5.0), wait(3.0)}));
  EXPECT_EQ(v.curseur(), Place{}) << "block 1 of another list is nobody's choice";
  EXPECT_EQ(changed.count(), 1);
}

TEST_F(TimelineCursor, FollowsItsHeadCueWhenBlocksMergeOrSplit) {
  const CuePtr a = wait(4.0), b = wait(3.0), c = wait(6.0);
  TimelineWidget& v = edit_view({a, b, c});
  v.poser_curseur(2, 2.5);  // in the block that c heads
  QSignalSpy changed(&v, &TimelineWidget::curseur_changed);
  a->auto_continue = true;  // a and b merge: c heads block 1
  v.refresh();
  EXPECT_EQ(v.curseur(), (Place{std::pair{1, 2.5}}));
  v.cuelist->cues.insert(v.cuelist->cues.begin(), wait(1.0));  // a block before all: c heads block 2
  v.refresh();
  EXPECT_EQ(v.curseur(), (Place{std::pair{2, 2.5}}));
  EXPECT_EQ(changed.count(), 2);
  b->auto_continue = true;  // c joins b's block: it heads none
  v.refresh();
  EXPECT_EQ(v.curseur(), Place{});
  EXPECT_EQ(changed.count(), 3);
}

}  // namespace
}  // namespace tvx::ui::test
