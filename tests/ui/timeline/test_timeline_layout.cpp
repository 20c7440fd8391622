// The timeline view's layout and scrolling, offscreen with a pinned font: block and
// track positions in both ruler modes, the name column's bounds, clip and pre-wait
// rectangles, scrolling a cue into view, and the selection from outside.
#include <QScrollBar>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/models/cue.h"
#include "core/models/cuelist.h"
#include "ui/timeline/timeline_layout.h"
#include "ui/timeline/timeline_panel.h"

namespace tvx::ui {
namespace {

CuePtr make(Json record) { return Cue::from_dict(record); }

// A timed cue without output. One that lets the chain go on at its start is a fade
// without target: a wait cue holds the chain whatever its auto-continue says.
CuePtr wait(double seconds, double pre_wait = 0.0, bool auto_continue = false) {
  if (auto_continue) {
    return make({{"cue_type", "Fade"}, {"fade_duration", seconds}, {"pre_wait", pre_wait}, {"auto_continue", true}});
  }
  return make({{"cue_type", "Wait"}, {"wait_duration", seconds}, {"pre_wait", pre_wait}});
}

CuePtr audio(const std::string& channel, double seconds, bool auto_continue = true) {
  return make({{"cue_type", "Audio"}, {"faders", {{channel, 0.0}}}, {"start_time", 0.0}, {"end_time", seconds},
               {"auto_continue", auto_continue}});
}

CuePtr video(const std::string& surface_id, double seconds, bool auto_continue = true) {
  return make({{"cue_type", "Video"}, {"surface_id", surface_id}, {"start_time", 0.0}, {"end_time", seconds},
               {"auto_continue", auto_continue}});
}

CueListPtr list_of(CueVector cues) {
  auto list = std::make_shared<CueList>();
  list->cues = std::move(cues);
  return list;
}

// A shown view of `width` x 300 pixels whose texts are measured in a fixed font.
class TimelineView : public ::testing::Test {
 protected:
  TimelineWidget& view(CueVector cues, int width = 700) {
    view_ = std::make_unique<TimelineWidget>(list_of(std::move(cues)));
    view_->make_resolver = {};
    view_->setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    view_->resize(width, 300);
    view_->show();
    view_->refresh();
    return *view_;
  }
  std::unique_ptr<TimelineWidget> view_;
};

TEST_F(TimelineView, StartsLaidOutAtFortyPixelsPerSecondOnTheContinuousRuler) {
  TimelineWidget v(list_of({wait(10.0), wait(5.0)}));
  EXPECT_EQ(v.px_per_sec, 40.0);
  EXPECT_TRUE(v.cumulative);
  EXPECT_EQ(v.selected_cue_id(), "");
  EXPECT_EQ(v.timeline_layout()._blocks.size(), 2u);
  EXPECT_EQ(v.timeline_layout()._block_x.size(), 2u);
  EXPECT_EQ(v.timeline_layout()._content, QSize(600 + 60, 6 + 29 + 7 + 6));
  TimelinePanel panel(v.cuelist);
  EXPECT_EQ(panel.widget(), &panel);
}

TEST_F(TimelineView, PlacesBlocksOnBothRulers) {
  // Blocks of 10 s, 0 s (a cue without duration) and 5 s.
  TimelineWidget& v = view({wait(10.0), make({{"cue_type", "MIDI"}}), wait(5.0)});
  struct Case {
    bool cumulative;
    std::vector<double> block_x;
    int width;
    std::vector<double> offsets;
  };
  const Case cases[] = {
      {true, {0.0, 400.0, 440.0}, 640 + 60, {0.0, 10.0, 10.0}},
      {false, {0.0, 436.0, 512.0}, 748 + 40, {0.0, 0.0, 0.0}},  // 40 px floor, 36 px gaps
  };
  for (const Case& c : cases) {
    v.set_cumulative(c.cumulative);
    EXPECT_EQ(v.timeline_layout()._block_x, c.block_x) << c.cumulative;
    EXPECT_EQ(v.timeline_layout()._offsets, c.offsets) << c.cumulative;
    EXPECT_EQ(v.timeline_layout()._content.width(), c.width) << c.cumulative;
  }
}

TEST_F(TimelineView, StacksUsedTracksWithTheirRows) {
  // Video on one row; audio on two channels, two rows. Image, text, control and flow unused.
  TimelineWidget& v = view({audio("1", 3.0), video("s1", 4.0), audio("2", 3.0)});
  const auto& tracks = v.timeline_layout()._track_y;
  ASSERT_EQ(tracks.size(), 2u);
  EXPECT_EQ(tracks[0].first, TRACK_VIDEO);
  EXPECT_EQ(tracks[0].second, (TrackPlace{6, 1}));
  EXPECT_EQ(tracks[1].first, TRACK_AUDIO);
  EXPECT_EQ(tracks[1].second, (TrackPlace{42, 2}));
  EXPECT_EQ(v.timeline_layout()._content.height(), 113);
  // The first clip of a row names it; a row without a destination has no name.
  const auto& labels = v.timeline_layout()._row_labels;
  EXPECT_EQ(labels.at({TRACK_AUDIO, 0}), "1");
  EXPECT_EQ(labels.at({TRACK_AUDIO, 1}), "2");
  EXPECT_FALSE(labels.contains({TRACK_VIDEO, 0}));  // no resolver: no surface name
}

// An edit of one cue lays out its block again: the view then holds what a whole
// refresh would give, clip by clip, down to the clips it reaches by id.
TEST_F(TimelineView, AnEditOfOneCueLeavesTheViewAsAWholeRefreshWould) {
  TimelineWidget& v = view({wait(10.0), audio("1", 3.0), video("s1", 4.0, false), wait(2.0, 0.0, true), wait(5.0)});
  const auto seen = [&v] {
    std::vector<std::string> out;
    const auto& clips = v._clips_ordonnes();
    for (std::size_t i = 0; i < clips.size(); ++i) {
      const auto [clip, block] = v.clip_of_cue(clips[i]->cue_id());
      out.push_back(clips[i]->cue_id() + " " + std::to_string(clips[i]->start) + " " +
                    std::to_string(clips[i]->duration) + " " + std::to_string(block) + " " +
                    (clip == clips[i] ? "indexed" : "lost"));
    }
    const TimelineLayout& laid = v.timeline_layout();
    for (double x : laid._block_x) out.push_back(std::to_string(x));
    out.push_back(std::to_string(laid._content.width()) + "x" + std::to_string(laid._content.height()));
    return out;
  };
  const CuePtr edited = v.cuelist->cues[1];
  for (const double pre_wait : {2.0, 0.5, 6.0}) {
    edited->pre_wait = pre_wait;
    v.refresh_cue(edited->id);
    const std::vector<std::string> partial = seen();
    v.refresh();
    EXPECT_EQ(partial, seen()) << pre_wait;
  }
}

TEST_F(TimelineView, EmptyListHasNoBlockAndMarginsOnly) {
  TimelineWidget& v = view({});
  EXPECT_TRUE(v.timeline_layout()._blocks.empty());
  EXPECT_EQ(v.timeline_layout()._content, QSize(60, 12));
  v.set_cumulative(false);
  EXPECT_EQ(v.timeline_layout()._content, QSize(40, 12));
}

TEST(TimelineGutter, StaysWithinItsBoundsAndCapsRowNames) {
  struct Case {
    int name, label, viewport, expected;
  };
  const Case cases[] = {
      {200, 300, 150, 72},   // a narrow viewport: the floor whatever the texts
      {200, 300, 1200, 230},  // a wide one: the ceiling
      {60, 300, 1200, 8 + 60 + 8 + 90 + 8},  // a row name counts at most 90 px
      {60, 0, 1200, 76},     // no row name: 8 + name + 8
      {40, 0, 1200, 72},     // never under the floor
      {100, 60, 450, 150},   // a third of the viewport
  };
  for (const Case& c : cases) {
    EXPECT_EQ(gutter_width(c.name, c.label, c.viewport), c.expected) << c.name << " " << c.label << " " << c.viewport;
  }
}

TEST_F(TimelineView, RowNamesPastTheCapWidenTheColumnNoFurther) {
  auto gutter_for = [this](const std::string& name) {
    TimelineWidget& v = view({video("s1", 4.0)}, 1200);
    v.make_resolver = [name] {
      return SurfaceResolver([name](const std::string&) { return std::optional<SurfaceScreens>({name, {1}}); });
    };
    v.refresh();
    return v.timeline_layout()._gutter;
  };
  const int short_name = gutter_for("A");
  const int long_name = gutter_for(std::string(60, 'W'));
  EXPECT_GT(long_name, short_name);
  EXPECT_EQ(gutter_for(std::string(200, 'W')), long_name);
  EXPECT_LE(long_name, TimelineWidget::GUTTER_MAX);
}

TEST(TimelineClipRect, ClipsAndPreWaitsInContentCoordinates) {
  TimelineLayout layout;
  layout._block_x = {0.0, 500.0};
  layout._track_y = {{TRACK_AUDIO, {6, 2}}};
  const CuePtr cue = audio("1", 1.0);
  auto clip = [&](double start, double duration, double lead_in, int row = 0, int depth = 0,
                  std::string_view track = TRACK_AUDIO) {
    Clip c(cue, track, start, duration, lead_in, duration);
    c.row = row;
    c.depth = depth;
    return c;
  };
  struct Case {
    const char* what;
    Clip clip;
    int block;
    QRect rect;
    QRect lead;
  };
  const Case cases[] = {
      {"instant at the block start", clip(0.0, 0.0, 0.0), 0, {-11, 6, 22, 26}, {}},
      {"instant ignores its depth", clip(0.0, 0.0, 0.0, 0, 2), 0, {-11, 6, 22, 26}, {}},
      {"shortest clip", clip(1.0, 0.05, 0.0), 0, {40, 6, 3, 26}, {}},
      {"depth 2 on row 1", clip(0.0, 1.0, 0.0, 1, 2), 0, {0, 35 + 10, 40, 16}, {}},
      {"second block", clip(0.5, 2.0, 0.0), 1, {520, 6, 80, 26}, {}},
      {"pre-wait strip", clip(3.0, 1.0, 2.0), 0, {120, 6, 40, 26}, {40, 6 + 8, 80, 8}},
      {"pre-wait at least 1 px", clip(1.0, 1.0, 0.01), 0, {40, 6, 40, 26}, {39, 14, 1, 8}},
      {"track without a band", clip(1.0, 1.0, 0.0, 0, 0, TRACK_VIDEO), 0, {40, 0, 40, 26}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(layout.clip_rect(c.clip, c.block, 40.0), c.rect) << c.what;
    EXPECT_EQ(layout.lead_rect(c.clip, c.block, 40.0), c.lead) << c.what;
  }
}

TEST_F(TimelineView, ScrollsACueIntoViewWithAMargin) {
  // One block: a 100-s cue, then B from 22.5 s (x 900, 80 px) and C from 35 s (x 1400, 200 px).
  const CuePtr b = wait(2.0, 22.5, true);
  const CuePtr c = wait(5.0, 12.5);
  TimelineWidget& v = view({wait(100.0, 0.0, true), b, c});
  QScrollBar* bar = v.horizontalScrollBar();
  const int vw = v.viewport()->width() - v.timeline_layout()._gutter;
  ASSERT_GT(vw, 300);
  struct Case {
    const char* what;
    int value;
    const CuePtr& cue;
    int expected;
  };
  const Case cases[] = {
      {"comes in from the left", 1000, b, 860},
      {"comes in from the right", 0, c, 1599 - vw + 40},
      {"already in view", 880, b, 880},
  };
  for (const Case& k : cases) {
    v.select_cue("");
    bar->setValue(k.value);
    v.select_cue(k.cue->id);
    EXPECT_EQ(bar->value(), k.expected) << k.what;
    EXPECT_EQ(v.verticalScrollBar()->value(), 0) << k.what;
  }
}

TEST_F(TimelineView, SelectionFromOutsideIsNotEchoed) {
  const CuePtr b = wait(2.0, 22.5);
  TimelinePanel panel(list_of({wait(100.0, 0.0, true), b}));
  panel.view->make_resolver = {};
  panel.view->setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
  panel.resize(700, 330);
  panel.show();
  panel.refresh();
  TimelineWidget& v = *panel.view;
  int hooked = 0;
  panel.on_cue_selected = [&hooked](const std::string&) { ++hooked; };
  QSignalSpy spy(&v, &TimelineWidget::cue_selected);
  v.horizontalScrollBar()->setValue(1500);
  v.select_cue(b->id);
  EXPECT_EQ(v.selected_cue_id(), b->id);
  EXPECT_EQ(v.horizontalScrollBar()->value(), 860);
  // The same id again does nothing at all: the operator's scroll stays.
  v.horizontalScrollBar()->setValue(1500);
  v.select_cue(b->id);
  EXPECT_EQ(v.horizontalScrollBar()->value(), 1500);
  // An id without a clip is kept and scrolls nothing.
  v.select_cue("gone");
  EXPECT_EQ(v.selected_cue_id(), "gone");
  EXPECT_EQ(v.horizontalScrollBar()->value(), 1500);
  EXPECT_EQ(spy.count(), 0);
  EXPECT_EQ(hooked, 0);
}

TEST_F(TimelineView, SignalsReachThePanelHooks) {
  TimelinePanel panel(list_of({wait(1.0)}));
  TimelineWidget& v = *panel.view;
  std::vector<std::string> heard;
  panel.on_cue_selected = [&heard](const std::string& id) { heard.push_back("selected " + id); };
  QObject::connect(&panel, &TimelinePanel::cue_changed, &panel,
                   [&heard](const QString& id) { heard.push_back("changed " + id.toStdString()); });
  panel.on_lire_depuis = [&heard](const std::string& id, double s) {
    heard.push_back("lire " + id + " " + std::to_string(static_cast<int>(s * 10)));
  };
  emit v.cue_selected(QStringLiteral("a"));
  emit v.cue_changed(QStringLiteral("b"));
  emit v.lire_depuis_requested(QStringLiteral("c"), 1.5);
  EXPECT_EQ(heard, (std::vector<std::string>{"selected a", "changed b", "lire c 15"}));
}

TEST_F(TimelineView, AnotherListKeepsZoomAndRulerAndDropsTheSelection) {
  const CuePtr a = wait(1.0);
  TimelineWidget& v = view({a});
  v.px_per_sec = 80.0;
  v.set_cumulative(false);
  v.select_cue(a->id);
  v.set_cuelist(list_of({wait(2.0), wait(3.0), wait(4.0)}));
  EXPECT_EQ(v.selected_cue_id(), "");
  EXPECT_EQ(v.px_per_sec, 80.0);
  EXPECT_FALSE(v.cumulative);
  EXPECT_EQ(v.timeline_layout()._block_x, (std::vector<double>{0.0, 160.0 + 36, 400.0 + 72}));
}

TEST_F(TimelineView, ASurfaceResolverThatFailsLeavesTheTimesRight) {
  TimelineWidget& v = view({video("s1", 4.0, false), video("s1", 2.0)});
  v.make_resolver = []() -> SurfaceResolver { throw std::runtime_error("settings unreadable"); };
  v.refresh();
  const auto& blocks = v.timeline_layout()._blocks;
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].clips[0].dest.key, "surface:s1");
  EXPECT_EQ(blocks[0].duration, 4.0);
  EXPECT_EQ(v.timeline_layout()._block_x, (std::vector<double>{0.0, 160.0}));
}

TEST_F(TimelineView, RowsOfPartlySharedScreensAreMarkedForTheirLabel) {
  // Surface "wide" on screens 1 and 2, surface "right" on screen 2, overlapping.
  TimelineWidget& v = view({video("wide", 4.0), video("right", 4.0)});
  v.make_resolver = [] {
    return SurfaceResolver([](const std::string& id) {
      return std::optional<SurfaceScreens>(id == "wide" ? SurfaceScreens{"Large", {1, 2}}
                                                        : SurfaceScreens{"Jardin", {2}});
    });
  };
  v.refresh();
  const auto& clips = v.timeline_layout()._blocks.at(0).clips;
  ASSERT_EQ(clips.size(), 2u);
  EXPECT_NE(clips[0].row, clips[1].row);
  EXPECT_FALSE(clips[0].conflict);
  EXPECT_FALSE(clips[1].conflict);
  const auto& shared = v.timeline_layout()._shared_screens;
  ASSERT_EQ(shared.size(), 2u);
  EXPECT_EQ(shared.at({TRACK_VIDEO, clips[0].row}), std::vector<int>{2});
  EXPECT_EQ(shared.at({TRACK_VIDEO, clips[1].row}), std::vector<int>{2});
}

}  // namespace
}  // namespace tvx::ui
