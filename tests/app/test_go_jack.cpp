// GO to sound: the playback engine with the real audio engine plays generated files
// through the ten-channel patch onto a JACK server with its dummy driver (ten
// playback ports), and what reaches the ports is recorded: the routed channels and
// only those, levels from volume, faders and console gains, the envelope's shape, a
// loop's joins, pause and resume, a stop with fade, and two cues mixed.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "audio/players/audio_engine.h"
#include "audio/backends/backend_system.h"
#include "jack/jack_link.h"
#include "core/models/cuelist.h"
#include "playback/playback_engine.h"
#include "support/audio_media.h"
#include "support/audio_player_fixture.h"
#include "support/jack_recorder.h"
#include "support/playback_fixture.h"

namespace tvx {
namespace {

constexpr int PORTS = 10;

std::string our_client() { return jack::Link::instance().client_name(); }

// The non-silent stretch of a recorded channel.
std::vector<float> sounding(const std::vector<float>& samples) {
  auto first = std::find_if(samples.begin(), samples.end(), [](float v) { return v != 0.0f; });
  auto last = std::find_if(samples.rbegin(), samples.rend(), [](float v) { return v != 0.0f; }).base();
  return first < last ? std::vector<float>(first, last) : std::vector<float>{};
}

// Follows the heard frames against frame k's expected value. On a loaded machine the
// recorder may miss a whole server period of what was played: such a stretch of
// `period` frames is skipped and counted. A frame below its value (a pause's or a
// resume's ramp) is counted in `ramped`. Anything else is a fault. Returns the frames
// accounted for, or 0 at the first frame that fits nowhere.
std::size_t follow(const std::vector<float>& heard, const std::function<float(std::size_t)>& expected,
                   std::size_t period, std::size_t& skipped, std::size_t& ramped) {
  std::size_t k = 0;
  skipped = 0;
  ramped = 0;
  for (float v : heard) {
    std::size_t j = 0;
    while (j <= 3 * period && v != expected(k + j)) j += period;
    if (j > 3 * period) {
      if (!(v > 0.0f && v < expected(k))) return 0;
      ++ramped;
      j = 0;
    }
    skipped += j;
    k += j + 1;
  }
  return k;
}

// A server cycle that the program's client missed leaves the client's last block in
// its port, and the recorder takes that block again: a sounding period equal to the
// one before it. The index-coded sounds followed here never repeat a period, so such
// a one is the server's, dropped and counted.
std::vector<float> without_replayed_periods(const std::vector<float>& samples, std::size_t period,
                                            std::size_t& replayed) {
  std::vector<float> out;
  replayed = 0;
  for (std::size_t at = 0; at < samples.size(); at += period) {
    const auto begin = samples.begin() + static_cast<std::ptrdiff_t>(at);
    const auto end = samples.begin() + static_cast<std::ptrdiff_t>(std::min(samples.size(), at + period));
    const bool sounding = std::any_of(begin, end, [](float v) { return v != 0.0f; });
    if (sounding && at >= period && std::equal(begin, end, begin - static_cast<std::ptrdiff_t>(period))) {
      ++replayed;
      continue;
    }
    out.insert(out.end(), begin, end);
  }
  return out;
}

std::vector<float> nonzero(const std::vector<float>& samples) {
  std::vector<float> out;
  std::copy_if(samples.begin(), samples.end(), std::back_inserter(out), [](float v) { return v != 0.0f; });
  return out;
}

double rms(const std::vector<float>& v, std::size_t from, std::size_t n) {
  double sum = 0.0;
  for (std::size_t i = from; i < from + n && i < v.size(); ++i) sum += v[i] * v[i];
  return std::sqrt(sum / static_cast<double>(n));
}

class JackGoToSound : public ::testing::Test {
 protected:
  void SetUp() override {
#if defined(__SANITIZE_THREAD__)
    // These count every sample the server heard; under ThreadSanitizer the test's own
    // recorder misses server cycles. The engine's JACK tests cover the threads there.
    GTEST_SKIP() << "comptes d'échantillons faussés sous ThreadSanitizer";
#endif
    // Asked through the program's own back-end rather than by a client of the test's: a
    // client opened and closed at once can stay stuck in libjack's close on a busy server.
    SystemAudioBackend::Options system;
    system.jack_client_name = "tvx-go-" + std::to_string(getpid());
    backend = std::make_shared<SystemAudioBackend>(system);
    const auto devices = backend->available() ? backend->output_devices() : std::vector<AudioDeviceInfo>{};
    if (std::none_of(devices.begin(), devices.end(), [](const AudioDeviceInfo& d) { return d.host_api.find("JACK") != std::string::npos; })) {
      GTEST_SKIP() << "aucun serveur JACK ne répond (scripts/test.sh en démarre un)";
    }
    // Patch 1 to port 1, 2 to port 4, 3 to port 7 of one ten-channel output.
    settings = testing::make_settings({{-1, PORTS}}, {{1, 0, 1}, {2, 0, 4}, {3, 0, 7}});
    AudioEngine::Options options;
    options.settings = [s = settings] { return std::shared_ptr<const SettingsValues>(s); };
    audio = std::make_shared<AudioEngine>(backend, options);
    audio->open_persistent_streams();
    ASSERT_TRUE(testing::wait_until([&] { return audio->devices().is_open(OutputKey{std::nullopt, PORTS}); }));
    list = std::make_shared<CueList>();
    EngineSet engines;
    engines.audio = audio;
    playback = std::make_unique<PlaybackEngine>(list, engines);
  }
  void TearDown() override {
    playback.reset();
    if (audio) audio->shutdown();
    console_state().reset_for_tests();
  }

  std::shared_ptr<AudioCue> cue_of(const std::filesystem::path& path, OrderedMap<double> faders = {{"1", 0.0}}) {
    auto cue = testing::audio_cue(path.string(), std::move(faders));
    list->add_cue(cue);
    audio->preload(cue->file_path);
    audio->cache().wait_idle();
    return cue;
  }
  // Starts recording every port fed by the engine, GOes on the cue, and records
  // `seconds` (pumping the GUI thread); `during` runs at `at` seconds. Both are the
  // recording's time from the first sound heard on port 1: a loaded machine may start
  // it late, and may hold this thread a while, so that a pause or a stop given by the
  // clock would find nothing playing yet, or nothing any more.
  std::vector<std::vector<float>> record(const std::vector<std::shared_ptr<AudioCue>>& cues, double seconds,
                                         std::function<void(const testing::JackRecorder&)> during = {},
                                         double at = 0.0) {
    constexpr double START_CAP_S = 10.0;  // only a start that never comes reaches it
    testing::JackRecorder recorder(PORTS, seconds + START_CAP_S + 1.0);
    EXPECT_TRUE(recorder.ok());
    period = recorder.period();
    recorder.connect_from(our_client());
    recorder.start();
    for (auto& cue : cues) playback->go_cue(cue);
    const auto begin = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count(); };
    constexpr double rate = 48000.0;  // the test server's and every file's
    std::optional<std::size_t> sounding_from;  // the recording's frame
    std::size_t in_during = 0;                  // frames recorded while `during` waited
    bool done = false;
    while (true) {
      recorder.connect_from(our_client());  // streams opened meanwhile
      if (!sounding_from) {
        const auto first = recorder.channel(0);
        const auto sound = std::find_if(first.begin(), first.end(), [](float v) { return v != 0.0f; });
        if (sound != first.end()) {
          sounding_from = static_cast<std::size_t>(sound - first.begin());
        } else if (elapsed() > START_CAP_S) {
          break;  // nothing sounds: the test's checks say so
        }
      }
      if (sounding_from) {
        const double played = static_cast<double>(recorder.frames() - *sounding_from - in_during) / rate;
        if (during && !done && played >= at) {
          const std::size_t from = recorder.frames();
          during(recorder);
          in_during = recorder.frames() - from;
          done = true;
        }
        if (played >= seconds) break;
      }
      testing::pump_for(0.005);
    }
    recorder.stop();
    xruns = recorder.xruns();
    std::vector<std::vector<float>> ports;
    for (int k = 0; k < PORTS; ++k) ports.push_back(recorder.channel(static_cast<std::size_t>(k)));
    return ports;
  }

  testing::TempFolder dir{"tvx-go"};
  std::shared_ptr<SystemAudioBackend> backend;
  std::shared_ptr<SettingsValues> settings;
  std::shared_ptr<AudioEngine> audio;
  CueListPtr list;
  std::unique_ptr<PlaybackEngine> playback;
  std::size_t period = 256;  // of the last recording
  std::uint64_t xruns = 0;   // cycles the server ran late during it
  // A sound of `frames` heard whole, to two periods; short by up to eight more when the
  // server ran late in its cycles, whose periods the recorder then missed.
  ::testing::AssertionResult heard_length(std::size_t heard, std::size_t frames) const {
    const std::size_t short_at_most = (xruns > 0 ? 10 : 2) * period;
    if (heard <= frames + 2 * period && heard + short_at_most >= frames) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << heard << " frames heard of " << frames << " (" << xruns
                                         << " late cycles, periods of " << period << ")";
  }
  // Every frame of `total` followed. A server late in its cycles may keep the recorder
  // from whole periods: inside the sound they are skipped and counted by follow(), and
  // at its end less than a period of it may go unheard.
  ::testing::AssertionResult all_heard(std::size_t followed, std::size_t total) const {
    if (followed == total || (xruns > 0 && followed < total && total - followed < period)) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << followed << " frames followed of " << total << " (" << xruns
                                         << " late cycles, periods of " << period << ")";
  }
};

TEST_F(JackGoToSound, RoutedChannelsCarryTheLevelsOfVolumeFadersAndConsole) {
  const auto file = testing::make_float_wav(dir, "dc.wav", 24000, 2, 48000, [](std::size_t, int c) { return c ? 0.4f : 0.2f; });
  auto cue = cue_of(file, {{"1", 0.0}, {"2", -6.0}});
  cue->volume = -6.0;
  console_state().set_channel_gain(2, 0.5);
  const auto ports = record({cue}, 0.9);
  const double master = std::pow(10.0, -6.0 / 20.0);
  const auto one = sounding(ports[0]), four = sounding(ports[3]);
  ASSERT_TRUE(heard_length(one.size(), 24000));
  ASSERT_TRUE(heard_length(four.size(), 24000));
  EXPECT_NEAR(one[12000], 0.2 * master, 1e-6);
  EXPECT_NEAR(four[12000], 0.4 * master * master * 0.5, 1e-6);
  for (int k : {1, 2, 4, 5, 6, 7, 8, 9}) {
    EXPECT_TRUE(std::all_of(ports[k].begin(), ports[k].end(), [](float v) { return v == 0.0f; })) << "port " << k + 1;
  }
  EXPECT_TRUE(testing::wait_until([&] { return cue->status.load() == CueStatus::IDLE; }));
}

TEST_F(JackGoToSound, EnvelopeShapesTheSound) {
  const auto file = testing::make_float_wav(dir, "env.wav", 48000, 1, 48000, [](std::size_t, int) { return 0.5f; });
  auto cue = cue_of(file);
  cue->volume_env.set({{0.0, -40.0}, {1.0, 0.0}});
  const auto one = sounding(record({cue}, 1.4)[0]);
  ASSERT_TRUE(heard_length(one.size(), 48000));
  EXPECT_NEAR(one.front(), 0.005, 0.005 * 1e-3);
  EXPECT_NEAR(one.back(), 0.5, 0.5 * 1e-3);
  // Within a lost server period of its place (0.2 dB at this slope); periods the
  // recorder missed before it bring a later point of the ramp there.
  const auto level = [](double t) { return 0.5 * std::pow(10.0, (-40.0 + 40.0 * std::min(t, 1.0)) / 20.0); };
  const double missed_s = static_cast<double>(one.size() < 48000 ? 48000 - one.size() : 0) / 48000.0;
  for (double t : {0.25, 0.5, 0.75}) {
    const double heard = one[static_cast<std::size_t>(t * 48000)];
    EXPECT_GE(heard, level(t) * 0.975) << t;
    EXPECT_LE(heard, level(t + missed_s) * 1.025) << t;
  }
}

TEST_F(JackGoToSound, LoopsJoinAndPauseResumesWithoutLosingAFrame) {
  // Every frame tells its index, so a lost, repeated or misplaced frame shows.
  const auto file = testing::make_float_wav(dir, "count.wav", 9600, 1, 48000,
                                            [](std::size_t i, int) { return static_cast<float>(i + 1) / 16384.0f; });
  auto cue = cue_of(file);
  cue->loop = true;
  cue->loop_count = 3;
  // A gap of silence (a machine too loaded to keep up) loses no frame: only frames count.
  std::size_t lost = 0, ramped = 0, replayed = 0;
  const auto one = nonzero(without_replayed_periods(record({cue}, 1.0)[0], period, replayed));
  EXPECT_TRUE(all_heard(
      follow(one, [](std::size_t k) { return static_cast<float>(k % 9600 + 1) / 16384.0f; }, period, lost, ramped),
      28800u));
  EXPECT_LE(lost, 2048u);
  EXPECT_LE(replayed * period, 2048u);
  EXPECT_EQ(ramped, 0u);

  // Two seconds, so that the pause falls within the sound however late this thread runs.
  auto paused = cue_of(testing::make_float_wav(dir, "count2.wav", 96000, 1, 48000,
                                               [](std::size_t i, int) { return static_cast<float>(i + 1) / 131072.0f; }));
  const auto recorded = record(
      {paused}, 3.0,
      [&](const testing::JackRecorder& recorder) {
        playback->pause_cue(paused->id);
        // Held until the pause is heard (a silent period): a loaded machine may run no
        // cycle for as long as the hold, and a pause no cycle saw would be no pause.
        EXPECT_TRUE(testing::wait_until(
            [&] {
              const auto last = recorder.tail(0, period);
              return last.size() == period && std::all_of(last.begin(), last.end(), [](float v) { return v == 0.0f; });
            },
            10.0));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        playback->resume_cue(paused->id);
      },
      0.2)[0];
  const auto heard = sounding(recorded);
  const auto frames = nonzero(without_replayed_periods(recorded, period, replayed));
  EXPECT_TRUE(all_heard(
      follow(frames, [](std::size_t k) { return static_cast<float>(k + 1) / 131072.0f; }, period, lost, ramped),
      96000u));
  EXPECT_LE(lost, 2048u);
  EXPECT_LE(replayed * period, 2048u);
  // The pause ramps out and the resume in, each over a few milliseconds of frames.
  EXPECT_GT(ramped, 0u);
  EXPECT_LE(ramped, 2 * Declick(48000).length());
  EXPECT_GT(heard.size(), 96000u + 9600u);  // the pause is in there
}

TEST_F(JackGoToSound, StopWithFadeReachesMinusSixtyOverItsDurationAndCuesMix) {
  auto looping = cue_of(testing::make_float_wav(dir, "dc5.wav", 4800, 1, 48000, [](std::size_t, int) { return 0.5f; }));
  looping->loop = true;
  const auto one = sounding(record({looping}, 1.8, [&](const testing::JackRecorder&) { playback->stop_cue(looping->id, 1.0); }, 0.3)[0]);
  // Full level, then a straight line in dB down to about -60 dB over one second, then silence.
  std::size_t fall = 0;
  while (fall < one.size() && one[fall] == 0.5f) ++fall;
  ASSERT_GT(fall, 4800u);
  const double duration = static_cast<double>(one.size() - fall) / 48000.0;
  EXPECT_NEAR(duration, 1.0, 0.12);
  const double end_db = 20.0 * std::log10(rms(one, one.size() - 480, 480) / 0.5);
  EXPECT_LT(end_db, -54.0);
  const double mid_db = 20.0 * std::log10(rms(one, fall + static_cast<std::size_t>(0.5 * 48000) - 240, 480) / 0.5);
  EXPECT_NEAR(mid_db, -30.0, 4.0);

  // Two cues on the same patch channel add up at the port.
  auto a = cue_of(testing::make_float_wav(dir, "a.wav", 48000, 1, 48000, [](std::size_t, int) { return 0.1f; }));
  auto b = cue_of(testing::make_float_wav(dir, "b.wav", 48000, 1, 48000, [](std::size_t, int) { return 0.2f; }));
  const auto mixed = record({a, b}, 1.0)[0];
  EXPECT_GT(std::count(mixed.begin(), mixed.end(), 0.3f), 24000);
}

}  // namespace
}  // namespace tvx
