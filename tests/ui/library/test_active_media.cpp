// The active-media panel and its rows, ticked by hand: which cues get rows, their
// order, text, countdown, bar, buttons and tint, and that rows follow the live cue.
#include <set>

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "i18n/i18n.h"
#include "core/models/enum_values.h"
#include "support/cue_shapes.h"
#include "support/playback_fixture.h"
#include "ui/library/active_media.h"
#include "ui/toolkit/cue_colours.h"
#include "ui/toolkit/palette.h"

namespace tvx::ui {
namespace {

CuePtr media(CueType kind, const std::string& id, CueStatus status = CueStatus::PLAYING) {
  CuePtr cue = create_cue(kind);
  cue->id = id;
  cue->status = status;
  return cue;
}

struct Panel {
  Panel() : widget([this]() -> const CueListMap* { return &cuelists; }) {
    cuelists.set("main", std::make_shared<CueList>());
    cuelists.set("other", std::make_shared<CueList>());
    widget.timer()->stop();  // ticked by hand
  }
  CueVector& cues(const std::string& list = "main") { return (*cuelists.find(list))->cues; }
  std::vector<std::string> ids() const {
    std::vector<std::string> out;
    for (ActiveMediaItem* row : widget.rows()) out.push_back(row->cue_id());
    return out;
  }
  ActiveMediaItem& row(std::size_t i) const { return *widget.rows().at(i); }
  CueListMap cuelists;
  ActiveMediaWidget widget;
};

TEST(ActiveMedia, EightKindsByThreeStatusesAsOneTable) {
  Panel p;
  const std::set<CueType> shown_kinds{CueType::AUDIO,  CueType::VIDEO,    CueType::STREAM,   CueType::IMAGE,
                                      CueType::FADE,   CueType::IN_VIDEO, CueType::IN_AUDIO, CueType::TEXT};
  const std::set<CueStatus> shown_statuses{CueStatus::PLAYING, CueStatus::PAUSED, CueStatus::LOADING};
  std::vector<std::string> expected;
  int n = 0;
  for (std::string_view kind_text : EnumValues<CueType>::values) {
    const CueType kind = from_value<CueType>(kind_text);
    for (std::string_view status_text : EnumValues<CueStatus>::values) {
      const CueStatus status = from_value<CueStatus>(status_text);
      const std::string id = "c" + std::to_string(n++);
      // Every other cue inside a playing group: members count, the group never does.
      if (n % 2) {
        p.cues().push_back(media(kind, id, status));
      } else {
        auto group = testing::group("g" + id, {media(kind, id, status)});
        group->status = CueStatus::PLAYING;
        p.cues("other").push_back(group);
      }
      if (shown_kinds.contains(kind) && shown_statuses.contains(status)) expected.push_back(id);
    }
  }
  p.widget._refresh();
  ASSERT_EQ(expected.size(), 24u);
  std::vector<std::string> got = p.ids();
  std::sort(got.begin(), got.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(got, expected);
  EXPECT_FALSE(p.widget.empty_label()->isVisibleTo(&p.widget));
}

TEST(ActiveMedia, NewRowsAtTheBottomAndEndedOnesRemoved) {
  Panel p;
  p.widget._refresh();
  EXPECT_TRUE(p.widget.empty_label()->isVisibleTo(&p.widget));
  p.cues("other").push_back(media(CueType::AUDIO, "late-list"));
  p.cues("main").push_back(media(CueType::VIDEO, "early-list"));
  p.widget._refresh();
  EXPECT_EQ(p.ids(), (std::vector<std::string>{"early-list", "late-list"}));  // lists in map order
  p.cues("main").push_back(media(CueType::AUDIO, "started-later"));
  p.cues("main")[0]->status = CueStatus::DONE;
  p.widget._refresh();
  EXPECT_EQ(p.ids(), (std::vector<std::string>{"late-list", "started-later"}));
  p.cuelists.erase("other");
  p.widget._refresh();
  EXPECT_EQ(p.ids(), std::vector<std::string>{"started-later"});
}

TEST(ActiveMedia, RowTextCountdownBarAndButtons) {
  Panel p;
  CuePtr audio = media(CueType::AUDIO, "a");
  audio->number = "12";
  CuePtr video = media(CueType::VIDEO, "v", CueStatus::LOADING);
  video->number = "_auto_3";
  video->name = "Fond";
  video->pre_wait = 5.0;
  video->_pre_wait_active = true;
  video->_play_progress = 0.4;
  CuePtr stream = media(CueType::STREAM, "s", CueStatus::PAUSED);
  CuePtr text = media(CueType::TEXT, "t");
  p.cues() = {audio, video, stream, text};
  p.widget._refresh();
  p.widget.show();
  // Each number and name isolated from the rest of the line.
  EXPECT_EQ(p.row(0)._lbl->text(),
            QStringLiteral("AUD AUDIO  [") + i18n::isolated("12") + QStringLiteral("] ") + i18n::isolated("Audio"));
  EXPECT_EQ(p.row(1)._lbl->text(), QStringLiteral("VID VIDEO  ") + i18n::isolated("Fond") + QStringLiteral("  \u23F3 3.0s"));
  video->_play_progress = 1.0;
  p.widget._refresh();
  EXPECT_TRUE(p.row(1)._lbl->text().endsWith(QStringLiteral("\u23F3 0.0s")));
  EXPECT_EQ(p.row(2)._lbl->text(),
            QString::fromUtf8(stream->icon().data()) + QStringLiteral(" Strea  ") + i18n::isolated("Flux"));  // an unnamed cue: its kind
  EXPECT_EQ(p.row(2)._pause_btn->text(), QStringLiteral("\u25B6"));
  EXPECT_EQ(p.row(0)._pause_btn->text(), QStringLiteral("\u23F8"));
  EXPECT_EQ(p.row(0)._prog->size(), QSize(60, 6));
  EXPECT_TRUE(p.row(0)._pause_btn->isVisible());
  EXPECT_FALSE(p.row(3)._pause_btn->isVisible());
  EXPECT_TRUE(p.row(3)._stop_btn->isVisible());
  // Audio at 0: inner stops 0.000 and 0.001 in the kind's colour, then the empty one.
  EXPECT_TRUE(p.row(0)._prog->styleSheet().contains(
      QStringLiteral("stop:0.000 %1,stop:0.001 %2").arg(QString::fromUtf8(c("green_bright").data()),
                                                        QString::fromUtf8(c("bg_border2").data()))));
  // Tint from the kind's entry, text in a readable colour; a stream has neither.
  const CueTypeData& entry = *find_cue_type("Audio");
  EXPECT_EQ(p.row(0).styleSheet(),
            QStringLiteral("QWidget { background-color: rgba(%1,%2,%3,%4); border-left: 2px solid rgba(%1,%2,%3,80); "
                           "border-radius: 3px; }")
                .arg(entry.tint.red)
                .arg(entry.tint.green)
                .arg(entry.tint.blue)
                .arg(2 * entry.tint.alpha));
  EXPECT_EQ(p.row(0)._lbl->styleSheet(),
            QStringLiteral("font-size: 12px; color: %1;").arg(QString::fromStdString(texte_lisible(entry.colour))));
  EXPECT_TRUE(p.row(2).styleSheet().isEmpty());
}

TEST(ActiveMedia, StopAndPauseReachCuesOfAnyList) {
  Panel p;
  p.cues("other").push_back(media(CueType::AUDIO, "elsewhere"));
  std::vector<std::string> stops, pauses;
  p.widget._stop_callback = [&](const std::string& id) { stops.push_back(id); };
  p.widget._pause_callback = [&](const std::string& id) {
    pauses.push_back(id);
    p.cues("other")[0]->status = CueStatus::PAUSED;  // the owner pauses it
  };
  p.widget._refresh();
  p.row(0)._pause_btn->click();
  EXPECT_EQ(pauses, std::vector<std::string>{"elsewhere"});
  EXPECT_EQ(p.row(0)._pause_btn->text(), QStringLiteral("\u25B6"));  // refreshed right after
  p.row(0)._stop_btn->click();
  EXPECT_EQ(stops, std::vector<std::string>{"elsewhere"});
}

// The row used to keep the cue object it was made with: after an undo (which puts new
// objects under the same ids) its bar froze, and the old object could be freed.
TEST(ActiveMedia, RowFollowsTheCueAfterUndo) {
  Panel p;
  p.cues().push_back(media(CueType::AUDIO, "a"));
  p.widget._refresh();
  CuePtr restored = media(CueType::AUDIO, "a");
  restored->name = "Restaurée";
  restored->_play_progress = 0.5;
  p.cues()[0] = restored;  // the old object is freed here
  p.widget._refresh();
  ASSERT_EQ(p.ids(), std::vector<std::string>{"a"});
  EXPECT_EQ(p.row(0)._lbl->text(), QStringLiteral("AUD AUDIO  ") + i18n::isolated("Restaurée"));
  EXPECT_TRUE(p.row(0)._prog->styleSheet().contains(QStringLiteral("stop:0.500")));
}

// Every tick used to set three style sheets per row, each re-polishing the row.
TEST(ActiveMedia, TickSetsStyleSheetsOnlyOnChange) {
  Panel p;
  CuePtr audio = media(CueType::AUDIO, "a");
  p.cues().push_back(audio);
  p.widget._refresh();
  const int after_first = p.row(0).style_sets();
  p.widget._refresh();
  p.widget._refresh();
  EXPECT_EQ(p.row(0).style_sets(), after_first);
  audio->_play_progress = 0.25;
  p.widget._refresh();
  EXPECT_EQ(p.row(0).style_sets(), after_first + 1);  // the bar only
}

// A fade holds its final state for as long as its target runs, but its work is done
// when its ramp ends: the panel lists it while it moves something, then only its target.
// The playback tests' engine on its fake players, here outside a fixture (the suite's
// other tests need none).
struct EngineShow : tvx::testing::PlaybackTest {
  void TestBody() override {}
  ~EngineShow() override { TearDown(); }
  using PlaybackTest::engine;
  using PlaybackTest::lists;
  using PlaybackTest::start;
};

TEST(ActiveMedia, AFadeLeavesWhenItEnds) {
  EngineShow show;
  auto& engine = show.engine;
  const auto is = [](const CuePtr& cue, CueStatus status) { return cue->status.load() == status; };
  auto target = tvx::testing::audio_cue("t");
  auto fade = std::make_shared<FadeCue>();
  fade->id = "f";
  fade->target_cue_id = "t";
  fade->fade_duration = 20.0;  // one second at the test clock's speed
  fade->target_master = -20.0;
  show.start({target, fade});
  ActiveMediaWidget widget([&show]() -> const CueListMap* { return &show.lists; });
  widget.timer()->stop();  // ticked by hand
  const auto shown = [&] {
    widget._refresh();
    std::vector<std::string> ids;
    for (ActiveMediaItem* row : widget.rows()) ids.push_back(row->cue_id());
    return ids;
  };
  engine->go();
  ASSERT_TRUE(tvx::testing::pump_until([&] { return is(target, CueStatus::PLAYING); }));
  engine->go();
  ASSERT_TRUE(tvx::testing::pump_until([&] { return fade->_play_progress.load() > 0.0; }));
  ASSERT_LT(fade->_play_progress.load(), 1.0);
  EXPECT_EQ(shown(), (std::vector<std::string>{"t", "f"}));
  ASSERT_TRUE(tvx::testing::pump_until([&] { return fade->_play_progress.load() >= 1.0; }));
  tvx::testing::pump_for(0.2);  // the hold has begun: its refreshes run
  EXPECT_TRUE(is(fade, CueStatus::PLAYING));  // still holding the target's level
  EXPECT_EQ(shown(), std::vector<std::string>{"t"});
  // Run again, it is listed from its start, not from where its last ramp ended.
  engine->go_cue(fade);
  ASSERT_TRUE(tvx::testing::pump_until([&] { return fade->_play_progress.load() < 1.0; }));
  EXPECT_EQ(shown(), (std::vector<std::string>{"t", "f"}));
}

}  // namespace
}  // namespace tvx::ui
