// The live video player with generated cameras and hand-fed sound inputs: what a
// set-up refuses before it opens anything, the picture path the offset chooses, the
// one end whatever ends the play, and the sound of the camera.
#include "video/live_inputs/in_video_player.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QVideoSink>

#include <deque>
#include <map>
#include <thread>

#include "audio/players/live_audio_player.h"
#include "core/gui_thread.h"
#include "generated_capture.h"
#include "platform/ndi_runtime.h"
#include "playback/dispatcher.h"
#include "support/alloc_counter.h"
#include "support/audio_player_fixture.h"
#include "support/fake_ndi_runtime.h"
#include "support/log_capture.h"
#include "video/live_inputs/ndi_receiver.h"
#include "video/player/plain_output_window.h"

namespace tvx {
namespace {

using testing::FakeSoundInputs;
using testing::GeneratedCaptureBackend;

// SetUp() stores this id as text in the definition. The description matters too: its words
// reappear in the name of the second sound input of the fixture, which is how the "auto" setting
// pairs the two.
const CaptureDeviceInfo WEBCAM{QByteArray("usb-0000:00:14.0-1"), "HD Webcam C270"};

// The latency is the same for every device, so a stream opened with 0.0087 shows that the value
// came from the device record. A rate of 0.0 describes a device that reports no default rate.
SoundInputInfo sound_device(const char* name, int inputs, double rate) {
  return SoundInputInfo{name, inputs, rate, 0.0087};
}

// A runtime that loads and finds nothing: NDI counts as available.
class EmptyNdiRuntime final : public platform::NdiRuntime {
 public:
  std::shared_ptr<platform::NdiFinder> open_finder() override { return nullptr; }
  std::shared_ptr<platform::NdiReceiver> create_receiver(platform::NdiBandwidth) override { return nullptr; }
};
class EmptyNdiLoader final : public platform::NdiRuntimeLoader {
 public:
  std::shared_ptr<platform::NdiRuntime> load() override { return std::make_shared<EmptyNdiRuntime>(); }
};

// The refusal test installs this before each case, so its NDI result does not depend on whether
// the machine has the library.
class MissingNdiLoader final : public platform::NdiRuntimeLoader {
 public:
  std::shared_ptr<platform::NdiRuntime> load() override { throw platform::NdiError("libndi absente"); }
};

// The members are public because the case tables change them through a LiveVideoPlayerTest
// reference, which protected access would forbid from a derived test body. The services built by
// make() capture the fixture and count into it, so a test sets its fields first, then builds and
// starts the player, then reads the counters.
class LiveVideoPlayerTest : public ::testing::Test {
 public:
  // Also called by hand in the refusal test, to fill a fresh definition again after a case has
  // changed it. It leaves the status of the cue and the counters as they are.
  void SetUp() override {
    def.id = "in-1";
    def.name = "Plateau";
    def.device_id = capture_id_text(WEBCAM.id);
    cue->id = "cue-1";
    cue->input_id = "in-1";
  }

  // Returns a player that is built but not started. The shared pointers and the snapshot of the
  // cue are taken here, so a test that replaces audio or changes a cue field has to do it before
  // this call, while def is looked up later through input_def.
  std::shared_ptr<InVideoPlayer> make(bool queued = false) {
    InVideoPlayer::Services services;
    if (queued) {
      // Nothing runs until drain(), which lets a test put an event between start() and the set-up
      // it asked for.
      services.windows.call_in_main = [this](std::function<void()> fn) { queue.push_back(std::move(fn)); };
    } else {
      // A network source's connection thread comes back through the program's own
      // dispatcher, whose queue the thread checkers see.
      services.windows.call_in_main = [](std::function<void()> fn) {
        // Tests that read the status right after start() rely on this call having run the set-up
        // by then when it is made from the test's own thread.
        Dispatcher::instance().call_in_main(std::move(fn));
      };
    }
    // Stands in for the program's window factory with a real plain window. The player's on_close
    // is passed through unchanged, so closing the widget reaches the player as an operator's close
    // would.
    services.windows.open_window = [this](const Cue&, bool preview_only, std::function<void()> on_close) {
      ++windows_opened;
      OutputWindowArgs args;
      args.preview_only = preview_only;
      args.on_close = std::move(on_close);
      auto win = make_window_ptr<PlainOutputWindow>(args);
      // Kept apart from the player, which drops its window when it ends; the fixture can then
      // still ask whether the widget is gone or hidden.
      last_window = win->widget();
      return win;
    };
    services.capture = cameras;
    services.inputs = mics;
    // Hands out the address of the fixture's own record, not a copy, so the record must outlive
    // the player. With has_def false, or with another id, the player sees an input that is not
    // configured.
    services.input_def = [this](const std::string& id) -> const VideoInputDef* {
      return id == def.id && has_def ? &def : nullptr;
    };
    services.audio = audio;
    auto player = std::make_shared<InVideoPlayer>(cue, cue->snapshot(), std::move(services),
                                                  [this](const CuePtr&) { ++finished; });
    return player;
  }

  void drain() {
    while (!queue.empty()) {
      // The function is moved out and popped before it runs, because it may push more work on the
      // same queue. The loop goes on until that work has run as well.
      auto fn = std::move(queue.front());
      queue.pop_front();
      fn();
    }
  }

  // The zero-delay close and the deferred deletions.
  static void settle() {
    // Outside a running event loop processEvents() does not deliver deferred deletions, so they
    // are sent explicitly. Handling one event can post another close or deletion, hence several
    // rounds.
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QCoreApplication::processEvents();
    }
  }

  std::shared_ptr<InVideoCue> cue = std::make_shared<InVideoCue>();
  VideoInputDef def;
  bool has_def = true;
  // The wanted camera is second in the list, so a player that simply took the first device would
  // open the wrong one and fail the id check.
  std::shared_ptr<GeneratedCaptureBackend> cameras = std::make_shared<GeneratedCaptureBackend>(
      std::vector<CaptureDeviceInfo>{{QByteArray("usb-other"), "Other Cam"}, WEBCAM});
  // Positions in this list are the device numbers the streams are opened with: 0 for the built-in
  // input with two channels, 1 for the camera's microphone with one.
  std::shared_ptr<FakeSoundInputs> mics = [] {
    auto inputs = std::make_shared<FakeSoundInputs>();
    inputs->list = {sound_device("Built-in Audio", 2, 44100.0), sound_device("Microphone (HD Webcam C270)", 1, 0.0)};
    return inputs;
  }();
  std::shared_ptr<const AudioServices> audio = std::make_shared<AudioServices>();
  std::deque<std::function<void()>> queue;
  int windows_opened = 0;
  int finished = 0;
  // Becomes null by itself when Qt deletes the widget, so it can be tested after settle() without
  // touching a dead object.
  QPointer<QWidget> last_window;
};

// Each case breaks one precondition of the set-up and expects the same outcome: status ERROR, one
// callback, no window, camera or sound stream, and the reason in the log.
TEST_F(LiveVideoPlayerTest, SetUpRefusalsOpenNothingAndCallBackOnce) {
  struct Case {
    const char* what;
    std::function<void(LiveVideoPlayerTest&)> arrange;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"no configured input", [](auto& t) { t.has_def = false; }, NO_INPUT_DEF_MESSAGE},
      // The type is tested before the device: this device id matches nothing either.
      {"unknown source type",
       [](auto& t) {
         t.def.source_type = "";
         t.def.device_id = "";
       },
       "Type de source non pris en charge : "},
      {"camera unplugged", [](auto& t) { t.def.device_id = "usb-gone"; },
       "Périphérique d'acquisition introuvable : Plateau"},
      {"no camera chosen", [](auto& t) { t.def.device_id = ""; }, "Périphérique d'acquisition introuvable : Plateau"},
      {"network video without its runtime", [](auto& t) { t.def.source_type = "ndi"; }, NDI_UNAVAILABLE_MESSAGE},
      {"network video without a source",
       [](auto& t) {
         t.def.source_type = "ndi";
         set_ndi_runtime_loader(std::make_shared<EmptyNdiLoader>());
       },
       "Aucune source NDI choisie pour l'entrée : Plateau"},
  };
  for (const Case& c : cases) {
    // The order counts: blank definition, default fields, counters and the failing loader first,
    // then arrange() last, since it overrides some of these. The last case, for example, replaces
    // the loader with one that loads.
    def = VideoInputDef();
    SetUp();
    has_def = true;
    windows_opened = finished = 0;
    cameras->opened.clear();
    set_ndi_runtime_loader(std::make_shared<MissingNdiLoader>());
    c.arrange(*this);
    // A new capture for each case, so a message logged by an earlier case cannot satisfy the
    // search.
    LogCapture log;
    auto player = make();
    player->start();
    EXPECT_EQ(cue->status.load(), CueStatus::ERROR) << c.what;
    EXPECT_EQ(finished, 1) << c.what;
    EXPECT_EQ(windows_opened, 0) << c.what;
    EXPECT_TRUE(cameras->opened.empty()) << c.what;
    EXPECT_TRUE(mics->streams.empty()) << c.what;
    EXPECT_NE(log.text().find("[InVideoEngine] _setup erreur: " + c.message), std::string::npos)
        << c.what << "\n" << log.text();
    // Stopping a player that has already ended in error must not call back a second time.
    player->stop();
    EXPECT_EQ(finished, 1) << c.what;
  }
  // The loader is shared by the whole process; resetting it keeps the failing one from reaching
  // later tests.
  set_ndi_runtime_loader(nullptr);
}

// Services.capture and Services.inputs stay unset here, so the player falls back on the machine's
// own list instead of the generated cameras.
TEST_F(LiveVideoPlayerTest, CameraNotFoundAmongTheMachinesRealCameras) {
  // No camera exists here: the real list finds none with this identifier.
  InVideoPlayer::Services services;
  services.windows.call_in_main = [](std::function<void()> fn) { fn(); };
  services.windows.open_window = [this](const Cue&, bool, std::function<void()>) -> OutputWindowPtr {
    ++windows_opened;
    return nullptr;
  };
  services.input_def = [this](const std::string&) { return &def; };
  services.audio = audio;
  def.device_id = "torvaline-test-no-such-camera";
  LogCapture log;
  auto player = std::make_shared<InVideoPlayer>(cue, cue->snapshot(), std::move(services),
                                                [this](const CuePtr&) { ++finished; });
  player->start();
  EXPECT_EQ(cue->status.load(), CueStatus::ERROR);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(windows_opened, 0);
  EXPECT_NE(log.text().find("[InVideoEngine] _setup erreur: Périphérique d'acquisition introuvable : Plateau"),
            std::string::npos)
      << log.text();
}

// The sign of the offset picks the side that waits, and milliseconds become seconds: 120 holds the
// sound back 0.12 s, -80 holds the picture back 0.08 s, 0 holds back neither. Only a delayed
// picture needs the player's own sink; otherwise the camera feeds the window directly.
TEST_F(LiveVideoPlayerTest, TheOffsetChoosesThePicturePath) {
  struct Case {
    int offset_ms;
    double video_delay;
    double audio_delay;
    bool own_sink;
  };
  for (const Case& c : {Case{0, 0.0, 0.0, false}, Case{120, 0.0, 0.12, false}, Case{-80, 0.08, 0.0, true}}) {
    def.av_offset_ms = c.offset_ms;
    cameras->opened.clear();
    auto player = make();
    player->start();
    ASSERT_EQ(cue->status.load(), CueStatus::PLAYING) << c.offset_ms;
    ASSERT_EQ(cameras->opened.size(), 1u);
    auto& camera = *cameras->opened[0];
    EXPECT_EQ(camera.device().id, WEBCAM.id) << "the camera whose identifier text matches";
    EXPECT_TRUE(camera.started);
    EXPECT_DOUBLE_EQ(player->_video_delay(), c.video_delay) << c.offset_ms;
    EXPECT_DOUBLE_EQ(player->_audio_delay(), c.audio_delay) << c.offset_ms;
    // Either sign needs the timer, even when only the sound is delayed; with no offset it is not
    // created.
    EXPECT_EQ(player->_sync_timer() != nullptr, c.offset_ms != 0) << c.offset_ms;
    if (player->_sync_timer()) {
      EXPECT_EQ(player->_sync_timer()->interval(), AvOffsetDelay::RELEASE_INTERVAL_MS);
    }
    EXPECT_EQ(player->_own_sink() != nullptr, c.own_sink) << c.offset_ms;
    OutputCommonMixin& win = *player->window();
    // No events are processed between this push and the checks below, so the release timer cannot
    // fire and a delayed picture is still queued when it is counted.
    camera.push_frame(Qt::red);
    if (c.own_sink) {
      // Each picture passes through the player, to wait its time in the delay.
      EXPECT_EQ(camera.video_sink(), player->_own_sink());
      EXPECT_FALSE(win._prendre_frame_en_attente().has_value());
      EXPECT_EQ(player->av_delay().queued_pictures(), 1u);
      EXPECT_TRUE(win.current_image().isNull());
    } else {
      // Straight to the window's own sink, converted only when it paints.
      EXPECT_EQ(camera.video_sink(), win.sink());
      EXPECT_TRUE(win._prendre_frame_en_attente().has_value());
      EXPECT_EQ(player->av_delay().queued_pictures(), 0u);
    }
    // The camera's sound: held back for a positive offset, on its feeder thread.
    ASSERT_FALSE(mics->streams.empty());
    const std::vector<float> block(512, 0.5f);
    // Plays the part of the device's thread by calling the stream's callback directly with one
    // block of 512 frames.
    mics->streams.back()->callback->captured(block.data(), 512);
    if (c.audio_delay > 0) {
      // The block reaches the delay on another thread, some time after captured() has returned, so
      // the count is polled rather than read once.
      EXPECT_TRUE(testing::wait_until([&] { return player->av_delay().queued_sound_slots() > 0; }));
    }
    player->stop();
    // Ending the play must empty both queues; a picture or sound block still waiting its time is
    // dropped, not released later.
    EXPECT_EQ(player->av_delay().queued_pictures(), 0u);
    EXPECT_EQ(player->av_delay().queued_sound_slots(), 0u);
    settle();
  }
}

// Four ways to end a play share one set of checks. They are made straight after the end, before
// settle(), so the camera, the microphone and the callback must be dealt with during the end
// itself and not in a later event.
TEST_F(LiveVideoPlayerTest, EveryEndRunsOnceAndStopsEverything) {
  struct Case {
    const char* what;
    double hold_time;
    std::function<void(InVideoPlayer&, testing::GeneratedCaptureSource&)> end;
    CueStatus status;
    const char* logged;
  };
  const std::vector<Case> cases = {
      {"stop", 0.0, [](InVideoPlayer& p, auto&) { p.stop(); }, CueStatus::DONE, nullptr},
      {"operator closes the window", 0.0, [](InVideoPlayer& p, auto&) { p.window()->widget()->close(); },
       CueStatus::DONE, nullptr},
      {"camera error", 0.0, [](InVideoPlayer&, auto& cam) { cam.fail("device lost"); }, CueStatus::ERROR,
       "[InVideoEngine] erreur caméra : device lost"},
      {"hold time below a millisecond", 0.0004,
       [](InVideoPlayer& p, auto&) {
         // 0.0004 s is 0.4 ms, less than a whole millisecond, yet it must still end the play and
         // not be taken for 0.0, with which the other cases play on until something ends them.
         // Events are processed in the loop because the hold runs on this thread.
         EXPECT_TRUE(testing::wait_until([&] {
           QCoreApplication::processEvents();
           return p.closing();
         }));
       },
       CueStatus::DONE, nullptr},
  };
  for (const Case& c : cases) {
    // The cue carries the status and the hold time, so each case gets its own. The hold time is
    // set before make(), which takes the snapshot.
    cue = std::make_shared<InVideoCue>();
    cue->input_id = "in-1";
    cue->hold_time = c.hold_time;
    cameras->opened.clear();
    mics->streams.clear();
    finished = 0;
    LogCapture log;
    auto player = make();
    player->start();
    ASSERT_EQ(cue->status.load(), CueStatus::PLAYING) << c.what;
    ASSERT_EQ(mics->streams.size(), 1u) << c.what;
    // Own handles to the camera and the microphone, so their flags can still be read after the
    // player has let go of them.
    auto camera = cameras->opened.at(0);
    auto mic = mics->streams[0];
    QPointer<QWidget> widget = player->window()->widget();

    c.end(*player, *camera);
    EXPECT_EQ(cue->status.load(), c.status) << c.what;
    EXPECT_EQ(finished, 1) << c.what;
    EXPECT_TRUE(camera->stopped) << c.what;
    EXPECT_TRUE(mic->stopped && mic->closed) << c.what;
    EXPECT_EQ(player->_live_audio(), nullptr) << c.what;
    EXPECT_EQ(player->window(), nullptr) << c.what;
    if (c.logged) {
      EXPECT_NE(log.text().find(c.logged), std::string::npos) << c.what;
    }
    // Whatever comes later finds the player ended.
    camera->push_frame(Qt::green);
    // An error that arrives after the end must not turn a finished play into another callback.
    camera->fail("late");
    player->stop();
    EXPECT_EQ(finished, 1) << c.what;
    settle();
    // Closing hides the widget at once or deletes it in a deferred event; both count as gone.
    EXPECT_TRUE(widget.isNull() || !widget->isVisible()) << c.what;
  }
}

// "auto" finds device 1 through the words of the camera's description and takes one channel; its
// missing rate becomes 48000. A device chosen by name keeps its own 44100. An empty setting and an
// unplugged device give no stream, and the picture plays all the same.
TEST_F(LiveVideoPlayerTest, TheCamerasSoundInput) {
  struct Case {
    std::string audio_device;
    std::optional<InputStreamConfig> opened;
  };
  const std::vector<Case> cases = {
      {"auto", InputStreamConfig{1, 1, 48000, 512, 0.0087}},  // its microphone; no default rate
      {"Built-in Audio", InputStreamConfig{0, 2, 44100, 512, 0.0087}},
      {"", std::nullopt},
      {"Unplugged Mic", std::nullopt},
  };
  for (const Case& c : cases) {
    def.audio_device = c.audio_device;
    mics->streams.clear();
    LogCapture log;
    auto player = make();
    player->start();
    EXPECT_EQ(cue->status.load(), CueStatus::PLAYING);
    ASSERT_EQ(mics->streams.size(), c.opened ? 1u : 0u) << c.audio_device;
    EXPECT_EQ(player->has_mic_stream(), c.opened.has_value());
    if (c.opened) {
      const InputStreamConfig& p = mics->streams[0]->config;
      EXPECT_EQ(p.device, c.opened->device) << c.audio_device;
      EXPECT_EQ(p.channels, c.opened->channels) << c.audio_device;
      EXPECT_EQ(p.sample_rate, c.opened->sample_rate) << c.audio_device;
      EXPECT_EQ(p.block_frames, c.opened->block_frames);
      EXPECT_DOUBLE_EQ(p.suggested_latency, c.opened->suggested_latency);
      EXPECT_TRUE(mics->streams[0]->started);
    }
    // Looks for the word anywhere in the log, so any line that mentions it fails the case.
    EXPECT_EQ(log.text().find("audio"), std::string::npos) << "no sound is no failure";
    player->stop();
    settle();
  }
}

// A sound input that cannot be opened is logged and otherwise ignored: the status stays PLAYING
// and the later stop still gives the single callback.
TEST_F(LiveVideoPlayerTest, ASoundInputThatFailsLeavesThePicturePlaying) {
  mics->refuse = "Device unavailable";
  LogCapture log;
  auto player = make();
  player->start();
  EXPECT_EQ(cue->status.load(), CueStatus::PLAYING);
  EXPECT_FALSE(player->has_mic_stream());
  EXPECT_NE(log.text().find("[InVideoEngine] audio du périphérique indisponible : Device unavailable"),
            std::string::npos);
  player->stop();
  EXPECT_EQ(finished, 1);
  settle();
}

// A failing stop must not skip the close that follows it, nor keep the player from ending as DONE.
TEST_F(LiveVideoPlayerTest, AMicrophoneIsClosedEvenWhenItsStopFails) {
  mics->fail_stop = true;
  auto player = make();
  player->start();
  ASSERT_EQ(mics->streams.size(), 1u);
  auto mic = mics->streams[0];
  player->stop();
  EXPECT_TRUE(mic->stopped);
  EXPECT_TRUE(mic->closed);
  EXPECT_EQ(cue->status.load(), CueStatus::DONE);
  EXPECT_EQ(finished, 1);
  settle();
}

TEST_F(LiveVideoPlayerTest, CapturedSoundReachesTheOutputWithoutAllocatingOnTheCaptureThread) {
  // Declared before the player, so it is destroyed after it and the services the player uses stay
  // valid throughout. The fixture's audio is replaced before make() because the player receives it
  // there.
  testing::OfflineEngine offline(testing::make_settings({{-1, 2}}, {{1, 0, 1}, {2, 0, 2}}));
  offline.warm_up();
  audio = offline.engine->services();
  cue->faders = {{"1", 0.0}, {"2", 0.0}};
  auto player = make();
  player->start();
  ASSERT_EQ(mics->streams.size(), 1u);
  auto mic = mics->streams[0];
  auto sound = player->_live_audio();
  ASSERT_NE(sound, nullptr);
  EXPECT_FALSE(sound->started()) << "no output before the first block";

  // The device's thread: the first block, whose hand-on opens the outputs, as well.
  const std::vector<float> block(512, 0.25f);
  // Starts at a value no count can have, so a thread body that never wrote its result would fail
  // the check for zero.
  long allocations = -1;
  // The counter is made inside the thread, after std::thread has done its own allocating, and is
  // stopped right after the loop, so it spans just the four captured() calls. The join below makes
  // the result readable here.
  std::thread capture([&] {
    ::tvx::testing::AllocationCount count;
    for (int i = 0; i < 4; ++i) mic->callback->captured(block.data(), 512);
    count.stop();
    allocations = count.allocations();
  });
  capture.join();
  EXPECT_EQ(allocations, 0);
  // The capture thread only hands the first block on; the outputs open elsewhere and later, hence
  // the wait.
  ASSERT_TRUE(testing::wait_until([&] { return sound->started() && !sound->streams().empty(); }));
  EXPECT_EQ(sound->streams()[0]->samplerate(), 48000);

  player->stop();
  EXPECT_TRUE(sound->stopped());
  EXPECT_TRUE(mic->stopped && mic->closed);
  // After the end nothing is handed on.
  mic->callback->captured(block.data(), 512);
  settle();
}

TEST_F(LiveVideoPlayerTest, ANetworkSourcePlaysWhileItConnectsAndEndsOnItsError) {
  auto loader = std::make_shared<testing::FakeNdiLoader>();
  set_ndi_runtime_loader(loader);
  def.source_type = "ndi";
  def.ndi_source = "STUDIO (Cam 1)";
  {
    // The fake network is also read from the receiver's side, so its fields are changed under its
    // lock, and the scope releases the lock before the player starts.
    auto l = loader->net->lock();
    loader->net->names = {"STUDIO (Cam 1)"};
  }
  // Each row takes 32 * 4 + 16 = 144 bytes, 16 more than its pixels need, and 18 rows make 2592.
  // The size check below expects 32 by 18, so the padding must not end up in the picture.
  testing::fake_picture(*loader->net, 32, 18, 32 * 4 + 16, (32 * 4 + 16) * 18);
  auto player = make();
  player->start();
  // Playing at once, while the receiver still connects.
  EXPECT_EQ(cue->status.load(), CueStatus::PLAYING);
  ASSERT_NE(player->_ndi(), nullptr);
  EXPECT_FALSE(player->_ndi()->audio_only);
  EXPECT_TRUE(cameras->opened.empty());
  OutputCommonMixin* win = player->window().get();
  // The picture comes from the connection thread through the dispatcher, so events have to be
  // pumped here for it to arrive.
  ASSERT_TRUE(testing::pump_until([&] { return !win->current_image().isNull(); }));
  EXPECT_EQ(win->current_image().size(), QSize(32, 18));
  player->stop();
  EXPECT_EQ(cue->status.load(), CueStatus::DONE);
  EXPECT_EQ(player->_ndi(), nullptr);
  settle();

  // A receiver that cannot be made: the error reaches the player, which ends in error.
  {
    auto l = loader->net->lock();
    loader->net->fail_receiver = "receiver refused";
  }
  // The first play has already counted one end; without the reset the wait below would succeed at
  // once.
  finished = 0;
  LogCapture log;
  auto failing = make();
  failing->start();
  // The refusal happens on the connection thread, so start() still reports PLAYING, and the error
  // only shows once events are pumped.
  EXPECT_EQ(cue->status.load(), CueStatus::PLAYING);
  ASSERT_TRUE(testing::pump_until([&] { return finished == 1; }));
  EXPECT_EQ(cue->status.load(), CueStatus::ERROR);
  EXPECT_NE(log.text().find("[InVideoEngine] erreur NDI : "), std::string::npos) << log.text();
  EXPECT_EQ(failing->window(), nullptr);
  settle();
  set_ndi_runtime_loader(nullptr);
}

// start() leaves the set-up in the queue, _finish() ends the player, and only then does drain()
// run the set-up. It must notice the end and return before opening anything, leaving the status
// DONE and the count at one.
TEST_F(LiveVideoPlayerTest, ASetUpQueuedBehindAnEndOpensNothing) {
  auto player = make(/*queued=*/true);
  player->start();
  player->_finish(CueStatus::DONE);  // a stop on the GUI thread runs before the queued set-up
  drain();
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(windows_opened, 0);
  EXPECT_TRUE(cameras->opened.empty());
  EXPECT_TRUE(mics->streams.empty());
  EXPECT_EQ(cue->status.load(), CueStatus::DONE);
}

// The camera is opened after the window, so its refusal leaves a window to take back: the counter
// reads 1 while window() is null again.
TEST_F(LiveVideoPlayerTest, ASetUpFailureAfterTheWindowClosesItAndCallsBackOnce) {
  cameras->refuse_open = "camera busy";
  LogCapture log;
  auto player = make();
  player->start();
  EXPECT_EQ(cue->status.load(), CueStatus::ERROR);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(windows_opened, 1);
  EXPECT_EQ(player->window(), nullptr);
  EXPECT_EQ(player->_live_audio(), nullptr);
  EXPECT_NE(log.text().find("[InVideoEngine] _setup erreur: camera busy"), std::string::npos);
  settle();
  // The window went without calling the player back.
  EXPECT_TRUE(last_window.isNull() || !last_window->isVisible());
  // Checked again after the pending events, since a window that still held the player's close
  // callback would raise the count to 2.
  EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace tvx
