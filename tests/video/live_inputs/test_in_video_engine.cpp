// The live video input engine over generated cameras: its registry across replays and
// stops, and the live changes it forwards (sound levels, an input's offset, geometry).
#include "video/live_inputs/in_video_engine.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include <atomic>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "audio/players/live_audio_player.h"
#include "core/models/cuelist.h"
#include "playback/dispatcher.h"
#include "playback/playback_engine.h"
#include "generated_capture.h"
#include "support/log_capture.h"
#include "support/playback_fixture.h"
#include "video/player/plain_output_window.h"

namespace tvx {
namespace {

using testing::FakeSoundInputs;
using testing::GeneratedCaptureBackend;

// Runs the live video engine over generated cameras, with its hand-overs to the GUI thread under
// the test's control. The fixture collects each hand-over in a queue; play() starts a cue, and
// drain() then runs the waiting set-ups, changes and stops in order. A test can therefore look at
// a player before and after its set-up. End callbacks collect in a list of cue ids. The last test
// replaces the queue with the process's dispatcher and starts its cue through a PlaybackEngine.
const CaptureDeviceInfo STAGE{QByteArray("usb-stage"), "Stage Cam"};
const CaptureDeviceInfo HALL{QByteArray("usb-hall"), "Hall Cam"};

class FakeClock final : public MonotonicClock {
 public:
  double now() const override { return ms.load() / 1000.0; }
  std::atomic<int> ms{0};
};

class InVideoEngineTest : public ::testing::Test {
 public:
  void SetUp() override {
    for (const auto& [id, device] : {std::pair{"in-stage", STAGE}, std::pair{"in-hall", HALL}}) {
      VideoInputDef def;
      // The map key and the definition's id have to match, because input_def looks an input up by
      // key.
      def.id = id;
      def.name = id;
      def.device_id = capture_id_text(device.id);
      def.audio_device = "";  // pictures only
      defs[id] = def;
    }
    InVideoEngine::Services services;
    // Queued like a GO worker's hand-over; drain() is the GUI thread's event loop.
    services.player.windows.call_in_main = [this](std::function<void()> fn) { queue.push_back(std::move(fn)); };
    // Opens a real output window, so the tests can read the picture it shows, and passes on the
    // engine's close callback.
    services.player.windows.open_window = [](const Cue&, bool preview_only, std::function<void()> on_close) {
      OutputWindowArgs args;
      args.preview_only = preview_only;
      args.on_close = std::move(on_close);
      return make_window_ptr<PlainOutputWindow>(args);
    };
    services.player.capture = cameras;
    services.player.inputs = std::make_shared<FakeSoundInputs>();
    // Hands out a pointer into the map, whose nodes do not move when others are added. An edit
    // made to an entry before the set-up runs is therefore seen by it. An unknown id gives null,
    // which makes the set-up fail.
    services.player.input_def = [this](const std::string& id) -> const VideoInputDef* {
      auto it = defs.find(id);
      return it == defs.end() ? nullptr : &it->second;
    };
    services.player.audio = std::make_shared<AudioServices>();
    services.player.clock = clock;
    engine = std::make_shared<InVideoEngine>(std::move(services));
  }

  // The stops queue work that captures the fixture, so the queue is run while the members are
  // still there.
  void TearDown() override {
    engine->stop_all();
    drain();
  }

  // Returns with the set-up still queued: the player is registered, but it has no camera until
  // drain() has run.
  std::shared_ptr<InVideoCue> play(const std::string& cue_id, const std::string& input_id) {
    auto cue = std::make_shared<InVideoCue>();
    cue->id = cue_id;
    cue->input_id = input_id;
    engine->play(cue, cue->snapshot(), [this](const CuePtr& c) { finished.push_back(c->id); });
    return cue;
  }

  void drain() {
    while (!queue.empty()) {
      // Taken off the queue before it runs, because a call may queue more work; the loop also runs
      // what was added that way.
      auto fn = std::move(queue.front());
      queue.pop_front();
      fn();
    }
    // Deferred deletions are sent by type because processEvents alone does not deliver them
    // outside a running event loop. The rounds repeat because a deletion can post further events.
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QCoreApplication::processEvents();
    }
  }

  std::map<std::string, VideoInputDef> defs;
  std::shared_ptr<GeneratedCaptureBackend> cameras =
      std::make_shared<GeneratedCaptureBackend>(std::vector<CaptureDeviceInfo>{STAGE, HALL});
  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
  std::deque<std::function<void()>> queue;
  std::vector<std::string> finished;
  // Declared last so that it goes first, before the queue, definitions and callback list its
  // services refer to.
  std::shared_ptr<InVideoEngine> engine;
};

TEST_F(InVideoEngineTest, AnInputsOffsetReachesEveryPlayerOfThatInputOnly) {
  play("a", "in-stage");
  play("b", "in-stage");
  play("c", "in-hall");
  drain();
  // Neither this id nor the one below matches an input in use, so no player may get a timer.
  engine->apply_av_offset_for_input("in-nobody", 300);
  engine->apply_av_offset_for_input("In-Stage", 300);  // ids compare exactly
  EXPECT_EQ(engine->player("a")->_audio_delay(), 0.0) << "handed to the GUI thread, not applied on the caller's";
  drain();
  for (const char* id : {"a", "b", "c"}) EXPECT_EQ(engine->player(id)->_sync_timer(), nullptr) << id;

  engine->apply_av_offset_for_input("in-stage", -200);
  drain();
  for (const char* id : {"a", "b"}) {
    SCOPED_TRACE(id);
    auto p = engine->player(id);
    EXPECT_DOUBLE_EQ(p->_video_delay(), 0.2);
    ASSERT_NE(p->_own_sink(), nullptr) << "the camera now feeds the player";
    ASSERT_NE(p->_sync_timer(), nullptr);
  }
  // The player on the other camera must be untouched: no delay, no own sink and no timer.
  auto c = engine->player("c");
  EXPECT_DOUBLE_EQ(c->_video_delay(), 0.0);
  EXPECT_EQ(c->_own_sink(), nullptr);
  EXPECT_EQ(c->_sync_timer(), nullptr);

  // The camera's next picture waits its 200 ms on the injected clock.
  auto a = engine->player("a");
  // Set-ups run in the order of the play() calls, so the first camera opened belongs to cue a.
  auto* camera = cameras->opened[0].get();
  ASSERT_EQ(camera->video_sink(), a->_own_sink());
  // Arrives at 0 ms on the injected clock, so it is due at exactly 200: the flush at 199 must keep
  // it and the one at 200 must show it.
  camera->push_frame(Qt::green);
  EXPECT_TRUE(a->window()->current_image().isNull());
  clock->ms = 199;
  a->_flush_delays();
  EXPECT_TRUE(a->window()->current_image().isNull());
  clock->ms = 200;
  a->_flush_delays();
  ASSERT_FALSE(a->window()->current_image().isNull());
  EXPECT_EQ(a->window()->current_image().pixelColor(0, 0), QColor(Qt::green));
}

TEST_F(InVideoEngineTest, AChangeBeforeTheSetUpKeepsOneTimerAndTheSetUpAttachesTheSink) {
  // Set before play() so that the set-up reads the same offset the live change applies below; both
  // then ask for a timer.
  defs["in-stage"].av_offset_ms = -200;
  play("a", "in-stage");
  auto p = engine->player("a");
  ASSERT_NE(p, nullptr);
  p->apply_av_offset(-200);  // the preferences, on the GUI thread, while the set-up waits
  const QTimer* timer = p->_sync_timer();
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(p->_own_sink(), nullptr) << "no camera yet";
  drain();
  // The set-up has to keep the timer made by the earlier change. The sink is new, since there was
  // no camera to attach it to until now.
  EXPECT_EQ(p->_sync_timer(), timer);
  ASSERT_NE(p->_own_sink(), nullptr);
  EXPECT_EQ(cameras->opened[0]->video_sink(), p->_own_sink());
}

TEST_F(InVideoEngineTest, ReplaysAndStopsCallBackOncePerPlay) {
  LogCapture log;
  play("a", "in-stage");
  play("a", "in-stage");  // from a worker: the first player's end is queued before the second's set-up
  play("b", "in-hall");
  play("c", "in-missing");  // fails its set-up
  drain();
  // The first a ends because it is replaced, and c because its input is unknown. The second a and
  // b are still playing, so they have not called back.
  EXPECT_EQ(finished, (std::vector<std::string>{"a", "c"}));
  EXPECT_NE(log.text().find("[InVideoEngine] fin d'un lecteur remplacé pour la cue a"), std::string::npos);
  EXPECT_EQ(engine->player_ids(), (std::vector<std::string>{"a", "b"}));
  engine->stop_all();
  drain();
  // stop_all adds one end for each player left, a and b. The replaced player and the failed one
  // are not reported again.
  EXPECT_EQ(finished, (std::vector<std::string>{"a", "c", "a", "b"}));
  EXPECT_EQ(engine->player_count(), 0u);
}

TEST_F(InVideoEngineTest, SoundLevelsReachAPlayingCueOnly) {
  play("a", "in-stage");
  // The queue runs in order, so the level arrives once the player's sound exists, although the
  // call comes before the set-up has run.
  engine->update_audio_mix("a", -6.0, {});  // queued behind the set-up
  engine->update_audio_mix("nobody", -3.0, {});
  drain();
  auto sound = engine->player("a")->_live_audio();
  // The input has no sound device, yet the player still has a live sound object that takes the
  // levels.
  ASSERT_NE(sound, nullptr);
  EXPECT_DOUBLE_EQ(sound->levels().master_db, -6.0);
}

TEST_F(InVideoEngineTest, GeometryLiveAndSnapshot) {
  play("a", "in-stage");
  drain();
  LiveGeometry g;
  // Above the allowed range on purpose: the snapshot must give 1.0, while scale_x at 50 comes back
  // unchanged.
  g.opacity = 1.5;
  g.scale_x = 50.0;
  engine->update_geometry_live("a", g);
  // A cue with no player is ignored, not an error.
  engine->update_geometry_live("nobody", g);
  drain();
  const auto snap = engine->get_geometry_snapshot("a");
  EXPECT_DOUBLE_EQ(snap.at("opacity"), 1.0);
  EXPECT_DOUBLE_EQ(snap.at("scale_x"), 50.0);
  EXPECT_FALSE(engine->player("a")->window()->_cue_fullscreen);
  engine->stop("a");
  drain();
  // A stopped cue has no player left to ask, so its snapshot is an empty map.
  EXPECT_TRUE(engine->get_geometry_snapshot("a").empty());
}

// GO through the playback engine: its worker hands the set-up over through the
// process's dispatcher, and the camera's picture reaches the cue's window.
TEST(InVideoGo, ALiveVideoCueRunsFromGo) {
  auto cameras = std::make_shared<GeneratedCaptureBackend>(std::vector<CaptureDeviceInfo>{STAGE});
  VideoInputDef def;
  def.id = "in-stage";
  def.device_id = capture_id_text(STAGE.id);
  def.audio_device = "";
  InVideoEngine::Services services;
  // Goes through the event loop here, so nothing handed over runs until the test pumps events.
  services.player.windows.call_in_main = [](std::function<void()> fn) {
    Dispatcher::instance().call_in_main(std::move(fn));
  };
  services.player.windows.open_window = [](const Cue&, bool preview_only, std::function<void()> on_close) {
    OutputWindowArgs args;
    args.preview_only = preview_only;
    args.on_close = std::move(on_close);
    return make_window_ptr<PlainOutputWindow>(args);
  };
  services.player.capture = cameras;
  services.player.inputs = std::make_shared<FakeSoundInputs>();
  // Returns the address of the local def, which therefore has to outlive the engine.
  services.player.input_def = [&def](const std::string& id) { return id == def.id ? &def : nullptr; };
  services.player.audio = std::make_shared<AudioServices>();
  auto engine = std::make_shared<InVideoEngine>(std::move(services));

  auto cue = std::make_shared<InVideoCue>();
  cue->id = "live";
  cue->input_id = "in-stage";
  cue->surface_id = "surface-1";
  auto list = std::make_shared<CueList>();
  list->add_cue(cue);
  EngineSet engines;
  engines.invideo = engine;
  {
    PlaybackEngine playback(list, engines);
    playback.go();
    // Pumping lets the queued set-up run on this thread. It returns as soon as the cue is playing;
    // the 60 seconds are only a ceiling for slow machines.
    ASSERT_TRUE(testing::pump_until([&] { return cue->status.load() == CueStatus::PLAYING; }, 60.0));
    ASSERT_EQ(cameras->opened.size(), 1u);
    cameras->opened[0]->push_frame(Qt::blue);
    auto p = engine->player("live");
    ASSERT_NE(p, nullptr);
    // With no offset the player puts no sink of its own in between, so the frame is already
    // waiting in the window without a release tick.
    EXPECT_TRUE(p->window()->_prendre_frame_en_attente().has_value()) << "undelayed: straight to the window's sink";
    playback.stop_all();
    // The stop also finishes through the event loop, so the test waits for the player to be gone
    // before it shuts playback down.
    EXPECT_TRUE(testing::pump_until([&] { return engine->player_count() == 0; }, 60.0));
    playback.shutdown();
  }
  // Read after the playback engine has been destroyed, so this is the state the cue is left in.
  EXPECT_EQ(cue->status.load(), CueStatus::DONE);
}

}  // namespace
}  // namespace tvx
