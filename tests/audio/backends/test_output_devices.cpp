// The engine's output devices on the offline back-end: configured outputs opened at
// their device's rate, voices handed to a mix and ended on the device thread, outputs
// that cannot open, lost outputs (their voices fail, one warning, reopened), and
// control calls that return while the back-end is stuck inside an open.
#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "audio/backends/backend_offline.h"
#include "audio/backends/output_devices.h"
#include "core/settings.h"
#include "support/log_capture.h"
#include "support/test_voice.h"

namespace tvx {
namespace {

using testing::Ends;
using testing::RampVoice;
using OfflineStream = OfflineAudioBackend::Stream;

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Waits for a state another thread reaches; the bound only keeps a broken test from hanging.
template <class Pred>
bool eventually(Pred pred) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!pred()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Lets a test hold a thread at a point and release it.
class Gate {
 public:
  void enter() {
    std::unique_lock lock(mutex_);
    ++entered_;
    changed_.notify_all();
    changed_.wait(lock, [&] { return open_; });
  }
  bool wait_entered() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return entered_ > 0; });
  }
  void open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int entered_ = 0;
  bool open_ = false;
};

class OutputDevicesTest : public ::testing::Test {
 protected:
  OutputDevicesTest() {
    backend->set_devices({{0, "Carte A", "hors ligne", 8, 44100.0}, {1, "Carte B", "hors ligne", 2, 96000.0}}, 0);
  }

  void output(int device, int channels) {
    auto out = std::make_shared<AudioOutput>();
    out->device_index = device;
    out->num_channels = channels;
    settings->audio_outputs.push_back(out);
  }
  std::unique_ptr<OutputDevices> make() {
    OutputDevices::Options options;
    options.settings = [this] { return std::shared_ptr<const SettingsValues>(settings); };
    return std::make_unique<OutputDevices>(backend, options);
  }
  // The rate `when_open` gives (0: cannot open).
  static int open_rate(OutputDevices& devices, const OutputKey& key) {
    auto promise = std::make_shared<std::promise<int>>();
    auto result = promise->get_future();
    devices.when_open(key, [promise](int rate) { promise->set_value(rate); });
    if (result.wait_for(std::chrono::seconds(10)) != std::future_status::ready) return -1;
    return result.get();
  }
  std::shared_ptr<OfflineStream> stream_of(const OutputKey& key) {
    for (auto& stream : backend->open_streams()) {
      if (stream->config().device == key.device && stream->config().channels == key.channels) return stream;
    }
    return nullptr;
  }

  // Round trips through the device thread: when they are back, it has looked at
  // every output at least once since the call.
  static void sync(OutputDevices& devices) {
    for (int i = 0; i < 2; ++i) {
      auto done = std::make_shared<std::promise<void>>();
      auto ready = done->get_future();
      devices.post([done] { done->set_value(); });
      ASSERT_EQ(ready.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    }
  }

  LogCapture log;
  Ends ends;  // outlives the devices, which may end voices as they go
  std::shared_ptr<OfflineAudioBackend> backend = std::make_shared<OfflineAudioBackend>();
  std::shared_ptr<SettingsValues> settings = std::make_shared<SettingsValues>();
  const OutputKey card_a{0, 2};
  const OutputKey card_b{1, 2};
};

TEST_F(OutputDevicesTest, OpensEachConfiguredOutputOnceAtItsDeviceRate) {
  output(0, 2);
  output(1, 2);
  output(0, 2);  // the same output twice: one stream
  output(7, 2);  // no such device
  auto devices = make();
  devices->open_configured();
  EXPECT_EQ(open_rate(*devices, card_a), 44100);
  EXPECT_EQ(open_rate(*devices, card_b), 96000);
  EXPECT_EQ(open_rate(*devices, OutputKey{7, 2}), 0);
  EXPECT_EQ(backend->open_streams().size(), 2u);
  EXPECT_EQ(stream_of(card_b)->config().sample_rate, 96000);
  EXPECT_EQ(devices->samplerate(card_a), 44100);
  EXPECT_EQ(devices->samplerate(OutputKey{0, 4}), 0);  // another width: not open
  EXPECT_EQ(devices->preferred_rate(), 44100);
  EXPECT_EQ(devices->open_outputs(), (std::vector<OutputKey>{card_a, card_b}));
  EXPECT_EQ(count(log.text(), "ouverture impossible"), 1u);

  // The default device, asked for by a cue and not configured, opens on demand.
  EXPECT_EQ(open_rate(*devices, OutputKey{std::nullopt, 6}), 44100);
  EXPECT_EQ(stream_of(OutputKey{std::nullopt, 6})->config().channels, 6);
}

TEST_F(OutputDevicesTest, VoicesAreMixedAndEndOnTheDeviceThread) {
  auto devices = make();
  ASSERT_EQ(open_rate(*devices, card_a), 44100);
  std::thread::id ended_on;
  devices->add_voice(card_a, std::make_shared<RampVoice>(1.0f, 300, false), [&](VoiceEnd end) {
    ended_on = std::this_thread::get_id();
    ends.callback(1)(end);
  });
  devices->add_voice(card_a, std::make_shared<RampVoice>(2.0f, 100, false), ends.callback(2));
  auto stream = stream_of(card_a);
  std::vector<float> out;
  ASSERT_TRUE(stream->pump(out));
  EXPECT_FLOAT_EQ(out[0], 3.0f);
  EXPECT_FLOAT_EQ(out[2 * 99], 1.0f + 99 + 2.0f + 99);
  EXPECT_FLOAT_EQ(out[2 * 100 + 1], 1.0f + 100);
  ASSERT_TRUE(stream->pump(out));
  ASSERT_TRUE(ends.wait(2));
  EXPECT_EQ(ends.list(), (std::vector<std::pair<int, VoiceEnd>>{{2, VoiceEnd::FINISHED}, {1, VoiceEnd::FINISHED}}));
  EXPECT_NE(ended_on, std::this_thread::get_id());
  EXPECT_TRUE(eventually([&] { return devices->voice_count() == 0; }));
}

TEST_F(OutputDevicesTest, AVoiceForAnOutputThatIsNotOpenFails) {
  output(7, 2);
  backend->set_open_hook([](const OutputStreamConfig& config) {
    if (config.device == 1) throw AudioBackendError("occupé");
  });
  auto devices = make();
  devices->open_configured();
  EXPECT_EQ(open_rate(*devices, OutputKey{7, 2}), 0);
  EXPECT_EQ(open_rate(*devices, card_b), 0);
  devices->add_voice(OutputKey{7, 2}, std::make_shared<RampVoice>(0.0f, 10), ends.callback(1));  // missing device
  devices->add_voice(card_b, std::make_shared<RampVoice>(0.0f, 10), ends.callback(2));           // open fails
  devices->add_voice(card_a, std::make_shared<RampVoice>(0.0f, 10), ends.callback(3));           // never asked for
  ASSERT_TRUE(ends.wait(3));
  for (auto& [id, end] : ends.list()) EXPECT_EQ(end, VoiceEnd::FAILED) << id;
  EXPECT_TRUE(backend->open_streams().empty());
}

TEST_F(OutputDevicesTest, ALostOutputFailsItsVoicesOnceAndIsReopenedWhenItsDeviceComesBack) {
  output(0, 2);
  std::atomic<bool> device_back{true};
  std::atomic<int> attempts{0};
  backend->set_open_hook([&](const OutputStreamConfig&) {
    ++attempts;
    if (!device_back.load()) throw AudioBackendError("périphérique parti");
  });
  auto devices = make();
  devices->open_configured();
  ASSERT_EQ(open_rate(*devices, card_a), 44100);
  devices->add_voice(card_a, std::make_shared<RampVoice>(0.0f, UNKNOWN_FRAMES), ends.callback(1));
  devices->add_voice(card_a, std::make_shared<RampVoice>(0.0f, UNKNOWN_FRAMES), ends.callback(2));
  auto lost = stream_of(card_a);
  std::vector<float> out;
  ASSERT_TRUE(lost->pump(out));
  ASSERT_TRUE(lost->pump(out));

  // A stall shorter than the limit is ridden through.
  backend->advance(0.5);
  sync(*devices);
  ASSERT_TRUE(lost->pump(out));
  EXPECT_EQ(ends.size(), 0u);
  EXPECT_TRUE(devices->is_open(card_a));

  // The device stops calling, and cannot be opened again for a while.
  device_back = false;
  const int before = attempts.load();
  backend->advance(1.0);
  ASSERT_TRUE(ends.wait(2));
  for (auto& [id, end] : ends.list()) EXPECT_EQ(end, VoiceEnd::FAILED) << id;
  EXPECT_TRUE(lost->closed());
  EXPECT_TRUE(eventually([&] { return attempts.load() > before; }));  // tried at once
  EXPECT_FALSE(devices->is_open(card_a));
  const std::string text = log.text();
  EXPECT_EQ(count(text, "Sortie « Sortie Audio » [Carte A, hors ligne, 2 canaux] perdue"), 1u) << text;
  // The operator is told which output and device, until it is back.
  const auto alerts = devices->alerts();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].output, "Sortie Audio");
  EXPECT_EQ(alerts[0].device, "Carte A, hors ligne");
  EXPECT_EQ(alerts[0].channels, 2);
  EXPECT_TRUE(alerts[0].lost);

  // A voice while it is away fails too.
  devices->add_voice(card_a, std::make_shared<RampVoice>(0.0f, 10), ends.callback(3));
  ASSERT_TRUE(ends.wait(3));
  EXPECT_EQ(ends.list().back(), std::make_pair(3, VoiceEnd::FAILED));

  // Back: the next attempt, one retry period later, opens it.
  device_back = true;
  backend->advance(0.5);
  ASSERT_TRUE(eventually([&] { return devices->is_open(card_a); }));
  auto reopened = stream_of(card_a);
  ASSERT_TRUE(reopened && reopened != lost);
  devices->add_voice(card_a, std::make_shared<RampVoice>(5.0f, 10), ends.callback(4));
  ASSERT_TRUE(reopened->pump(out));
  EXPECT_FLOAT_EQ(out[0], 5.0f);
  // The blocks the device reports as underflowed are counted.
  EXPECT_EQ(devices->xruns(), 0u);
  reopened->set_status(BLOCK_OUTPUT_UNDERFLOW);
  ASSERT_TRUE(reopened->pump(out));
  ASSERT_TRUE(reopened->pump(out));
  EXPECT_EQ(devices->xruns(), 2u);
  ASSERT_TRUE(ends.wait(4));
  EXPECT_EQ(ends.list().back(), std::make_pair(4, VoiceEnd::FINISHED));
  EXPECT_EQ(count(log.text(), "perdue"), 1u);
  EXPECT_TRUE(devices->alerts().empty());
}

// A device that stalls and takes the new stream at once (a frozen sound server): the
// output stays lost, failing its voices at once, until the device runs the new stream;
// then it is back without another warning.
TEST_F(OutputDevicesTest, AStalledOutputReopenedAtOnceStaysLostUntilItsDeviceRunsIt) {
  output(0, 2);
  auto devices = make();
  devices->open_configured();
  ASSERT_EQ(open_rate(*devices, card_a), 44100);
  devices->add_voice(card_a, std::make_shared<RampVoice>(0.0f, UNKNOWN_FRAMES), ends.callback(1));
  auto stalled = stream_of(card_a);
  std::vector<float> out;
  ASSERT_TRUE(stalled->pump(out));

  backend->advance(1.0);
  ASSERT_TRUE(ends.wait(1));
  EXPECT_EQ(ends.list().back(), std::make_pair(1, VoiceEnd::FAILED));
  ASSERT_TRUE(eventually([&] { return stream_of(card_a) && stream_of(card_a) != stalled; }));
  auto waiting = stream_of(card_a);
  EXPECT_FALSE(devices->is_open(card_a));
  ASSERT_EQ(devices->alerts().size(), 1u);

  // Its device still does not run it: a GO now fails at once, and no new loss is logged.
  devices->add_voice(card_a, std::make_shared<RampVoice>(0.0f, 10), ends.callback(2));
  ASSERT_TRUE(ends.wait(2));
  EXPECT_EQ(ends.list().back(), std::make_pair(2, VoiceEnd::FAILED));
  backend->advance(2.0);
  sync(*devices);
  EXPECT_EQ(stream_of(card_a), waiting);

  // The device runs again: the output is back.
  ASSERT_TRUE(waiting->pump(out));
  ASSERT_TRUE(eventually([&] { return devices->is_open(card_a); }));
  EXPECT_TRUE(devices->alerts().empty());
  devices->add_voice(card_a, std::make_shared<RampVoice>(3.0f, 10), ends.callback(3));
  ASSERT_TRUE(waiting->pump(out));
  EXPECT_FLOAT_EQ(out[0], 3.0f);
  const std::string text = log.text();
  EXPECT_EQ(count(text, "perdue"), 1u) << text;
  EXPECT_EQ(count(text, "de retour"), 1u) << text;
}

TEST_F(OutputDevicesTest, ControlCallsReturnWhileTheBackEndIsStuckInAnOpen) {
  output(0, 2);
  output(1, 2);
  Gate gate;
  backend->set_open_hook([&](const OutputStreamConfig& config) {
    if (config.device == 1) gate.enter();
  });
  auto devices = make();
  devices->open_configured();
  ASSERT_TRUE(gate.wait_entered());  // the device thread is held inside card B's open

  // Card A opened first: its voices still reach its mix, lock-free.
  EXPECT_EQ(devices->samplerate(card_a), 44100);
  int rate_a = 0;
  devices->when_open(card_a, [&](int rate) { rate_a = rate; });  // open: answered at once
  EXPECT_EQ(rate_a, 44100);
  devices->add_voice(card_a, std::make_shared<RampVoice>(7.0f, UNKNOWN_FRAMES), ends.callback(1));
  std::vector<float> out;
  ASSERT_TRUE(stream_of(card_a)->pump(out));
  EXPECT_FLOAT_EQ(out[0], 7.0f);

  // Every other call returns too; what needs the device thread waits for it.
  std::atomic<int> rate_b{-1};
  devices->when_open(card_b, [&](int rate) { rate_b = rate; });
  devices->add_voice(card_b, std::make_shared<RampVoice>(0.0f, 10), ends.callback(2));
  std::atomic<bool> posted{false};
  devices->post([&] { posted = true; });
  EXPECT_FALSE(devices->is_open(card_b));
  EXPECT_EQ(devices->voice_count(), 1u);
  EXPECT_EQ(devices->xruns(), 0u);
  EXPECT_GT(devices->preferred_rate(), 0);
  EXPECT_EQ(rate_b.load(), -1);

  gate.open();
  ASSERT_TRUE(eventually([&] { return posted.load() && rate_b.load() == 96000; }));
  ASSERT_TRUE(ends.wait(1));
  EXPECT_EQ(ends.list().front(), std::make_pair(2, VoiceEnd::FAILED));  // added before card B was open
}

TEST_F(OutputDevicesTest, ShutdownStopsEveryVoiceAndClosesEveryStream) {
  output(0, 2);
  auto devices = make();
  devices->open_configured();
  ASSERT_EQ(open_rate(*devices, card_a), 44100);
  devices->add_voice(card_a, std::make_shared<RampVoice>(0.0f, UNKNOWN_FRAMES), ends.callback(1));
  devices->shutdown();
  EXPECT_EQ(ends.list(), (std::vector<std::pair<int, VoiceEnd>>{{1, VoiceEnd::STOPPED}}));
  EXPECT_TRUE(backend->open_streams().empty());
  // Afterwards nothing opens, and a voice ends at once.
  devices->add_voice(card_a, std::make_shared<RampVoice>(0.0f, 10), ends.callback(2));
  EXPECT_EQ(ends.list().back(), std::make_pair(2, VoiceEnd::FAILED));
  EXPECT_EQ(open_rate(*devices, card_a), 0);
  devices->shutdown();
}

}  // namespace
}  // namespace tvx
