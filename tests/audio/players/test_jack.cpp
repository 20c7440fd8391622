// The audio engine on a real JACK server with the dummy driver (48 kHz), reached by
// the process's JACK client: what its cues play is recorded at the server's playback
// ports. Files at every common rate and width are heard at their pitch and level;
// with sixteen cues playing, a seventeenth still reaches its port; a cue playing
// when its server is killed ends in error. The shared server is started by
// scripts/test.sh; the test that kills a server starts a private one and runs in a
// child process of its own (the process has one JACK client).
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

#include "audio/players/audio_engine.h"
#include "audio/backends/backend_system.h"
#include "jack/jack_link.h"
#include "core/settings.h"
#include "support/audio_media.h"
#include "support/audio_player_fixture.h"
#include "core/models/cuelist.h"
#include "support/child_scenario.h"
#include "support/jack_recorder.h"
#include "support/log_capture.h"
#include "support/need_program.h"

namespace tvx {
namespace {

using Clock = std::chrono::steady_clock;

std::shared_ptr<SystemAudioBackend> jack_backend() {
  SystemAudioBackend::Options options;
  options.jack_client_name = "tvx-test-" + std::to_string(getpid());
  return std::make_shared<SystemAudioBackend>(options);
}

std::string our_client() { return jack::Link::instance().client_name(); }

bool jack_reached(AudioBackend& backend) {
  const auto devices = backend.available() ? backend.output_devices() : std::vector<AudioDeviceInfo>{};
  return std::any_of(devices.begin(), devices.end(),
                     [](const AudioDeviceInfo& d) { return d.host_api.find("JACK") != std::string::npos; });
}

// An engine whose one output, the default device with `ports` channels, carries patch
// channel p on port p.
struct JackEngine {
  explicit JackEngine(int ports) : ports(ports), backend(jack_backend()) {
    std::vector<testing::Route> routes;
    for (int p = 1; p <= ports; ++p) routes.push_back({p, 0, p});
    settings = testing::make_settings({{-1, ports}}, routes);
    AudioEngine::Options options;
    options.settings = [s = settings] { return std::shared_ptr<const SettingsValues>(s); };
    engine = std::make_shared<AudioEngine>(backend, options);
    engine->open_persistent_streams();
    open = testing::wait_until([&] { return engine->devices().is_open(OutputKey{std::nullopt, ports}); }, 10.0);
  }
  ~JackEngine() {
    engine->shutdown();
    console_state().reset_for_tests();
  }
  std::shared_ptr<AudioCue> cue(const std::filesystem::path& file, int faders) {
    OrderedMap<double> levels;
    for (int p = 1; p <= faders; ++p) levels.set(std::to_string(p), 0.0);
    auto cue = testing::audio_cue(file.string(), levels);
    engine->preload(cue->file_path);
    engine->cache().wait_idle();
    return cue;
  }

  int ports;
  std::shared_ptr<SystemAudioBackend> backend;
  std::shared_ptr<SettingsValues> settings;
  std::shared_ptr<AudioEngine> engine;
  bool open = false;
};

// The sounding stretch of a recorded port.
std::vector<float> sounding(const std::vector<float>& samples) {
  auto first = std::find_if(samples.begin(), samples.end(), [](float v) { return v != 0.0f; });
  auto last = std::find_if(samples.rbegin(), samples.rend(), [](float v) { return v != 0.0f; }).base();
  return first < last ? std::vector<float>(first, last) : std::vector<float>{};
}

// Frequency (from the upward zero crossings, at 48 kHz) and RMS of stretches of 2400
// frames of `v`, each the median over five stretches: a server period lost by a loaded
// machine spoils one stretch at most.
struct Tone {
  double frequency = 0.0;
  double rms = 0.0;
};
Tone tone_of(const std::vector<float>& v) {
  constexpr std::size_t N = 2400;
  std::vector<double> freqs, levels;
  for (int k = 0; k < 5 && v.size() > N; ++k) {
    const std::size_t from = (v.size() - N) * static_cast<std::size_t>(k + 1) / 6;
    std::size_t first = 0, last = 0, crossings = 0;
    double sum = 0.0;
    for (std::size_t i = from; i < from + N; ++i) {
      sum += static_cast<double>(v[i]) * v[i];
      if (i > from && v[i - 1] < 0.0f && v[i] >= 0.0f) {
        if (crossings == 0) first = i;
        last = i;
        ++crossings;
      }
    }
    freqs.push_back(crossings > 1 ? 48000.0 * static_cast<double>(crossings - 1) / static_cast<double>(last - first) : 0.0);
    levels.push_back(std::sqrt(sum / N));
  }
  if (freqs.empty()) return {};
  std::sort(freqs.begin(), freqs.end());
  std::sort(levels.begin(), levels.end());
  return {freqs[freqs.size() / 2], levels[levels.size() / 2]};
}

TEST(JackEngine, FilesAtEveryRateAndWidthAreHeardAtTheirPitchAndLevel) {
  constexpr int PORTS = 6;
  JackEngine jack(PORTS);
  if (!jack_reached(*jack.backend)) GTEST_SKIP() << "aucun serveur JACK ne répond (scripts/test.sh en démarre un)";
  ASSERT_TRUE(jack.open);
  struct Case {
    int rate;
    int channels;
  };
  testing::TempFolder dir("tvx-jack-rates");
  // Channel c of every file is a sine of 300 × (c + 1) Hz at 0.5.
  auto tone = [](int c) { return 300.0 * (c + 1); };
  for (const Case& c : {Case{22050, 1}, Case{44100, 2}, Case{48000, 6}, Case{96000, 4}}) {
    SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " channels");
    const auto file = testing::make_float_wav(dir, "tone" + std::to_string(c.rate) + ".wav",
                                              static_cast<std::size_t>(c.rate / 2), c.channels, c.rate,
                                              [&](std::size_t i, int ch) {
                                                return static_cast<float>(
                                                    0.5 * std::sin(2.0 * M_PI * tone(ch) * static_cast<double>(i) / c.rate));
                                              });
    auto cue = jack.cue(file, PORTS);
    testing::JackRecorder recorder(PORTS, 2.0);
    ASSERT_TRUE(recorder.ok());
    ASSERT_EQ(recorder.connect_from(our_client()), PORTS);
    recorder.start();
    std::atomic<int> finished{0};
    jack.engine->play(cue, cue->snapshot(), [&](const CuePtr&) { ++finished; });
    ASSERT_TRUE(testing::wait_until([&] { return finished.load() == 1; }, 10.0));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    recorder.stop();
    EXPECT_EQ(cue->status.load(), CueStatus::IDLE);
    for (int port = 0; port < PORTS; ++port) {
      SCOPED_TRACE("port " + std::to_string(port + 1));
      const auto heard = sounding(recorder.channel(static_cast<std::size_t>(port)));
      // Half a second at the server's rate (a server period lost to a loaded machine aside).
      EXPECT_NEAR(static_cast<double>(heard.size()), 24000.0, 520.0);
      const double expected = tone(std::min(port, c.channels - 1));
      const Tone tone = tone_of(heard);
      EXPECT_NEAR(tone.frequency, expected, expected * 0.005);
      EXPECT_NEAR(tone.rms, 0.5 / std::sqrt(2.0), 0.5 / std::sqrt(2.0) * 0.05);
    }
  }
}

TEST(JackEngine, WithSixteenCuesPlayingASeventeenthGoReachesItsPort) {
  JackEngine jack(2);
  if (!jack_reached(*jack.backend)) GTEST_SKIP() << "aucun serveur JACK ne répond (scripts/test.sh en démarre un)";
  ASSERT_TRUE(jack.open);
  testing::TempFolder dir("tvx-jack-many");
  const auto bed = testing::make_float_wav(dir, "bed.wav", 4800, 1, 48000, [](std::size_t, int) { return 0.01f; });
  const auto last = testing::make_float_wav(dir, "last.wav", 4800, 1, 48000, [](std::size_t, int) { return 0.25f; });
  std::vector<std::shared_ptr<AudioCue>> cues;
  for (int k = 0; k < 16; ++k) {
    auto cue = jack.cue(bed, 1);
    cue->loop = true;
    jack.engine->play(cue, cue->snapshot(), {});
    cues.push_back(cue);
  }
  for (auto& cue : cues) ASSERT_TRUE(testing::wait_until([&] { return jack.engine->player_ready(cue->id); }));
  testing::JackRecorder recorder(2, 3.0);
  ASSERT_TRUE(recorder.ok());
  ASSERT_EQ(recorder.connect_from(our_client()), 2);
  recorder.start();
  auto seventeenth = jack.cue(last, 0);
  seventeenth->faders = OrderedMap<double>{{"2", 0.0}};
  jack.engine->play(seventeenth, seventeenth->snapshot(), {});
  ASSERT_TRUE(testing::wait_until([&] { return seventeenth->status.load() == CueStatus::IDLE; }, 10.0));
  // Its end is announced a few periods before its last sample is heard.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  recorder.stop();
  const auto bed_port = recorder.channel(0), last_port = recorder.channel(1);
  EXPECT_GT(std::count(last_port.begin(), last_port.end(), 0.25f), 4000);
  const auto mixed = std::count_if(bed_port.begin(), bed_port.end(), [](float v) { return std::abs(v - 0.16f) < 1e-5f; });
  EXPECT_GT(mixed, 4000);  // the sixteen went on meanwhile
  jack.engine->stop_all(0.0);
}

using testing::Checks;
using testing::have_jackd;

// The server goes away while a cue plays: the cue ends in error with a warning that
// names its output, and no control call waits for the dead server.
void killed_server_scenario() {
  Checks check;
  {
    testing::PrivateJackServer server(testing::PRIVATE_SERVER);
    if (!server.ready()) {
      check.expect(false, "le serveur JACK privé ne démarre pas");
      check.finish();
    }
    setenv("JACK_DEFAULT_SERVER", server.name().c_str(), 1);
    LogCapture log;
    JackEngine jack(2);
    check.expect(jack.open, "sortie ouverte");
    testing::TempFolder dir("tvx-jack-loss");
    auto cue = jack.cue(testing::make_float_wav(dir, "loop.wav", 4800, 1, 48000, [](std::size_t, int) { return 0.1f; }), 1);
    cue->loop = true;
    std::atomic<int> finished{0};
    jack.engine->play(cue, cue->snapshot(), [&](const CuePtr&) { ++finished; });
    check.expect(testing::wait_until([&] { return cue->status.load() == CueStatus::PLAYING; }), "la cue joue");
    server.stop(SIGKILL);
    check.expect(testing::wait_until([&] { return finished.load() == 1; }, 5.0), "la cue s'arrête");
    check.expect(cue->status.load() == CueStatus::ERROR, "la cue finit en erreur");
    const std::string text = log.text();
    check.expect(text.find("[system, JACK, 2 canaux] perdue ou indisponible : la cue " + CueList::label(*cue)) !=
                     std::string::npos,
                 "une ligne nomme la sortie, son périphérique et la cue\n" + text);
    const auto start = Clock::now();
    auto again = jack.cue(dir / "loop.wav", 1);
    jack.engine->play(again, again->snapshot(), {});
    jack.engine->stop_all(0.0);
    check.expect(std::chrono::duration<double>(Clock::now() - start).count() < 1.0, "GO et arrêt sans attente");
  }
  check.finish();
}

TEST(JackServerLoss, ACuePlayingWhenItsServerIsKilledEndsInError) {
  TVX_NEED_PROGRAM("jackd", "jackd2");
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(killed_server_scenario(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tvx
