// Warm streams on a real JACK server with the dummy driver, reached by PortAudio's
// JACK host API: what a cue writes is recorded at the server's playback ports. The
// shared server is started by scripts/test.sh; the tests that stop or freeze a
// server start a private one and run in a child process of their own (PortAudio
// joins its server once per process).
#include <pa_jack.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>
#include <tuple>

#include <gtest/gtest.h>

#include "audio/backend_portaudio.h"
#include "audio/warm_streams.h"
#include "core/settings.h"
#include "support/jack_recorder.h"
#include "support/log_capture.h"

namespace tvx {
namespace {

using Clock = std::chrono::steady_clock;
const WarmKey STEREO_48K{std::nullopt, 2, 48000};

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

std::shared_ptr<AudioBackend> jack_backend() {
  PortAudioBackend::Options options;
  options.jack_client_name = "tvx-test-" + std::to_string(getpid());
  return std::make_shared<PortAudioBackend>(options);
}

std::string portaudio_client() {
  const char* name = nullptr;
  PaJack_GetClientName(&name);
  return name ? name : "";
}

WarmStreams::Options default_output() {
  auto settings = std::make_shared<SettingsValues>();
  auto out = std::make_shared<AudioOutput>();
  out->num_channels = 2;
  settings->audio_outputs.push_back(out);
  WarmStreams::Options options;
  options.settings = [settings] { return std::shared_ptr<const SettingsValues>(settings); };
  return options;
}

std::shared_ptr<WarmStream> wait_for_stream(WarmStreams& warm, double seconds = 5.0) {
  const auto start = Clock::now();
  while (seconds_since(start) < seconds) {
    if (auto stream = warm.get_warm_stream(std::nullopt, 2, 48000)) return stream;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return nullptr;
}

template <class Condition>
bool wait_until(Condition condition, double seconds) {
  const auto start = Clock::now();
  while (!condition()) {
    if (seconds_since(start) > seconds) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// A cue of constant levels (`left` and `right`) that ends after `frames` frames, or
// never when `frames` is 0.
WarmStream::CueCallback constant_cue(float left, float right, std::size_t frames,
                                     std::shared_ptr<std::atomic<std::size_t>> played) {
  return [=](AudioBlock& block) {
    if (frames && played->load() >= frames) return CallbackResult::Complete;
    for (std::size_t f = 0; f < block.frames; ++f) {
      block.data[2 * f] = left;
      block.data[2 * f + 1] = right;
    }
    played->fetch_add(block.frames);
    return CallbackResult::Continue;
  };
}

std::size_t count_of(const std::vector<float>& samples, float value) {
  return static_cast<std::size_t>(std::count(samples.begin(), samples.end(), value));
}

std::size_t lines(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(JackWarmStreams, HandedOverCuesReachTheOutputsAndLeaveSilence) {
  if (!testing::jack_server_answers()) GTEST_SKIP() << "aucun serveur JACK ne répond (scripts/test.sh en démarre un)";
  auto backend = jack_backend();
  ASSERT_TRUE(backend->available());
  WarmStreams warm(backend, default_output());
  warm.open_persistent_streams();
  warm.wait_background();
  auto stream = wait_for_stream(warm);
  ASSERT_TRUE(stream) << "le flux chaud n'est jamais prêt";

  testing::JackRecorder recorder(2, 4.0);
  ASSERT_TRUE(recorder.ok());
  ASSERT_EQ(recorder.connect_from(portaudio_client()), 2);
  recorder.start();

  // A cue of 0.3 s that ends by itself.
  auto played = std::make_shared<std::atomic<std::size_t>>(0);
  std::atomic<int> ends{0};
  ASSERT_TRUE(stream->try_assign(constant_cue(0.25f, -0.5f, 14400, played), [&] { ++ends; }));
  ASSERT_TRUE(wait_until([&] { return ends.load() == 1; }, 5.0));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_TRUE(stream->is_ready());
  EXPECT_FALSE(stream->carries_cue());

  // A cue without end, released by its player.
  auto endless = std::make_shared<std::atomic<std::size_t>>(0);
  const auto link = stream->try_assign(constant_cue(0.125f, 0.125f, 0, endless));
  ASSERT_TRUE(link);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_TRUE(stream->release(*link));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  recorder.stop();

  const auto left = recorder.channel(0);
  const auto right = recorder.channel(1);
  // What the cue wrote is what reached the ports (a cycle lost to an overloaded
  // machine aside), on the right channels.
  EXPECT_NEAR(static_cast<double>(played->load()), 14400.0, 256.0);
  EXPECT_LE(count_of(left, 0.25f), played->load());
  EXPECT_GE(count_of(left, 0.25f), played->load() * 9 / 10);
  EXPECT_EQ(count_of(right, -0.5f), count_of(left, 0.25f));
  EXPECT_GT(endless->load(), 4800u);
  EXPECT_LE(count_of(left, 0.125f), endless->load());
  EXPECT_GE(count_of(left, 0.125f), endless->load() * 9 / 10);
  ASSERT_GT(left.size(), 4800u);
  EXPECT_TRUE(std::all_of(left.end() - 2400, left.end(), [](float v) { return v == 0.0f; }));
  EXPECT_EQ(ends, 1);
  warm.close_all();
}

// Failures of the scenarios run in a child process: written to standard error, and
// the exit status says whether there were any.
struct Checks {
  std::vector<std::string> failures;
  void expect(bool ok, const std::string& what) {
    if (!ok) failures.push_back(what);
  }
  [[noreturn]] void finish() {
    for (const auto& failure : failures) std::fprintf(stderr, "ÉCHEC : %s\n", failure.c_str());
    std::fflush(stderr);
    std::_Exit(failures.empty() ? 0 : 1);
  }
};

bool have_jackd() { return std::system("command -v jackd >/dev/null 2>&1") == 0; }

// A private JACK server, made the default one, whose default output has its warm
// stream opened; the log is captured from its opening on.
class WarmOnPrivateServer {
 public:
  WarmOnPrivateServer(const char* name, Checks& check) : server_(name) {
    if (!server_.ready()) {
      check.expect(false, "le serveur JACK privé ne démarre pas");
      check.finish();
    }
    setenv("JACK_DEFAULT_SERVER", server_.name().c_str(), 1);
    warm_.emplace(jack_backend(), default_output());
    warm_->open_persistent_streams();
    warm_->wait_background();
  }
  std::tuple<testing::PrivateJackServer&, LogCapture&, WarmStreams&> parts() { return {server_, log_, *warm_}; }

 private:
  testing::PrivateJackServer server_;  // outlives the streams
  LogCapture log_;
  std::optional<WarmStreams> warm_;
};

// The server goes away: the stream is found dead, the lookup that finds it neither
// waits nor leaks, and the reopening reports that no server answers.
void killed_server_scenario() {
  Checks check;
  {
    WarmOnPrivateServer on("tvx-test-perte", check);
    auto [server, log, warm] = on.parts();
    check.expect(wait_for_stream(warm) != nullptr, "flux chaud prêt");
    auto stream = warm.peek(STEREO_48K);
    if (!stream) check.finish();

    server.stop(SIGKILL);
    check.expect(wait_until([&] { return !stream->vivant(); }, 3.0), "flux trouvé mort");
    stream.reset();
    auto start = Clock::now();
    check.expect(warm.get_warm_stream(std::nullopt, 2, 48000) == nullptr, "aucun flux rendu");
    check.expect(seconds_since(start) < 1.0, "la recherche n'attend pas le serveur disparu");
    warm.wait_background();
    const std::string text = log.text();
    check.expect(lines(text, "[AudioEngine] Sortie None muette depuis plus de 1 s : liaison rouverte") == 1,
                 "une ligne de liaison rouverte\n" + text);
    check.expect(lines(text, "[AudioEngine] Réouverture de la sortie None : ") == 1,
                 "une ligne d'échec de réouverture\n" + text);
    check.expect(warm.peek(STEREO_48K) == nullptr, "clé vide après l'échec");
    start = Clock::now();
    warm.close_all();
    check.expect(seconds_since(start) < 1.0, "fermeture sans attente");
  }
  check.finish();
}

// The server stops calling (frozen) and comes back: the stream is found dead,
// replaced without waiting, and the new stream carries a cue to the outputs.
void frozen_server_scenario() {
  Checks check;
  {
    WarmOnPrivateServer on("tvx-test-gel", check);
    auto [server, log, warm] = on.parts();
    auto old_stream = wait_for_stream(warm);
    check.expect(old_stream != nullptr, "flux chaud prêt");
    if (!old_stream) check.finish();
    testing::JackRecorder recorder(2, 4.0, server.name().c_str());
    check.expect(recorder.ok(), "enregistreur prêt");

    server.signal(SIGSTOP);
    check.expect(wait_until([&] { return !old_stream->vivant(); }, 3.0), "flux trouvé mort");
    std::thread thaw([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      server.signal(SIGCONT);
    });
    const auto start = Clock::now();
    check.expect(warm.get_warm_stream(std::nullopt, 2, 48000) == nullptr, "aucun flux rendu");
    check.expect(seconds_since(start) < 0.25, "la recherche n'attend pas le serveur gelé");
    thaw.join();
    warm.wait_background();
    auto fresh = wait_for_stream(warm);
    check.expect(fresh && fresh != old_stream, "flux rouvert");
    const std::string text = log.text();
    check.expect(lines(text, "liaison rouverte") == 1, "une ligne de liaison rouverte\n" + text);
    check.expect(lines(text, "Réouverture") == 0, "réouverture réussie\n" + text);
    if (fresh && recorder.ok()) {
      check.expect(recorder.connect_from(portaudio_client()) >= 2, "ports du nouveau flux reliés");
      recorder.start();
      auto played = std::make_shared<std::atomic<std::size_t>>(0);
      std::atomic<bool> ended{false};
      check.expect(fresh->try_assign(constant_cue(0.25f, -0.5f, 9600, played), [&] { ended = true; }).has_value(),
                   "flux rouvert confié");
      check.expect(wait_until([&] { return ended.load(); }, 5.0), "le son du flux rouvert se termine");
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      recorder.stop();
      const std::size_t heard = count_of(recorder.channel(0), 0.25f);
      check.expect(played->load() > 0 && heard <= played->load() && heard >= played->load() * 9 / 10,
                   "le son du flux rouvert atteint les sorties");
    }
    warm.close_all();
  }
  check.finish();
}

TEST(JackServerLoss, AKilledServerIsFoundDeadWithoutHanging) {
  if (!have_jackd()) GTEST_SKIP() << "jackd n'est pas installé";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(killed_server_scenario(), ::testing::ExitedWithCode(0), "");
}

TEST(JackServerLoss, AFrozenServerIsFoundDeadAndItsStreamReopened) {
  if (!have_jackd()) GTEST_SKIP() << "jackd n'est pas installé";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(frozen_server_scenario(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tvx
