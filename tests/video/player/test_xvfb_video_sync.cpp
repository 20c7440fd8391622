// Picture against sound over three minutes of one video cue, through the program's own
// engines on a real X server and the JACK server (whose dummy driver's clock runs off
// the machine's): the real video engine and software windows, the sound through the
// audio engine. The picture's time is read as each picture reaches its window, the
// sound's at the JACK ports, both against the steady clock; they stay within one frame,
// also after a pause, a seek and a change of speed. A clip without sound plays on the
// player's own clock.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QVideoFrame>
#include <QVideoSink>

#include <jack/jack.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "audio/players/audio_engine.h"
#include "audio/backends/backend_system.h"
#include "core/models/cue_media.h"
#include "jack/jack_link.h"
#include "fake_player_window.h"
#include "support/audio_media.h"
#include "support/audio_player_fixture.h"
#include "support/event_pump.h"
#include "support/test_files.h"
#include "video/player/engine_windows.h"
#include "video/player/output_common.h"
#include "video/player/video_engine.h"
#include "video/player/window_factory.h"
#include "video/render/software_output_window.h"
#include "support/need_program.h"

namespace tvx {
namespace {

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

constexpr int FPS = 25;
constexpr double FRAME_MS = 1000.0 / FPS;
constexpr int SOUND_BLOCK_MS = 10;  // the left channel's index moves on every 10 ms
constexpr int SOUND_CYCLE = 1000;   // ... and starts again every 10 s

double steady_ms(SteadyClock::time_point t) {
  return std::chrono::duration<double, std::milli>(t.time_since_epoch()).count();
}

// `seconds` of pictures and, unless `sound` is false, PCM sound whose left channel
// carries the index of its 10 ms block as its level (exact in 16 bits).
fs::path make_clip(const fs::path& path, double seconds, bool sound) {
  std::string command = fmt::format(
      "ffmpeg -nostdin -v error -y -f lavfi -i testsrc=size=320x180:rate={}:duration={} ", FPS, seconds);
  if (sound) {
    command += fmt::format("-f lavfi -i \"aevalsrc=exprs=(1+mod(floor(t*{})\\,{}))/1024|0.5:s=48000:c=stereo:d={}\" "
                           "-c:a pcm_s16le ",
                           1000 / SOUND_BLOCK_MS, SOUND_CYCLE, seconds);
  }
  command += fmt::format("-c:v mpeg4 -q:v 5 -g 25 -shortest \"{}\"", path.string());
  if (std::system(command.c_str()) != 0) throw std::runtime_error("ffmpeg n'a pas pu faire " + path.string());
  return path;
}

// Records, at the JACK ports, where each 10 ms block of the sound begins: the block's
// index and the steady-clock time of its first frame (JACK's cycle times are the
// monotonic clock's, brought to the steady clock once).
class SoundBoundaries {
 public:
  struct Boundary {
    double at_ms;
    int index;
  };

  SoundBoundaries() {
    jack_status_t status;
    client_ = jack_client_open("tvx-sync-probe", JackNoStartServer, &status);
    deletions_ = jack::libjack_deletions_at_last_open();
    if (!client_) return;
    port_ = jack_port_register(client_, "in_1", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    rate_ = jack_get_sample_rate(client_);
    offset_ms_ = steady_ms(SteadyClock::now()) - static_cast<double>(jack_get_time()) / 1000.0;
    boundaries_.reserve(40000);
    jack_set_process_callback(client_, &SoundBoundaries::process, this);
    jack_activate(client_);
  }
  ~SoundBoundaries() {
    if (client_) jack::close_unless_deleted(client_, deletions_);
  }
  bool ok() const { return client_ && port_; }
  // Listens to the left output of `client`.
  void connect_from(const std::string& client) {
    const std::string from = client + ":audio1_1";
    if (!jack_port_connected_to(port_, from.c_str())) jack_connect(client_, from.c_str(), jack_port_name(port_));
  }
  std::vector<Boundary> boundaries() const {
    std::lock_guard lock(mutex_);
    return boundaries_;
  }

 private:
  static int process(jack_nframes_t n, void* self) {
    auto* probe = static_cast<SoundBoundaries*>(self);
    const auto* in = static_cast<const float*>(jack_port_get_buffer(probe->port_, n));
    const double cycle_ms =
        static_cast<double>(jack_frames_to_time(probe->client_, jack_last_frame_time(probe->client_))) / 1000.0 +
        probe->offset_ms_;
    std::unique_lock lock(probe->mutex_, std::try_to_lock);  // a test's probe: never waits in the cycle
    for (jack_nframes_t k = 0; k < n; ++k) {
      const long level = std::lround(in[k] * 1024.0f);
      const int index = level >= 1 && level <= SOUND_CYCLE ? static_cast<int>(level - 1) : -1;
      if (index != probe->last_ && index >= 0 && probe->last_ >= 0 && lock.owns_lock() &&
          probe->boundaries_.size() < probe->boundaries_.capacity()) {
        probe->boundaries_.push_back({cycle_ms + 1000.0 * k / probe->rate_, index});
      }
      probe->last_ = index;
    }
    return 0;
  }

  jack_client_t* client_ = nullptr;
  std::uint64_t deletions_ = 0;  // libjack's deletions of clients when it opened
  jack_port_t* port_ = nullptr;
  double rate_ = 48000.0;
  double offset_ms_ = 0.0;
  int last_ = -1;
  mutable std::mutex mutex_;
  std::vector<Boundary> boundaries_;
};

// Each picture as it reaches the window: its media time and the steady-clock time.
struct Shown {
  double at_ms;
  double media_ms;
};

class XvfbVideoSync : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "runs under the test script's X server";
    TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
    SystemAudioBackend::Options system;
    system.jack_client_name = "tvx-vsync-" + std::to_string(getpid());
    backend = std::make_shared<SystemAudioBackend>(system);
    const auto devices = backend->available() ? backend->output_devices() : std::vector<AudioDeviceInfo>{};
    if (std::none_of(devices.begin(), devices.end(),
                     [](const AudioDeviceInfo& d) { return d.host_api.find("JACK") != std::string::npos; }))
      GTEST_SKIP() << "no JACK server answers (scripts/test.sh starts one)";
    AudioEngine::Options options;
    options.settings = [s = testing::make_settings({{-1, 2}}, {{1, 0, 1}, {2, 0, 2}})] {
      return std::shared_ptr<const SettingsValues>(s);
    };
    audio = std::make_shared<AudioEngine>(backend, options);
    audio->open_persistent_streams();
    ASSERT_TRUE(testing::wait_until([&] { return audio->devices().is_open(OutputKey{std::nullopt, 2}); }));
    WindowMakers makers;
    makers.software = [](const OutputWindowArgs& args) { return make_software_window(args, {}); };
    auto machine = std::make_shared<SettingsValues>();
    machine->gpu_rendering = false;
    makers.settings = [machine] { return std::shared_ptr<const SettingsValues>(machine); };
    VideoEngine::Services engine =
        video_engine_services(testing::gui_call_in_main(), std::make_shared<const WindowFactory>(makers));
    engine.audio = audio->services();
    video = std::make_shared<VideoEngine>(std::move(engine));
  }
  void TearDown() override {
    if (video) video->shutdown();
    testing::pump_for(0.5);
    video.reset();
    if (audio) audio->shutdown();
  }

  std::shared_ptr<VideoCue> cue_of(const fs::path& path, const std::string& id) {
    auto cue = std::make_shared<VideoCue>();
    cue->id = id;
    cue->file_path = path.string();
    cue->faders = {{"1", 0.0}, {"2", 0.0}};
    return cue;
  }

  // GO from a worker thread, as the playback engine gives it; then every picture the
  // window is given is noted.
  void go(const std::shared_ptr<VideoCue>& cue, std::vector<Shown>& shown) {
    std::thread([&] { video->play(cue, cue->snapshot(), [this](const CuePtr&) { ++finished; }, {}); }).join();
    OutputCommonMixin* window = nullptr;
    ASSERT_TRUE(testing::pump_until(
        [&] { return (window = dynamic_cast<OutputCommonMixin*>(video->picture_target(cue->id).get())) != nullptr; },
        10.0));
    QObject::connect(window->sink(), &QVideoSink::videoFrameChanged, window->widget(), [&shown](const QVideoFrame& f) {
      if (f.isValid()) shown.push_back({steady_ms(SteadyClock::now()), static_cast<double>(f.startTime()) / 1000.0});
    });
  }

  std::shared_ptr<SystemAudioBackend> backend;
  std::shared_ptr<AudioEngine> audio;
  std::shared_ptr<VideoEngine> video;
  std::atomic<int> finished{0};
};

// The sound's media time at `at_ms` from the boundaries (the last one before it, moved
// on at `speed`), the 10 s cycle of the index unwrapped near `near_ms`; none before any.
std::optional<double> sound_at(const std::vector<SoundBoundaries::Boundary>& b, double at_ms, double near_ms,
                               double speed) {
  auto it = std::upper_bound(b.begin(), b.end(), at_ms, [](double t, const auto& x) { return t < x.at_ms; });
  if (it == b.begin()) return std::nullopt;
  --it;
  if (at_ms - it->at_ms > 2 * SOUND_BLOCK_MS / speed) return std::nullopt;  // no sound there (paused, seeking)
  const double in_cycle = it->index * SOUND_BLOCK_MS + (at_ms - it->at_ms) * speed;
  const double cycle = SOUND_CYCLE * SOUND_BLOCK_MS;
  return in_cycle + cycle * std::round((near_ms - in_cycle) / cycle);
}

TEST_F(XvfbVideoSync, PictureFollowsItsSound) {
  testing::TempFolder media("tvx-video-sync");
  const fs::path clip = make_clip(media / "sync.mkv", 200.0, true);
  SoundBoundaries probe;
  ASSERT_TRUE(probe.ok());
  const std::string client = jack::Link::instance().client_name();
  auto cue = cue_of(clip, "sync");
  std::vector<Shown> shown;
  go(cue, shown);
  ASSERT_TRUE(testing::pump_until([&] { return video->soundtrack("sync") == Soundtrack::RUNNING; }, 10.0));
  probe.connect_from(client);

  // Stretches measured once each change has settled, with the speed they play at.
  struct Stretch {
    const char* what;
    double from_ms, to_ms, speed;
  };
  std::vector<Stretch> stretches;
  const double settle_s = 1.0;
  auto measure = [&](const char* what, double seconds, double speed) {
    testing::pump_for(settle_s);
    const double from = steady_ms(SteadyClock::now());
    testing::pump_for(seconds);
    stretches.push_back({what, from, steady_ms(SteadyClock::now()), speed});
  };
  measure("playing", 60.0, 1.0);
  video->pause("sync");
  testing::pump_for(2.0);
  video->resume("sync");
  measure("after a pause", 30.0, 1.0);
  video->seek("sync", 100.0);
  measure("after a seek", 30.0, 1.0);
  video->update_playback_rate("sync", 2.0);
  measure("at speed 2.0", 20.0, 2.0);
  video->update_playback_rate("sync", 1.0);
  measure("back at speed 1.0", 20.0, 1.0);
  EXPECT_EQ(finished.load(), 0) << "the cue ended early";
  EXPECT_EQ(cue->status.load(), CueStatus::PLAYING);

  const auto sound = probe.boundaries();
  for (const Stretch& s : stretches) {
    std::vector<double> errors;
    for (const Shown& p : shown) {
      if (p.at_ms < s.from_ms || p.at_ms > s.to_ms) continue;
      // The picture shown from here on stands for [media, media + frame); the sound is
      // compared with the middle of that span.
      if (auto heard = sound_at(sound, p.at_ms, p.media_ms, s.speed)) errors.push_back(*heard - p.media_ms);
    }
    ASSERT_GT(errors.size(), static_cast<std::size_t>((s.to_ms - s.from_ms) / FRAME_MS * s.speed / 2)) << s.what;
    std::sort(errors.begin(), errors.end());
    const double median = errors[errors.size() / 2];
    const double low = errors[errors.size() / 100], high = errors[errors.size() - 1 - errors.size() / 100];
    std::printf("%s: sound minus picture median %.1f ms, 1%% %.1f ms, 99%% %.1f ms, over %zu pictures\n", s.what,
                median, low, high, errors.size());
    // The picture shown covers one frame of media from its start.
    EXPECT_LE(std::abs(median - FRAME_MS * s.speed / 2), FRAME_MS) << s.what;
    EXPECT_GE(low, -FRAME_MS) << s.what;
    EXPECT_LE(high, 2 * FRAME_MS * s.speed) << s.what;
  }

  // A clip without sound plays on the player's clock: no stall, no fault.
  video->stop("sync", 0.0);
  testing::pump_for(0.5);
  const fs::path mute = make_clip(media / "mute.mkv", 3.0, false);
  auto silent = cue_of(mute, "mute");
  std::vector<Shown> pictures;
  const int before = finished.load();
  go(silent, pictures);
  ASSERT_TRUE(testing::pump_until([&] { return finished.load() > before; }, 10.0)) << "the silent clip stalled";
  EXPECT_EQ(silent->status.load(), CueStatus::DONE);
  ASSERT_GT(pictures.size(), 40u);
  EXPECT_GT(pictures.back().media_ms, 2500.0);
  const double took = pictures.back().at_ms - pictures.front().at_ms;
  EXPECT_NEAR(took, pictures.back().media_ms - pictures.front().media_ms, 200.0) << "not on the steady clock";
}

}  // namespace
}  // namespace tvx
