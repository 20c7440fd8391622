// Shutdown: the engines are released, the threads are joined within a bounded wait,
// and nothing a late thread does touches freed objects.
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <stop_token>

#include "playback/run_control.h"
#include "support/log_capture.h"
#include "support/playback_fixture.h"

namespace tvx::testing {
namespace {

using PlaybackLifetime = PlaybackTest;

TEST_F(PlaybackLifetime, ShutdownReleasesEnginesAndLeavesStatuses) {
  auto a = audio_cue("a");
  auto w = make<WaitCue>("w");
  w->wait_duration = 100.0;
  start({a, w});
  engine->go();
  engine->go();
  ASSERT_TRUE(pump_until([&] { return is(a, CueStatus::PLAYING) && is(w, CueStatus::PLAYING); }));
  const auto before = std::chrono::steady_clock::now();
  engine->shutdown();
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(1));
  EXPECT_EQ(audio->count("shutdown"), 1u);
  EXPECT_EQ(video->count("shutdown"), 1u);
  EXPECT_EQ(image->count("shutdown"), 1u);  // its decoding threads and prepared pictures
  EXPECT_EQ(midi->count("close_all"), 1u);
  EXPECT_EQ(osc->count("close_all"), 1u);
  EXPECT_EQ(http->calls().size(), 0u);
  EXPECT_TRUE(is(w, CueStatus::PLAYING));  // no status changes
  engine->go_cue(a);  // after shutdown: nothing starts
  engine->shutdown();  // twice: nothing more
  EXPECT_EQ(audio->count("play", "a"), 1u);
}

// A worker stuck in a device send does not hold shutdown past its bound; when the
// send returns, the worker ends without touching the engine, its cues or its owner's
// callback.
TEST_F(PlaybackLifetime, ShutdownWaitIsBoundedAndAStragglerIsHarmless) {
  auto m = make<MidiCue>("m");
  m->auto_follow = true;
  auto next = audio_cue("next");
  PlaybackTiming timing = fast_timing(clock);
  timing.shutdown_timeout = 0.2;
  list->cues = {m, next};
  lists.set("main", list);
  make_engine(engine_set(), timing);
  midi->hold = true;
  engine->go();
  ASSERT_TRUE(pump_until([&] { return midi->sending.load(); }));
  LogCapture log;
  const auto before = std::chrono::steady_clock::now();
  engine.reset();  // the destructor shuts down
  const auto took = std::chrono::steady_clock::now() - before;
  EXPECT_GE(took, std::chrono::milliseconds(150));
  EXPECT_LT(took, std::chrono::seconds(2));
  EXPECT_NE(log.text().find("[Playback] arrêt : 1 fil(s)"), std::string::npos);
  const int seen = notifications.load();
  midi->hold = false;
  ASSERT_TRUE(pump_until([&] { return !midi->sending.load(); }));
  pump_for(0.1);
  EXPECT_FALSE(played(audio, "next"));
  EXPECT_EQ(notifications.load(), seen);
}

// Several observers: each is called until its handle goes, one may drop its own handle
// from inside its call, and a handle may outlive the engine.
TEST_F(PlaybackLifetime, StateObserversLastAsLongAsTheirHandles) {
  auto a = audio_cue("a");
  auto b = audio_cue("b");
  start({a, b});
  std::atomic<int> second{0};
  std::atomic<int> once{0};
  Subscription second_handle = engine->add_state_observer([&] { ++second; });
  Subscription once_handle;
  once_handle = engine->add_state_observer([&] {
    ++once;
    once_handle.reset();
  });
  engine->go();
  ASSERT_TRUE(pump_until([&] { return played(audio, "a") && notifications.load() > 0 && second.load() > 0; }));
  second_handle.reset();
  const int second_seen = second.load();
  const int first_seen = notifications.load();
  engine->go();
  ASSERT_TRUE(pump_until([&] { return played(audio, "b") && notifications.load() > first_seen; }));
  pump_for(0.05);
  EXPECT_EQ(second.load(), second_seen);
  EXPECT_EQ(once.load(), 1);

  std::atomic<int> late{0};
  Subscription outliving = engine->add_state_observer([&] { ++late; });
  engine.reset();
  pump_for(0.05);
  const int late_seen = late.load();
  outliving.reset();  // the engine is gone: unregistering is harmless
  EXPECT_EQ(late.load(), late_seen);
}

// An engine thread sleeping out a long pace ends as soon as its run does, whichever
// way: with a wait slice of an hour, only a wake-up lets it see that in time.
TEST(RunControlSleep, EndsAtOnceWhenTheRunEnds) {
  struct Case {
    const char* name;
    std::function<void(RunControl&, std::stop_source&)> end_run;
  };
  const Case cases[] = {
      {"stop", [](RunControl&, std::stop_source& stop) { stop.request_stop(); }},
      {"new run", [](RunControl& runs, std::stop_source&) { runs.new_generation(false); }},
      {"cancel", [](RunControl& runs, std::stop_source&) { runs.cancel_runs("g"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlaybackTiming timing;
    timing.wait_slice = 3600.0;
    RunControl runs(timing);
    std::stop_source stop;
    RunCtx ctx = runs.current_ctx(Origin{});
    ctx.stop = stop.get_token();
    ctx = runs.cancellable_ctx("g", ctx);
    std::promise<void> asleep;
    auto result = std::async(std::launch::async, [&] {
      asleep.set_value();
      return runs.sleep(7200.0, ctx);
    });
    asleep.get_future().wait();
    c.end_run(runs, stop);
    ASSERT_EQ(result.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    EXPECT_FALSE(result.get());
  }
}

}  // namespace
}  // namespace tvx::testing
