// The output devices of one audio engine and the engine's device thread. Each
// configured output (device, channel count) gets one stream, opened at the device's
// own rate and kept open, whose callback is a DeviceMixer; players add their voices
// to it. Every call into the sound-device layer (probing, opening, closing,
// reopening) happens on the device thread: a control thread only posts a request or
// hands a voice over and returns at once.
//
// Outages: an output whose device has not called its stream for `silence_max`
// seconds, or whose device stopped it, is lost: its voices end FAILED (their cues end
// in error), a warning names the output and its device, its stream is closed, and the
// device thread opens it again at once on the same device, then every
// `reopen_every` seconds until it opens. It stays lost, refusing voices at once, until
// its new stream has played; a shorter stall is ridden through. alerts() tells which
// outputs are lost or not opening.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <semaphore>
#include <string>
#include <vector>

#include "audio/backends/backend.h"
#include "audio/backends/device_mixer.h"
#include "audio/backends/voice.h"
#include "contract/engine_contract.h"
#include "core/owned_thread.h"

namespace tvx {

struct SettingsValues;

// One output as the engine opens it.
struct OutputKey {
  std::optional<int> device;  // none: the system's default output device
  int channels = 2;
  friend bool operator==(const OutputKey&, const OutputKey&) = default;
};

class OutputDevices {
 public:
  using SettingsProvider = std::function<std::shared_ptr<const SettingsValues>()>;

  struct Options {
    bool audio_available = true;
    SettingsProvider settings;   // empty: the published machine settings
    double silence_max = 0.75;   // seconds without a block: the output is lost
    double reopen_every = 0.5;   // seconds between two attempts to reopen a lost output
    int fallback_rate = 48000;   // when the device does not say its rate
  };

  // Starts the device thread; opens nothing yet.
  OutputDevices(std::shared_ptr<AudioBackend> backend, Options options);
  ~OutputDevices();  // shutdown()
  OutputDevices(const OutputDevices&) = delete;
  OutputDevices& operator=(const OutputDevices&) = delete;

  // Any thread, returns at once: the device thread opens every output the settings
  // configure (failures logged, retried as for a lost output).
  void open_configured();
  // Any thread, returns at once: `then(samplerate)` runs once on the device thread
  // when the output is open (at once, on the calling thread, when it already is), or
  // with 0 when it cannot be opened now.
  void when_open(const OutputKey& key, std::function<void(int samplerate)> then);
  // Any thread, never waits: the output's rate while it is open, else 0.
  int samplerate(const OutputKey& key) const;
  // Any thread, never waits: the rate preloads decode at (the first open output's,
  // else the default device's, else fallback_rate).
  int preferred_rate() const;

  // Any thread, never waits on the device layer: hands the voice to the output's mix
  // (lock-free when it is open). `on_end` runs once, on the device thread: at the
  // voice's end (or announced end), or with FAILED when the output is not open, is
  // lost, or refuses it.
  // `start`: see DeviceMixer::Start (CHAINED for the next cue of a chain; NEXT_BLOCK
  // starts at the next block even while another voice's end is announced).
  void add_voice(const OutputKey& key, std::shared_ptr<Voice> voice, std::function<void(VoiceEnd)> on_end,
                 DeviceMixer::Start start = DeviceMixer::Start::CHAINED);

  // Any thread, returns at once: `work` runs on the device thread, in order with the
  // device thread's other work (players use it for short follow-ups off the audio thread).
  void post(std::function<void()> work);

  // Ends every voice STOPPED, closes every stream and joins the device thread.
  // Nothing opens afterwards. Safe to call twice. Called from the device thread (an
  // on_end), it only asks the thread to end; the object is never destroyed there.
  void shutdown();

  // Any thread, never waits: the outputs lost or not opening now.
  std::vector<OutputAlert> alerts() const;
  // Any thread: the output as log lines name it: its configured names and its device.
  std::string describe(const OutputKey& key) const;

  // Any thread: state for tests, benchmarks and reports.
  bool is_open(const OutputKey& key) const;
  std::vector<OutputKey> open_outputs() const;
  std::uint64_t xruns() const;        // device-reported underflows, all outputs
  std::size_t voice_count() const;    // voices in every mix now

 private:
  struct Output;
  void run(std::stop_token stop);
  // Device thread.
  void run_requests();
  void service();
  std::shared_ptr<Output> find_or_add(const OutputKey& key);
  bool try_open(Output& out, bool after_loss = false);
  void close_output(Output& out, VoiceEnd why);
  void dispatch(std::vector<DeviceMixer::Event>& events);
  void lose(Output& out, const std::string& why);
  void update_preferred_rate();
  std::shared_ptr<const SettingsValues> settings() const;

  std::shared_ptr<AudioBackend> backend_;
  Options options_;
  std::counting_semaphore<> wake_{0};
  mutable std::mutex mutex_;  // the output table, each output's mixer and the request queue; never held across a device call
  std::vector<std::shared_ptr<Output>> outputs_;
  std::deque<std::function<void()>> requests_;
  std::atomic<int> preferred_rate_{0};
  std::atomic<int> default_rate_{0};  // the default device's, once probed
  std::atomic<bool> shut_{false};
  std::vector<DeviceMixer::Event> events_;  // device thread only
  std::mutex shutdown_mutex_;  // one shutdown at a time
  OwnedThread thread_;  // last: stopped first
};

}  // namespace tvx
