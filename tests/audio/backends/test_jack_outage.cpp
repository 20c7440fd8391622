// The engine's output devices on a private JACK server (dummy driver) that a test
// kills, starts again or freezes, reached through the process's JACK client. Each
// scenario runs in a child process of its own (the process has one JACK client), and
// says what failed on its standard error.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "audio/backends/backend_system.h"
#include "jack/jack_link.h"
#include "audio/backends/output_devices.h"
#include "audio/backends/sound_inputs.h"
#include "core/settings.h"
#include "support/child_scenario.h"
#include "support/jack_recorder.h"
#include "support/log_capture.h"
#include "support/test_voice.h"
#include "support/need_program.h"

namespace tvx {
namespace {

using Clock = std::chrono::steady_clock;
using testing::ConstantVoice;
using testing::Ends;

const OutputKey DEFAULT_STEREO{std::nullopt, 2};

// Samples of a 9600-sample sound that must reach the ports. Under ThreadSanitizer the
// test's own recorder misses server cycles: the sound coming back is what counts there.
#if defined(__SANITIZE_THREAD__)
constexpr std::size_t ENOUGH_HEARD = 960;
#else
constexpr std::size_t ENOUGH_HEARD = 9600 * 9 / 10;
#endif

template <class Condition>
bool wait_until(Condition condition, double seconds) {
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  while (!condition()) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

std::size_t lines(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

std::string our_client() { return jack::Link::instance().client_name(); }

using testing::Checks;
using testing::have_jackd;

// The engine's outputs on the private server `name`: its default output, stereo.
struct Engine {
  explicit Engine(const std::string& client, bool open_outputs = true) {
    auto settings = std::make_shared<SettingsValues>();
    auto out = std::make_shared<AudioOutput>();
    out->num_channels = 2;
    settings->audio_outputs.push_back(out);
    OutputDevices::Options options;
    options.settings = [settings] { return std::shared_ptr<const SettingsValues>(settings); };
    SystemAudioBackend::Options system;
    system.jack_client_name = client;
    system.defer_start = true;  // started on the device thread
    devices.emplace(std::make_shared<SystemAudioBackend>(system), options);
    if (open_outputs) devices->open_configured();
  }
  int open_rate() {
    auto promise = std::make_shared<std::promise<int>>();
    auto rate = promise->get_future();
    devices->when_open(DEFAULT_STEREO, [promise](int r) { promise->set_value(r); });
    return rate.wait_for(std::chrono::seconds(20)) == std::future_status::ready ? rate.get() : -1;
  }

  LogCapture log;
  Ends ends;  // outlives the devices
  std::optional<OutputDevices> devices;
};

// A sound of `value` played on the output and recorded at the server's ports: how
// many of its samples were heard on the left channel.
std::size_t heard_at_port(Engine& engine, const std::string& server, Checks& check, int id) {
  testing::JackRecorder recorder(2, 3.0, server.c_str());
  if (!check.expect(recorder.ok(), "enregistreur prêt")) return 0;
  check.expect(recorder.connect_from(our_client()) >= 2, "ports de la sortie reliés");
  recorder.start();
  auto voice = std::make_shared<ConstantVoice>(0.25f, 9600);
  const std::size_t before = engine.ends.size();
  engine.devices->add_voice(DEFAULT_STEREO, voice, engine.ends.callback(id));
  check.expect(engine.ends.wait(before + 1, 10.0), "le son se termine");
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the last blocks reach the recorder
  recorder.stop();
  check.expect(!engine.ends.list().empty() && engine.ends.list().back() == std::make_pair(id, VoiceEnd::FINISHED),
               "le son se termine normalement");
  const auto left = recorder.channel(0);
  return static_cast<std::size_t>(std::count(left.begin(), left.end(), 0.25f));
}

// The server is killed during playback: the voices fail, one warning names the
// output, nothing hangs or crashes; the server comes back under the same name: the
// output reopens on its own and a new sound reaches the ports.
void killed_and_restarted_scenario() {
  Checks check;
  const std::string name = testing::PRIVATE_SERVER;
  std::optional<testing::PrivateJackServer> server;
  server.emplace(name);
  if (!check.expect(server->ready(), "le serveur JACK privé démarre")) check.finish();
  setenv("JACK_DEFAULT_SERVER", name.c_str(), 1);
  {
    Engine engine("tvx-panne-" + std::to_string(getpid()));
    check.expect(engine.open_rate() == 48000, "sortie ouverte au taux du serveur");
    check.expect(heard_at_port(engine, name, check, 1) >= ENOUGH_HEARD, "le son atteint les ports");

    auto playing = std::make_shared<ConstantVoice>(0.25f, UNKNOWN_FRAMES);
    engine.devices->add_voice(DEFAULT_STEREO, playing, engine.ends.callback(2));
    engine.devices->add_voice(DEFAULT_STEREO, std::make_shared<ConstantVoice>(0.5f, UNKNOWN_FRAMES),
                              engine.ends.callback(3));
    check.expect(wait_until([&] { return playing->played() > 4800; }, 10.0), "les sons jouent");
    server->stop(SIGKILL);
    check.expect(engine.ends.wait(3, 10.0), "les sons se terminent après la perte du serveur");
    for (auto& [id, end] : engine.ends.list()) {
      if (id != 1) check.expect(end == VoiceEnd::FAILED, "son " + std::to_string(id) + " terminé en erreur");
    }
    check.expect(lines(engine.log.text(), "perdue") == 1, "une ligne de sortie perdue\n" + engine.log.text());

    // A control call while the server is away returns, and its voice fails.
    engine.devices->add_voice(DEFAULT_STEREO, std::make_shared<ConstantVoice>(0.5f, 10), engine.ends.callback(4));
    check.expect(engine.ends.wait(4, 10.0) && engine.ends.list().back() == std::make_pair(4, VoiceEnd::FAILED),
                 "un son sans serveur se termine en erreur");

    server.emplace(name);
    if (!check.expect(server->ready(), "le serveur JACK privé redémarre")) check.finish();
    check.expect(wait_until([&] { return engine.devices->is_open(DEFAULT_STEREO); }, 20.0), "sortie rouverte");
    check.expect(heard_at_port(engine, name, check, 5) >= ENOUGH_HEARD, "le son revient aux ports");
    engine.devices->shutdown();
  }
  server.reset();  // stopped cleanly: a killed server keeps its name's slot until the next start
  check.finish();
}

// The server goes away and comes back while no output is open: the client is joined
// to the server again and an output opens on it.
void killed_while_closed_scenario() {
  Checks check;
  const std::string name = testing::PRIVATE_SERVER;
  std::optional<testing::PrivateJackServer> server;
  server.emplace(name);
  if (!check.expect(server->ready(), "le serveur JACK privé démarre")) check.finish();
  setenv("JACK_DEFAULT_SERVER", name.c_str(), 1);
  {
    Engine engine("tvx-panne-vide-" + std::to_string(getpid()), /*open_outputs=*/false);
    // The device thread lists the devices (the server's among them) and reads the rate.
    check.expect(wait_until([&] { return engine.devices->preferred_rate() == 48000; }, 20.0), "serveur rejoint");
    server->stop(SIGKILL);
    server.emplace(name);
    if (!check.expect(server->ready(), "le serveur JACK privé redémarre")) check.finish();
    check.expect(wait_until([&] { return engine.open_rate() == 48000; }, 10.0), "sortie ouverte sur le serveur revenu");
    check.expect(heard_at_port(engine, name, check, 1) >= ENOUGH_HEARD, "le son atteint les ports");
    engine.devices->shutdown();
  }
  server.reset();
  check.finish();
}

// The server freezes for half a second, less than the loss limit: the voice goes on.
void frozen_briefly_scenario() {
  Checks check;
  const std::string name = testing::PRIVATE_SERVER;
  std::optional<testing::PrivateJackServer> held;
  held.emplace(name);
  auto& server = *held;
  if (!check.expect(server.ready(), "le serveur JACK privé démarre")) check.finish();
  setenv("JACK_DEFAULT_SERVER", name.c_str(), 1);
  {
    Engine engine("tvx-gel-" + std::to_string(getpid()));
    check.expect(engine.open_rate() == 48000, "sortie ouverte");
    auto playing = std::make_shared<ConstantVoice>(0.25f, UNKNOWN_FRAMES);
    engine.devices->add_voice(DEFAULT_STEREO, playing, engine.ends.callback(1));
    check.expect(wait_until([&] { return playing->played() > 4800; }, 10.0), "le son joue");
    server.signal(SIGSTOP);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    server.signal(SIGCONT);
    const std::uint64_t at_thaw = playing->played();
    check.expect(wait_until([&] { return playing->played() > at_thaw + 24000; }, 10.0), "le son reprend");
    check.expect(engine.ends.size() == 0, "le son ne s'est pas terminé");
    check.expect(engine.devices->is_open(DEFAULT_STEREO), "la sortie reste ouverte");
    check.expect(lines(engine.log.text(), "perdue") == 0, "aucune sortie perdue\n" + engine.log.text());
    playing->remove();
    check.expect(engine.ends.wait(1, 10.0) && engine.ends.list().back() == std::make_pair(1, VoiceEnd::STOPPED),
                 "le son retiré s'arrête");
    engine.devices->shutdown();
  }
  held.reset();
  check.finish();
}

// The server freezes for longer than the loss limit, again and again: each time the
// playing voice fails while the server is still frozen, so does a voice added during
// the freeze (at once, not at the thaw), and once the server runs again a new sound
// reaches the ports. Nothing of the engine waits on the frozen server.
void frozen_long_scenario() {
  Checks check;
  const std::string name = testing::PRIVATE_SERVER;
  std::optional<testing::PrivateJackServer> held;
  held.emplace(name);
  auto& server = *held;
  if (!check.expect(server.ready(), "le serveur JACK privé démarre")) check.finish();
  setenv("JACK_DEFAULT_SERVER", name.c_str(), 1);
  {
    Engine engine("tvx-gel-long-" + std::to_string(getpid()));
    check.expect(engine.open_rate() == 48000, "sortie ouverte");
    int id = 0;
    for (int freeze = 1; freeze <= 3; ++freeze) {
      const std::string round = " (gel " + std::to_string(freeze) + ")";
      auto playing = std::make_shared<ConstantVoice>(0.25f, UNKNOWN_FRAMES);
      const std::size_t before = engine.ends.size();
      engine.devices->add_voice(DEFAULT_STEREO, playing, engine.ends.callback(++id));
      check.expect(wait_until([&] { return playing->played() > 4800; }, 10.0), "le son joue" + round);
      server.signal(SIGSTOP);
      // The server stays frozen until the voice has ended, or for 10 s.
      const bool failed_frozen = engine.ends.wait(before + 1, 10.0);
      check.expect(failed_frozen && engine.ends.list().back() == std::make_pair(id, VoiceEnd::FAILED),
                   "le son se termine en erreur pendant le gel" + round);
      engine.devices->add_voice(DEFAULT_STEREO, std::make_shared<ConstantVoice>(0.5f, 4800), engine.ends.callback(++id));
      check.expect(engine.ends.wait(before + 2, 10.0) && engine.ends.list().back() == std::make_pair(id, VoiceEnd::FAILED),
                   "un son donné pendant le gel échoue sans attendre le dégel" + round);
      check.expect(!engine.devices->alerts().empty(), "la sortie est signalée perdue" + round);
      server.signal(SIGCONT);
      check.expect(wait_until([&] { return engine.devices->is_open(DEFAULT_STEREO); }, 20.0), "sortie rouverte" + round);
      check.expect(heard_at_port(engine, name, check, ++id) >= ENOUGH_HEARD, "le son revient aux ports" + round);
      check.expect(engine.devices->alerts().empty(), "plus d'alerte" + round);
    }
    check.expect(lines(engine.log.text(), "perdue :") == 3, "une ligne de sortie perdue par gel\n" + engine.log.text());
    engine.devices->shutdown();
  }
  held.reset();
  check.finish();
}

// Another JACK client of the process stays on its dead server (nobody closes it):
// the program's client still joins every restarted server, and the sound comes back
// each time.
void restarts_beside_a_dead_client_scenario() {
  Checks check;
  const std::string name = testing::PRIVATE_SERVER;
  std::optional<testing::PrivateJackServer> server;
  server.emplace(name);
  if (!check.expect(server->ready(), "le serveur JACK privé démarre")) check.finish();
  setenv("JACK_DEFAULT_SERVER", name.c_str(), 1);
  jack_status_t status{};
  jack_client_t* neighbour = jack_client_open("tvx-voisin", JackNoStartServer, &status);
  check.expect(neighbour != nullptr, "un autre client JACK dans le processus");
  {
    Engine engine("tvx-voisin-moteur-" + std::to_string(getpid()));
    check.expect(engine.open_rate() == 48000, "sortie ouverte");
    int id = 0;
    for (int restart = 1; restart <= 10; ++restart) {
      const std::string round = " (redémarrage " + std::to_string(restart) + ")";
      server->stop(SIGKILL);
      server.emplace(name);
      if (!check.expect(server->ready(), "le serveur JACK privé redémarre" + round)) break;
      check.expect(wait_until([&] { return engine.devices->is_open(DEFAULT_STEREO); }, 20.0), "sortie rouverte" + round);
      check.expect(heard_at_port(engine, name, check, ++id) >= ENOUGH_HEARD, "le son revient aux ports" + round);
    }
    engine.devices->shutdown();
  }
  server.reset();
  check.finish();
}

// A capture stream on the server's own capture ports: the server is killed while it
// captures, and the stream's callback is told once, with why, instead of waiting for
// blocks for ever.
struct LossRecorder final : CaptureCallback {
  void captured(const float*, std::size_t) noexcept override { blocks.fetch_add(1); }
  void lost(const std::string& why) noexcept override {
    std::lock_guard lock(mutex);
    told.push_back(why);
  }
  std::vector<std::string> told_now() {
    std::lock_guard lock(mutex);
    return told;
  }
  std::atomic<int> blocks{0};
  std::mutex mutex;
  std::vector<std::string> told;
};

void capture_killed_scenario() {
  Checks check;
  const std::string name = testing::PRIVATE_SERVER;
  std::optional<testing::PrivateJackServer> server;
  server.emplace(name);
  if (!check.expect(server->ready(), "le serveur JACK privé démarre")) check.finish();
  setenv("JACK_DEFAULT_SERVER", name.c_str(), 1);
  jack::Link::instance().set_client_name("tvx-capture-" + std::to_string(getpid()));
  jack::Link::instance().start(jack::Link::FIRST_JOIN_WAIT_S);
  auto inputs = system_sound_inputs();
  int device = -1;
  check.expect(wait_until([&] {
    const auto list = inputs->devices();
    for (std::size_t k = 0; k < list.size(); ++k) {
      if (list[k].name == "system" && list[k].max_input_channels >= 2) device = static_cast<int>(k);
    }
    return device >= 0;
  }, 10.0), "les ports de capture du serveur sont listés");
  if (device < 0) check.finish();
  auto recorder = std::make_shared<LossRecorder>();
  auto stream = inputs->open({.device = device, .channels = 2, .sample_rate = 48000, .block_frames = 256}, recorder);
  stream->start();
  check.expect(wait_until([&] { return recorder->blocks.load() > 10; }, 10.0), "la capture reçoit des blocs");
  check.expect(recorder->told_now().empty(), "rien de perdu tant que le serveur tourne");
  server->stop(SIGKILL);
  check.expect(wait_until([&] { return !recorder->told_now().empty(); }, 10.0), "la perte du serveur est dite");
  const auto told = recorder->told_now();
  check.expect(told == std::vector<std::string>{"le serveur JACK est parti"},
               "dite une fois, avec sa raison : " + (told.empty() ? std::string() : told.front()));
  stream->close();
  server.reset();
  check.finish();
}

TEST(JackOutage, ACaptureWhoseServerIsKilledIsToldItIsLost) {
  TVX_NEED_PROGRAM("jackd", "jackd2");
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(capture_killed_scenario(), ::testing::ExitedWithCode(0), "");
}

TEST(JackOutage, AKilledServerFailsTheVoicesAndItsReturnBringsTheSoundBack) {
  TVX_NEED_PROGRAM("jackd", "jackd2");
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(killed_and_restarted_scenario(), ::testing::ExitedWithCode(0), "");
}

TEST(JackOutage, AServerThatCameBackWhileNothingWasOpenIsJoinedAgain) {
  TVX_NEED_PROGRAM("jackd", "jackd2");
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(killed_while_closed_scenario(), ::testing::ExitedWithCode(0), "");
}

TEST(JackOutage, AShortFreezeIsRiddenThrough) {
  TVX_NEED_PROGRAM("jackd", "jackd2");
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(frozen_briefly_scenario(), ::testing::ExitedWithCode(0), "");
}

TEST(JackOutage, EveryLongFreezeFailsTheVoicesAtOnceAndTheSoundComesBackAtTheThaw) {
  TVX_NEED_PROGRAM("jackd", "jackd2");
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(frozen_long_scenario(), ::testing::ExitedWithCode(0), "");
}

TEST(JackOutage, RestartsBesideAnotherClientLeftOnItsDeadServerAllBringTheSoundBack) {
  TVX_NEED_PROGRAM("jackd", "jackd2");
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(restarts_beside_a_dead_client_scenario(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tvx
