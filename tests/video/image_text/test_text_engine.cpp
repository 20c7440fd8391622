// The text engine on real software windows, offscreen: the replacement rule (same
// surface, same screen, other screens), a cue played again, one callback per play
// whatever the threads' order, Stop All, refresh and the preview-only rule.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/default_engines.h"
#include "audio/backends/backend_offline.h"
#include "core/models/cuelist.h"
#include "playback/playback_engine.h"
#include "support/log_capture.h"
#include "text_fixture.h"
#include "video/image_text/text_engine.h"

namespace tvx {
namespace {

using test::tick;
using test::wait_for;

class FakeMonitor final : public PreviewMonitor {
 public:
  bool is_visible() const override { return visible; }
  std::optional<PreviewSource> current_source() const override { return source; }
  // The video engine's side of the monitor, which the text engine never asks.
  void notify_player_started() override {}
  void notify_player_stopped() override {}
  bool shows_source() const override { return false; }
  bool visible = false;
  std::optional<PreviewSource> source;
};

class TextEngineTest : public ::testing::Test {
 protected:
  TextEngineTest() {
    windows.add_surface("s0", 0);
    windows.add_surface("s0b", 0);
    windows.add_surface("s1", 1);
    windows.add_surface("broken", 1);
    windows.add_surface("s2", 2);
  }

  TextEngine::Services services() {
    TextEngine::Services s;
    s.call_in_main = test::gui_call_in_main();
    s.open_window = windows.opener();
    s.screen_of = [this](const Cue& c) -> std::optional<int> {
      const auto* text = dynamic_cast<const TextCue*>(&c);
      if (text && text->surface_id == "broken") throw std::runtime_error("surface illisible");
      return windows.place_of(c).screen;
    };
    return s;
  }
  FinishCallback counting(const std::string& id) {
    return [this, id](const CuePtr& c) {
      EXPECT_EQ(c->id, id);
      ++finishes[id];
    };
  }
  void play(TextEngine& engine, const std::shared_ptr<TextCue>& cue) {
    engine.play(cue, cue->snapshot(), counting(cue->id), {});
  }

  void TearDown() override { EXPECT_TRUE(windows.all_gone()); }

  test::TextWindows windows;
  std::map<std::string, int> finishes;
};

// B started beside A: A leaves the registry at once when it shares B's surface or
// screen and fades out over its own fade-out while B fades in; otherwise both stay.
TEST_F(TextEngineTest, ReplacementRule) {
  struct Case {
    std::string a_surface, b_surface;
    bool replaced;
  };
  const std::vector<Case> cases{
      {"s0", "s0", true},          // same surface
      {"s0", "s0b", true},         // another surface of the same screen
      {"s0", "s1", false},         // another screen
      {"", "", true},              // two texts without a surface share one
      {"unknown", "s0", true},     // an unconfigured surface counts as screen 0
      {"s0", "unknown", true},
      {"broken", "s1", false},     // a screen that cannot be resolved is another screen
      {"s1", "broken", false},     // the new one's: surfaces alone are compared
      {"broken", "broken", true},
  };
  for (const Case& c : cases) {
    finishes.clear();
    TextEngine engine(services());
    auto a = test::text_cue("a", c.a_surface);
    a->fade_out = 0.5;
    auto b = test::text_cue("b", c.b_surface);
    play(engine, a);
    auto player_a = engine.player("a");
    ASSERT_TRUE(player_a);
    tick(*player_a, 30);
    play(engine, b);
    const std::string label = c.a_surface + " / " + c.b_surface;
    const std::vector<std::string> expected =
        c.replaced ? std::vector<std::string>{"b"} : std::vector<std::string>{"a", "b"};
    EXPECT_EQ(engine.player_ids(), expected) << label;
    EXPECT_EQ(engine.player("b")->fade_steps(), 30) << label;
    if (c.replaced) {
      EXPECT_EQ(player_a->fade_steps(), 15) << label;
      EXPECT_EQ(a->status.load(), CueStatus::PLAYING) << label;
      tick(*player_a, 15);
      EXPECT_EQ(a->status.load(), CueStatus::DONE) << label;
      EXPECT_EQ(finishes["a"], 1) << label;
      // Already fading out, out of the registry: a stop does nothing more.
      engine.stop("a", false);
    } else {
      EXPECT_FALSE(player_a->fade_steps()) << label;
      EXPECT_EQ(finishes["a"], 0) << label;
    }
    engine.stop_all();
    EXPECT_EQ(finishes["a"], 1) << label;
    EXPECT_EQ(finishes["b"], 1) << label;
  }
}

// Every text replaced, not only the first; texts of other screens stay.
TEST_F(TextEngineTest, EveryMatchingTextIsReplaced) {
  TextEngine engine(services());
  play(engine, test::text_cue("a", "s0"));
  play(engine, test::text_cue("b", "s1"));
  play(engine, test::text_cue("c", "s2"));
  EXPECT_EQ(engine.player_ids(), (std::vector<std::string>{"a", "b", "c"}));
  // The output of s1 moved to screen 0 meanwhile: its text is on the new one's screen too.
  windows.places["s1"].screen = 0;
  play(engine, test::text_cue("d", "s0"));
  EXPECT_EQ(engine.player_ids(), (std::vector<std::string>{"c", "d"}));
  engine.stop_all();
}

// Played again while shown: the old one closes at once, the new one fades in afresh
// and stays registered; each play calls back once. From a worker, the old end comes
// after the new player is registered: its wrapper keeps the new one and says so.
TEST_F(TextEngineTest, SameCueAgainClosesTheOldAtOnce) {
  auto cue = test::text_cue("t");
  {
    TextEngine engine(services());
    play(engine, cue);
    auto first = engine.player("t");
    play(engine, cue);
    EXPECT_EQ(finishes["t"], 1);
    EXPECT_NE(engine.player("t"), first);
    EXPECT_EQ(engine.player("t")->fade_steps(), 30);
    EXPECT_EQ(cue->status.load(), CueStatus::PLAYING);
    engine.stop_all();
    EXPECT_EQ(finishes["t"], 2);
  }
  finishes.clear();
  LogCapture log;
  TextEngine engine(services());
  std::thread([&] {
    play(engine, cue);
    play(engine, cue);
  }).join();
  EXPECT_TRUE(wait_for([&] { return finishes["t"] == 1 && windows.made.size() >= 4; }));
  EXPECT_EQ(engine.player_ids(), std::vector<std::string>{"t"});
  EXPECT_EQ(cue->status.load(), CueStatus::PLAYING);
  EXPECT_NE(log.text().find("[TextEngine] fin d'un lecteur remplacé pour la cue t : le lecteur en cours est conservé"),
            std::string::npos);
  engine.stop("t", true);
  EXPECT_EQ(finishes["t"], 2);
}

// One callback per play whichever thread plays and whichever stops, in either order.
TEST_F(TextEngineTest, OneCallbackPerPlayFromEitherThreadOrder) {
  enum class Order { play_worker_stop_gui, play_gui_stop_worker, both_worker, stop_before_setup };
  for (Order order : {Order::play_worker_stop_gui, Order::play_gui_stop_worker, Order::both_worker,
                      Order::stop_before_setup}) {
    finishes.clear();
    TextEngine engine(services());
    auto cue = test::text_cue("t");
    cue->fade_out = 0.0;
    const auto on_worker = [](const std::function<void()>& fn) { std::thread(fn).join(); };
    switch (order) {
      case Order::play_worker_stop_gui:
        on_worker([&] { play(engine, cue); });
        ASSERT_TRUE(wait_for([&] { return cue->status.load() == CueStatus::PLAYING; }));
        engine.stop("t", 0.0);
        break;
      case Order::play_gui_stop_worker:
        play(engine, cue);
        on_worker([&] { engine.stop("t", 0.0); });
        break;
      case Order::both_worker:
        on_worker([&] {
          play(engine, cue);
          engine.stop("t", 0.0);
        });
        break;
      case Order::stop_before_setup:
        on_worker([&] { play(engine, cue); });
        engine.stop_all();
        break;
    }
    EXPECT_TRUE(wait_for([&] { return finishes["t"] == 1; })) << static_cast<int>(order);
    QCoreApplication::processEvents();  // what is still queued runs: none may call back again
    EXPECT_EQ(finishes["t"], 1) << static_cast<int>(order);
    EXPECT_EQ(cue->status.load(), CueStatus::DONE) << static_cast<int>(order);
    EXPECT_TRUE(engine.player_ids().empty());
  }
}

// Stop All empties the registry before it returns and closes every text without a fade.
TEST_F(TextEngineTest, StopAllClosesEveryTextAtOnce) {
  TextEngine engine(services());
  auto a = test::text_cue("a", "s0");
  auto b = test::text_cue("b", "s1");
  play(engine, a);
  play(engine, b);
  engine.stop_all();
  EXPECT_TRUE(engine.player_ids().empty());
  EXPECT_EQ(finishes["a"], 1);
  EXPECT_EQ(finishes["b"], 1);
  EXPECT_EQ(a->status.load(), CueStatus::DONE);
  EXPECT_EQ(b->status.load(), CueStatus::DONE);
}

TEST_F(TextEngineTest, RefreshAndStopOfUnknownCuesDoNothing) {
  TextEngine engine(services());
  auto cue = test::text_cue("t");
  engine.refresh(cue);
  engine.stop("t", true);
  play(engine, cue);
  const QImage before = windows.window(0)->current_image();
  cue->text = "modifié";
  engine.refresh(cue);
  EXPECT_NE(windows.window(0)->current_image(), before);
  engine.stop_all();
}

// A monitor visible and watching a source makes new texts preview-only; hidden, or
// without a source, it does not.
TEST_F(TextEngineTest, PreviewOnlyFollowsTheMonitor) {
  TextEngine engine(services());
  auto monitor = std::make_shared<FakeMonitor>();
  struct Case {
    bool visible;
    std::optional<PreviewSource> source;
    bool preview_only;
  };
  const std::vector<Case> cases{
      {true, PreviewSource{"surface", "s0"}, true},
      {false, PreviewSource{"output", "o1"}, false},
      {true, std::nullopt, false},
  };
  engine.set_preview_monitor(monitor);
  for (const Case& c : cases) {
    monitor->visible = c.visible;
    monitor->source = c.source;
    play(engine, test::text_cue("t"));
    EXPECT_EQ(windows.preview_only.back(), c.preview_only);
  }
  engine.stop_all();
}

TEST_F(TextEngineTest, OtherCuesEndInError) {
  TextEngine engine(services());
  auto image = std::make_shared<ImageCue>();
  image->id = "i";
  engine.play(image, image->snapshot(), counting("i"), {});
  EXPECT_EQ(image->status.load(), CueStatus::ERROR);
  EXPECT_EQ(finishes["i"], 1);
  EXPECT_TRUE(engine.player_ids().empty());
}

// GO through the playback engine with the program's engines: each GO puts the next line
// up on a window of the program's factory and fades the line before it out; Stop All
// takes the last one down.
TEST(TextGo, EachGoReplacesTheLineShown) {
  auto list = std::make_shared<CueList>();
  std::vector<std::shared_ptr<TextCue>> lines;
  for (const char* id : {"l1", "l2"}) {
    auto cue = test::text_cue(id, "unknown");  // no such surface: the first screen
    cue->fade_in = 0.1;
    cue->fade_out = 0.1;
    list->add_cue(cue);
    lines.push_back(cue);
  }
  EngineSet engines = make_default_engines(std::make_shared<OfflineAudioBackend>());
  ASSERT_NE(engines.text, nullptr);
  PlaybackEngine playback(list, engines);
  playback.go();
  ASSERT_TRUE(wait_for([&] { return lines[0]->status.load() == CueStatus::PLAYING; }));
  playback.go();
  ASSERT_TRUE(wait_for([&] {
    return lines[1]->status.load() == CueStatus::PLAYING && lines[0]->status.load() == CueStatus::DONE;
  }));
  EXPECT_EQ(engines.text->player_ids(), std::vector<std::string>{"l2"});
  playback.stop_all();
  ASSERT_TRUE(wait_for([&] { return lines[1]->status.load() == CueStatus::DONE; }));
  EXPECT_TRUE(engines.text->player_ids().empty());
  playback.shutdown();
  engines.audio->shutdown();
}

}  // namespace
}  // namespace tvx
