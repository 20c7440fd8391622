// Live audio input cues on scripted sound inputs and network sources, with the audio
// engine on the offline back-end: the device chosen by its exact name, the set-up's
// failures (each ends once, in error, with its line and nothing left open), the
// stream's channels and rate, captured blocks reaching the output without an
// allocation on the capture thread, the one finish (a stream closed even when its
// stop fails), replays, a stop that overtakes its set-up, and a network source that
// fails. On a JACK server with the dummy driver, a test client's tone is captured and
// recorded at the server's playback ports.
#include <unistd.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "audio/backends/backend_system.h"
#include "audio/players/live_audio_player.h"
#include "audio/backends/sound_inputs.h"
#include "jack/jack_link.h"
#include "support/alloc_counter.h"
#include "support/audio_player_fixture.h"
#include "support/event_pump.h"
#include "support/jack_recorder.h"
#include "support/jack_tone.h"
#include "support/log_capture.h"
#include "video/live_inputs/audio_input_engine.h"

namespace tvx {
namespace {

CallInMain gui_call_in_main() {
  return [](std::function<void()> fn) {
    if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
      fn();
    } else {
      QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(fn), Qt::QueuedConnection);
    }
  };
}

using testing::pump_until;

struct FakeInputs final : SoundInputs {
  struct Stream final : InputStream {
    Stream(FakeInputs& owner) : owner(owner) {}
    void start() override {
      owner.calls.push_back("start");
      if (!owner.start_error.empty()) throw SoundInputError(owner.start_error);
    }
    void stop() override {
      owner.calls.push_back("stop");
      if (owner.stop_fails) throw SoundInputError("arrêt refusé");
    }
    void close() noexcept override {
      if (closed) return;
      closed = true;
      owner.calls.push_back("close");
    }
    ~Stream() override { close(); }
    FakeInputs& owner;
    bool closed = false;
  };

  std::vector<SoundInputInfo> devices() override {
    if (list_fails) throw SoundInputError("liste illisible");
    return list;
  }
  std::unique_ptr<InputStream> open(const InputStreamConfig& config, std::shared_ptr<CaptureCallback> cb) override {
    calls.push_back("open");
    if (!open_error.empty()) throw SoundInputError(open_error);
    opened.push_back(config);
    callback = std::move(cb);
    return std::make_unique<Stream>(*this);
  }

  std::vector<SoundInputInfo> list;
  bool list_fails = false;
  bool stop_fails = false;
  std::string open_error;
  std::string start_error;
  std::vector<InputStreamConfig> opened;
  std::shared_ptr<CaptureCallback> callback;
  std::vector<std::string> calls;  // GUI thread
};

struct FakeNdi final : NdiSoundSource {
  void start(OnError e, OnAudio a) override {
    on_error = std::move(e);
    on_audio = std::move(a);
  }
  void stop() override { ++stops; }
  OnError on_error;
  OnAudio on_audio;
  int stops = 0;
};

// An audio input engine on scripted inputs; outputs on the offline back-end, patch
// channels 1 and 2 on the output's two channels.
struct Bench {
  Bench() : offline(testing::make_settings({{-1, 2}}, {{1, 0, 1}, {2, 0, 2}})) {
    inputs->list = {{"Sortie seule", 0, 48000.0, 0.0}, {"Carte", 2, 44100.0, 0.005}, {"Carte", 8, 96000.0, 0.0}};
    def = std::make_shared<AudioInputDef>();
    def->name = "Pupitre";
    def->device_name = "Carte";
    settings = testing::make_settings({{-1, 2}}, {{1, 0, 1}, {2, 0, 2}});
    settings->audio_inputs.push_back(def);
    AudioInputServices services;
    services.call_in_main = gui_call_in_main();
    services.audio = offline.engine->services();
    services.settings = [s = settings] { return std::shared_ptr<const SettingsValues>(s); };
    services.inputs = inputs;
    services.ndi_available = [this] { return ndi_here; };
    services.make_ndi_source = [this](const std::string& name) {
      ndi_names.push_back(name);
      return ndi;
    };
    engine = std::make_unique<InAudioEngine>(std::move(services));
  }

  std::shared_ptr<InAudioCue> cue(const std::string& id = "in-1", double hold = 0.0) {
    auto c = std::make_shared<InAudioCue>();
    c->id = id;
    c->input_id = def->id;
    c->hold_time = hold;
    c->faders = {{"1", 0.0}, {"2", 0.0}};
    return c;
  }
  // Plays on the GUI thread and counts the finish callbacks.
  void play(const std::shared_ptr<InAudioCue>& c) {
    engine->play(c, c->snapshot(), [this](const CuePtr&) { ++finished; });
  }

  testing::OfflineEngine offline;
  std::shared_ptr<FakeInputs> inputs = std::make_shared<FakeInputs>();
  std::shared_ptr<FakeNdi> ndi = std::make_shared<FakeNdi>();
  bool ndi_here = true;
  std::vector<std::string> ndi_names;
  std::shared_ptr<AudioInputDef> def;
  std::shared_ptr<SettingsValues> settings;
  std::unique_ptr<InAudioEngine> engine;
  int finished = 0;
};

TEST(InAudioEngine, InputDeviceIsTheFirstInputOfExactlyThatName) {
  FakeInputs inputs;
  inputs.list = {{"Micro", 0, 48000.0, 0.0},      // output only
                 {"Micro", 2, 48000.0, 0.0},      // the first input of the name
                 {"Micro", 4, 48000.0, 0.0},      // a second one
                 {"Micro USB", 1, 48000.0, 0.0}};
  struct Case {
    std::string name;
    std::optional<std::pair<int, int>> expected;
  };
  for (const Case& c : std::vector<Case>{{"Micro", std::pair{1, 2}},
                                         {"Micro USB", std::pair{3, 1}},
                                         {"Mic", std::nullopt},     // a beginning only
                                         {"micro", std::nullopt},   // another case
                                         {"Micro ", std::nullopt},  // another spacing
                                         {"", std::nullopt}}) {
    EXPECT_EQ(resolve_input_device(c.name, inputs), c.expected) << c.name;
  }
  inputs.list_fails = true;
  EXPECT_EQ(resolve_input_device("Micro", inputs), std::nullopt);
}

TEST(InAudioEngine, SetupFailuresEndOnceInErrorWithTheirLineAndNothingOpen) {
  struct Case {
    const char* what;
    std::function<void(Bench&)> arrange;
    std::string line;
  };
  const std::vector<Case> cases{
      {"deleted input", [](Bench& b) { b.settings->audio_inputs.clear(); },
       "[InAudioEngine] _setup erreur: Aucune entrée audio configurée pour cette cue (Préférences > Audio > Entrées)"},
      {"no such device", [](Bench& b) { b.def->device_name = "carte"; },
       "[InAudioEngine] _setup erreur: Périphérique d'entrée introuvable : Pupitre\n"},
      {"list unreadable", [](Bench& b) { b.inputs->list_fails = true; },
       "[InAudioEngine] _setup erreur: Périphérique d'entrée introuvable : Pupitre\n"},
      {"stream refused", [](Bench& b) { b.inputs->open_error = "Invalid sample rate"; },
       "[InAudioEngine] _setup erreur: Invalid sample rate\n"},
      {"stream does not start", [](Bench& b) { b.inputs->start_error = "Device unavailable"; },
       "[InAudioEngine] _setup erreur: Device unavailable\n"},
      {"other type", [](Bench& b) { b.def->source_type = "dante"; },
       "[InAudioEngine] _setup erreur: Type de source non pris en charge : dante\n"},
      {"no network video", [](Bench& b) { b.def->source_type = "ndi", b.ndi_here = false; },
       "[InAudioEngine] _setup erreur: Réception NDI indisponible sur cette machine ("},
      {"no network source", [](Bench& b) { b.def->source_type = "ndi"; },
       "[InAudioEngine] _setup erreur: Aucune source NDI choisie pour l'entrée : Pupitre\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bench b;
    c.arrange(b);
    LogCapture log;
    auto cue = b.cue();
    b.play(cue);  // GUI thread: the set-up has run
    EXPECT_EQ(cue->status.load(), CueStatus::ERROR);
    EXPECT_EQ(b.finished, 1);
    EXPECT_NE(log.text().find(c.line), std::string::npos) << log.text();
    EXPECT_TRUE(b.engine->player_ids().empty());
    // Whatever opened was closed, and a stop queued behind changes nothing.
    EXPECT_EQ(static_cast<std::size_t>(std::count(b.inputs->calls.begin(), b.inputs->calls.end(), "close")),
              b.inputs->opened.size());
    b.engine->stop(cue->id);
    pump_until([] { return false; }, 0.05);
    EXPECT_EQ(b.finished, 1);
    EXPECT_EQ(cue->status.load(), CueStatus::ERROR);
  }
}

TEST(InAudioEngine, StreamTakesTheDevicesChannelsAndRate) {
  struct Case {
    int channels;        // the definition's
    int device_inputs;   // the device's
    double default_rate; // the device's
    int expected_channels;
    int expected_rate;
  };
  for (const Case& c : std::vector<Case>{{8, 2, 44100.0, 2, 44100},
                                         {1, 2, 44100.0, 1, 44100},
                                         {0, 4, 48000.0, 2, 48000},
                                         {2, 2, 0.0, 2, 48000},
                                         {2, 2, 96000.0, 2, 96000}}) {
    Bench b;
    b.inputs->list = {{"Carte", c.device_inputs, c.default_rate, 0.004}};
    b.def->channels = c.channels;
    auto cue = b.cue();
    b.play(cue);
    ASSERT_EQ(cue->status.load(), CueStatus::PLAYING);
    ASSERT_EQ(b.inputs->opened.size(), 1u);
    const InputStreamConfig& config = b.inputs->opened[0];
    EXPECT_EQ(config.device, 0);
    EXPECT_EQ(config.channels, c.expected_channels) << c.channels << " on " << c.device_inputs;
    EXPECT_EQ(config.sample_rate, c.expected_rate) << c.default_rate;
    EXPECT_EQ(config.block_frames, 512u);
    EXPECT_DOUBLE_EQ(config.suggested_latency, 0.004);
    EXPECT_EQ(b.inputs->calls, (std::vector<std::string>{"open", "start"}));
  }
}

// The capture thread copies into the player's ring and wakes its feeder: no heap
// allocation there (a copy per block, or the output's first block, would allocate).
TEST(InAudioEngine, CapturedBlocksReachTheOutputWithoutAllocatingOnTheCaptureThread) {
  Bench b;
  b.offline.warm_up();
  auto device = testing::device_stream(*b.offline.backend, std::nullopt);
  ASSERT_TRUE(device);
  auto cue = b.cue();
  b.play(cue);
  ASSERT_EQ(cue->status.load(), CueStatus::PLAYING);
  ASSERT_TRUE(b.inputs->callback);
  const auto live = b.engine->player(cue->id)->live_audio();
  ASSERT_TRUE(live);
  EXPECT_FALSE(live->started());  // nothing opened before the first block
  long allocations = -1;
  std::thread capture([&] {
    std::vector<float> block(512 * 2, 0.25f);
    testing::AllocationCount count;
    for (int k = 0; k < 4; ++k) b.inputs->callback->captured(block.data(), 512);
    count.stop();
    allocations = count.allocations();
  });
  capture.join();
  EXPECT_EQ(allocations, 0);
  ASSERT_TRUE(testing::wait_until([&] { return live->started() && !live->streams().empty(); }));
  std::vector<float> out;
  ASSERT_TRUE(testing::wait_until([&] {
    device->pump(out, 256);
    return !out.empty() && out[0] == 0.25f;
  }));
  // Levels change live, through the engine.
  b.engine->update_audio_mix(cue->id, -6.0, {{"1", 0.0}});
  EXPECT_DOUBLE_EQ(live->levels().master_db, -6.0);
  b.engine->stop(cue->id);
  EXPECT_EQ(cue->status.load(), CueStatus::DONE);
  EXPECT_TRUE(live->stopped());
}

// A capture whose server went away ends the cue in error, once, as the output cues
// end: told on the device layer's thread, finished on the GUI thread.
TEST(InAudioEngine, ACaptureWhoseServerWentAwayEndsTheCueInErrorOnce) {
  Bench b;
  auto cue = b.cue();
  b.play(cue);
  ASSERT_EQ(cue->status.load(), CueStatus::PLAYING);
  ASSERT_TRUE(b.inputs->callback);
  auto live = b.engine->player(cue->id)->live_audio();
  LogCapture log;
  std::thread link([&] {
    b.inputs->callback->lost("le serveur JACK est parti");
    b.inputs->callback->lost("le serveur JACK est parti");
  });
  link.join();
  ASSERT_TRUE(pump_until([&] { return b.finished == 1; }));
  pump_until([] { return false; }, 0.05);  // the second word finds the player ended
  EXPECT_EQ(b.finished, 1);
  EXPECT_EQ(cue->status.load(), CueStatus::ERROR);
  EXPECT_TRUE(b.engine->player_ids().empty());
  EXPECT_EQ(b.inputs->calls, (std::vector<std::string>{"open", "start", "stop", "close"}));
  EXPECT_TRUE(live->stopped());
  EXPECT_NE(log.text().find("[InAudioEngine] erreur source : le serveur JACK est parti"), std::string::npos);
}

TEST(InAudioEngine, OneFinishClosesTheStreamEvenWhenItsStopFails) {
  Bench b;
  b.inputs->stop_fails = true;
  auto cue = b.cue();
  b.play(cue);
  ASSERT_EQ(cue->status.load(), CueStatus::PLAYING);
  auto player = b.engine->player(cue->id);
  auto live = player->live_audio();
  auto callback = b.inputs->callback;
  b.engine->stop(cue->id);
  player->stop();  // a second stop of the same player
  EXPECT_EQ(b.finished, 1);
  EXPECT_EQ(cue->status.load(), CueStatus::DONE);
  EXPECT_EQ(b.inputs->calls, (std::vector<std::string>{"open", "start", "stop", "close"}));
  EXPECT_TRUE(live->stopped());
  EXPECT_EQ(player->live_audio(), nullptr);
  // A late block finds the player closing and is dropped.
  std::vector<float> block(512 * 2, 0.5f);
  callback->captured(block.data(), 512);
  EXPECT_FALSE(live->started());
}

TEST(InAudioEngine, ReplaysHoldTimesAndAStopThatOvertakesItsSetUp) {
  {  // A replay: the first player ends with "done" and tells its caller; the second stays.
    Bench b;
    auto cue = b.cue();
    int first = 0;
    b.engine->play(cue, cue->snapshot(), [&](const CuePtr&) { ++first; });
    auto old = b.engine->player(cue->id);
    b.play(cue);
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(old->closing());
    EXPECT_EQ(b.engine->player_ids(), std::vector<std::string>{cue->id});
    EXPECT_EQ(cue->status.load(), CueStatus::PLAYING);
    b.engine->stop(cue->id);
    EXPECT_EQ(b.finished, 1);
    b.engine->stop("nobody");  // ignored
    b.engine->update_audio_mix("nobody", -3.0, {});
  }
  {  // A hold time below a millisecond ends the cue at the event loop's next pass.
    Bench b;
    auto cue = b.cue("in-h", 0.0004);
    b.play(cue);
    EXPECT_EQ(cue->status.load(), CueStatus::PLAYING);
    ASSERT_TRUE(pump_until([&] { return b.finished == 1; }));
    EXPECT_EQ(cue->status.load(), CueStatus::DONE);
    EXPECT_TRUE(b.engine->player_ids().empty());
  }
  {  // A worker's play queues the set-up; a stop on the GUI thread ends it first.
    Bench b;
    auto cue = b.cue();
    std::thread worker([&] { b.play(cue); });
    worker.join();
    auto player = b.engine->player(cue->id);
    ASSERT_TRUE(player);
    b.engine->update_audio_mix(cue->id, -3.0, {});  // before the set-up: ignored
    b.engine->stop(cue->id);
    EXPECT_EQ(b.finished, 1);
    EXPECT_EQ(cue->status.load(), CueStatus::DONE);
    pump_until([] { return false; }, 0.05);  // the queued set-up runs, and opens nothing
    EXPECT_TRUE(b.inputs->calls.empty());
    EXPECT_EQ(player->live_audio(), nullptr);
    EXPECT_EQ(b.finished, 1);
    EXPECT_EQ(cue->status.load(), CueStatus::DONE);
  }
}

TEST(InAudioEngine, NetworkSoundPlaysUntilItsSourceFails) {
  Bench b;
  b.offline.warm_up();
  b.def->source_type = "ndi";
  b.def->ndi_source = "REGIE (Caméra 1)";
  auto cue = b.cue();
  b.play(cue);
  EXPECT_EQ(cue->status.load(), CueStatus::PLAYING);  // before any connection
  EXPECT_EQ(b.ndi_names, std::vector<std::string>{"REGIE (Caméra 1)"});
  ASSERT_TRUE(b.ndi->on_audio && b.ndi->on_error);
  auto live = b.engine->player(cue->id)->live_audio();
  std::vector<float> block(1600 * 2, 0.1f);
  b.ndi->on_audio(block.data(), 1600, 2, 48000);
  EXPECT_TRUE(live->started());
  LogCapture log;
  b.ndi->on_error("Source NDI introuvable sur le réseau : REGIE (Caméra 1)");
  EXPECT_EQ(cue->status.load(), CueStatus::ERROR);
  EXPECT_EQ(b.finished, 1);
  EXPECT_EQ(b.ndi->stops, 1);
  EXPECT_TRUE(live->stopped());
  EXPECT_NE(log.text().find("[InAudioEngine] erreur source : Source NDI introuvable sur le réseau : REGIE (Caméra 1)"),
            std::string::npos);
  b.ndi->on_error("encore");  // the player has ended: nothing more
  EXPECT_EQ(b.finished, 1);
}

// ---- On a JACK server ----

TEST(JackLiveAudio, InputReachesTheOutputPort) {
  if (!testing::jack_server_answers()) GTEST_SKIP() << "no JACK server";
  SystemAudioBackend::Options options;
  options.jack_client_name = "tvx-test-" + std::to_string(getpid());
  auto backend = std::make_shared<SystemAudioBackend>(options);
  auto settings = testing::make_settings({{-1, 2}}, {{1, 0, 1}, {2, 0, 2}});
  AudioEngine::Options engine_options;
  engine_options.settings = [s = settings] { return std::shared_ptr<const SettingsValues>(s); };
  auto audio = std::make_shared<AudioEngine>(backend, engine_options);
  audio->open_persistent_streams();
  ASSERT_TRUE(testing::wait_until([&] { return audio->devices().is_open(OutputKey{std::nullopt, 2}); }, 10.0));

  testing::ToneClient tone("tvx-tone", 2, 440.0);
  ASSERT_TRUE(tone.ok());
  auto inputs = system_sound_inputs();
  // The tone's client is an input device of the list once the link has seen its ports.
  ASSERT_TRUE(testing::wait_until(
      [&] {
        const auto list = inputs->devices();
        return std::any_of(list.begin(), list.end(), [&](const SoundInputInfo& d) {
          return d.name == tone.name() && d.max_input_channels == 2 && d.default_sample_rate == 48000.0;
        });
      },
      10.0));

  auto def = std::make_shared<AudioInputDef>();
  def->device_name = tone.name();
  settings->audio_inputs.push_back(def);
  AudioInputServices services;
  services.call_in_main = gui_call_in_main();
  services.audio = audio->services();
  services.settings = [s = settings] { return std::shared_ptr<const SettingsValues>(s); };
  services.inputs = inputs;
  InAudioEngine engine(std::move(services));

  testing::JackRecorder recorder(2, 6.0);
  ASSERT_TRUE(recorder.ok());
  recorder.start();
  auto cue = std::make_shared<InAudioCue>();
  cue->id = "in-jack";
  cue->input_id = def->id;
  cue->faders = {{"1", 0.0}, {"2", 0.0}};
  int finished = 0;
  engine.play(cue, cue->snapshot(), [&](const CuePtr&) { ++finished; });
  ASSERT_EQ(cue->status.load(), CueStatus::PLAYING);
  const std::string ours = jack::Link::instance().client_name();
  // Heard once the tone has gone through the capture, the feeder and the output's mix.
  const auto heard = [&] {
    recorder.connect_from(ours);
    const auto samples = recorder.channel(0);
    std::size_t loud = 0;
    for (float v : samples) loud += std::abs(v) > 0.3f ? 1 : 0;
    return loud > 4800;
  };
  EXPECT_TRUE(testing::wait_until(heard, 5.0));
  // Half a second more of it.
  const std::size_t until = recorder.frames() + 24000;
  EXPECT_TRUE(testing::wait_until([&] { return recorder.frames() >= until; }, 10.0));
  recorder.stop();
  engine.stop(cue->id);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(cue->status.load(), CueStatus::DONE);
  // The tone's pitch survives the trip: zero crossings of the sounding stretch.
  const auto left = recorder.channel(0);
  std::size_t first = 0, last = 0, crossings = 0;
  for (std::size_t i = 1; i < left.size(); ++i) {
    if (left[i - 1] < 0.0f && left[i] >= 0.0f && std::abs(left[i - 1]) < 0.2f) {
      if (crossings == 0) first = i;
      last = i;
      ++crossings;
    }
  }
  ASSERT_GT(crossings, 100u);
  EXPECT_NEAR(48000.0 * static_cast<double>(crossings - 1) / static_cast<double>(last - first), 440.0, 5.0);
  audio->shutdown();
}

}  // namespace
}  // namespace tvx
