#include "audio/backends/backend_jack.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <mutex>
#include <string>
#include <vector>

#include "core/logging.h"
#include "jack/jack_link.h"

namespace tvx {
namespace {

// The longest cycle a stream renders; a server running longer cycles gets silence.
constexpr std::size_t MAX_FRAMES = 8192;
// A server whose last cycle is older than this is stalled.
constexpr double STALLED_AFTER = 0.25;
// How long an opening waits for a new stream's first cycle on a running server.
constexpr double FIRST_CYCLE_WAIT = 1.0;

// One stream's ports on the link's client, and the callback that fills them.
class AudioUnit final : public jack::Unit {
 public:
  AudioUnit(jack::Link& link, int channels, int serial)
      : link_(link),
        channels_(channels),
        serial_(serial),
        ports_(static_cast<std::size_t>(channels), nullptr),
        buffers_(static_cast<std::size_t>(channels), nullptr),
        scratch_(MAX_FRAMES * static_cast<std::size_t>(channels), 0.0f),
        xruns_seen_(link.xruns()) {}

  int channels() const { return channels_; }
  bool dead() const { return dead_.load(); }
  bool ended() const { return ended_.load(); }
  bool has_run() const { return cycles_.load() > 0; }
  std::uint64_t underruns() const { return underruns_.load(std::memory_order_relaxed); }

  // Non-real-time: the callback the next cycles run.
  void attach(std::shared_ptr<StreamCallback> callback) {
    held_ = std::move(callback);
    ended_.store(false);
    finished_told_ = false;
    callback_.store(held_.get());
  }
  // Non-real-time: once it returns the callback is not running and will not run.
  void detach() {
    callback_.store(nullptr);
    link_.wait_cycle_end();
    held_.reset();
  }
  // Non-real-time: tells the callback once that its stream ended on its own.
  void tell_finished() {
    if (!ended_.load() || finished_told_ || !held_) return;
    finished_told_ = true;
    held_->finished();
  }

  // The ports made stay when another fails (its server may be going away, where
  // unregistering is not safe): the next attempt makes the missing ones.
  bool register_ports(jack_client_t* client) override {
    for (std::size_t k = 0; k < ports_.size(); ++k) {
      if (ports_[k]) continue;
      const std::string name = "audio" + std::to_string(serial_) + "_" + std::to_string(k + 1);
      ports_[k] = link_.take_port(client, name, JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput);
      if (!ports_[k]) {
        spdlog::warn("[JACK] port {} non créé", name);
        return false;
      }
    }
    return true;
  }

  // Once, after registration: port k feeds the server's k-th playback port. Later
  // changes of the graph are the operator's.
  void connect(jack_client_t* client, const jack::PortLists& lists) override {
    if (connected_ || !ports_[0] || lists.playback.empty()) return;
    connected_ = true;
    for (std::size_t k = 0; k < ports_.size() && k < lists.playback.size(); ++k) {
      const int error = jack_connect(client, jack_port_name(ports_[k]), lists.playback[k].c_str());
      if (error != 0 && error != EEXIST) {
        spdlog::warn("[JACK] {} -> {} : liaison impossible", jack_port_name(ports_[k]), lists.playback[k]);
      }
    }
  }

  void process(jack_nframes_t frames) noexcept override {
    for (std::size_t k = 0; k < ports_.size(); ++k) {
      buffers_[k] = static_cast<float*>(jack_port_get_buffer(ports_[k], frames));
    }
    cycles_.fetch_add(1, std::memory_order_relaxed);
    StreamCallback* callback = callback_.load();
    if (!callback || ended_.load(std::memory_order_relaxed) || frames > MAX_FRAMES) {
      for (float* out : buffers_) std::fill(out, out + frames, 0.0f);
      return;
    }
    AudioBlock block;
    block.data = scratch_.data();
    block.frames = frames;
    block.channels = channels_;
    const std::uint64_t xruns = link_.xruns();
    if (xruns != xruns_seen_) {
      xruns_seen_ = xruns;
      block.status = BLOCK_OUTPUT_UNDERFLOW;
      underruns_.fetch_add(1, std::memory_order_relaxed);
    }
    const CallbackResult result = callback->process(block);
    const auto n = static_cast<std::size_t>(channels_);
    if (block.silent) {
      for (float* out : buffers_) std::fill(out, out + frames, 0.0f);  // nothing to deinterleave
    } else {
      for (std::size_t k = 0; k < n; ++k) {
        float* out = buffers_[k];
        const float* in = scratch_.data() + k;
        for (jack_nframes_t i = 0; i < frames; ++i, in += n) out[i] = *in;
      }
    }
    if (result != CallbackResult::Continue) ended_.store(true);
  }

  void release_ports(jack_client_t* client) noexcept override {
    if (client) {
      for (jack_port_t* port : ports_) {
        link_.give_back_port(client, port);
      }
    } else {
      dead_.store(true);
    }
    std::fill(ports_.begin(), ports_.end(), nullptr);
  }

 private:
  jack::Link& link_;
  const int channels_;
  const int serial_;
  std::vector<jack_port_t*> ports_;  // link thread; read by the process thread while registered
  bool connected_ = false;           // link thread

  // Process thread.
  std::vector<float*> buffers_;
  std::vector<float> scratch_;  // one cycle, interleaved
  std::uint64_t xruns_seen_;

  std::atomic<StreamCallback*> callback_{nullptr};
  std::shared_ptr<StreamCallback> held_;  // keeps callback_ alive; its owner's thread
  bool finished_told_ = false;
  std::atomic<bool> dead_{false};   // its client died with the server
  std::atomic<bool> ended_{false};  // its callback completed
  std::atomic<std::uint64_t> cycles_{0};
  std::atomic<std::uint64_t> underruns_{0};
};

}  // namespace

// What the back-end and its streams share: the link, and the units of closed streams
// left running in silence for the next stream of their width.
struct JackAudioBackend::Shared {
  explicit Shared(jack::Link& l) : link(l) {}
  jack::Link& link;
  std::mutex mutex;
  std::atomic<bool> realtime_told{false};         // the scheduling of the process thread, logged once
  std::vector<std::shared_ptr<AudioUnit>> spare;  // under mutex
  int serial = 0;                                 // under mutex
};

namespace {

class JackOutputStream final : public OutputStream {
 public:
  JackOutputStream(std::shared_ptr<JackAudioBackend::Shared> shared, std::shared_ptr<AudioUnit> unit)
      : shared_(std::move(shared)), unit_(std::move(unit)) {}
  ~JackOutputStream() override { close(); }

  bool is_active() const override {
    if (!unit_) return false;
    unit_->tell_finished();
    return !unit_->dead() && !unit_->ended();
  }
  double time() const override { return jack::steady_seconds(); }
  std::uint64_t underruns() const override { return unit_ ? unit_->underruns() : 0; }

  void close() noexcept override {
    if (!unit_) return;
    unit_->detach();
    std::shared_ptr<AudioUnit> unit = std::move(unit_);
    if (unit->dead()) {
      shared_->link.remove(unit);
      return;
    }
    std::lock_guard lock(shared_->mutex);
    shared_->spare.push_back(std::move(unit));
  }

 private:
  std::shared_ptr<JackAudioBackend::Shared> shared_;
  std::shared_ptr<AudioUnit> unit_;
};

}  // namespace

JackAudioBackend::JackAudioBackend(jack::Link& link, double first_join_s)
    : shared_(std::make_shared<Shared>(link)), first_join_s_(first_join_s) {
  link.start();
}

JackAudioBackend::~JackAudioBackend() {
  std::vector<std::shared_ptr<AudioUnit>> spare;
  {
    std::lock_guard lock(shared_->mutex);
    spare.swap(shared_->spare);
  }
  for (auto& unit : spare) shared_->link.remove(unit);
}

void JackAudioBackend::first_join() {
  // The first listing must not miss a server that answers.
  shared_->link.start(first_join_s_);
}

std::vector<AudioDeviceInfo> JackAudioBackend::output_devices() {
  first_join();
  jack::Link& link = shared_->link;
  if (!link.up()) return {};
  const auto ports = link.ports();
  std::string name = "system";
  if (!ports->playback.empty()) name = ports->playback.front().substr(0, ports->playback.front().find(':'));
  // The device's own capture ports ("system:capture_1"...), not other programs' outputs.
  const auto captures = std::count_if(ports->audio_sources.begin(), ports->audio_sources.end(),
                                      [&](const std::string& port) { return port.starts_with(name + ":"); });
  return {AudioDeviceInfo{DEVICE, name, HOST_API, static_cast<int>(ports->playback.size()),
                          static_cast<double>(link.sample_rate()), /*listed_live=*/true, static_cast<int>(captures)}};
}

std::optional<int> JackAudioBackend::default_output_device() {
  first_join();
  return shared_->link.up() ? std::optional<int>(DEVICE) : std::nullopt;
}

std::unique_ptr<OutputStream> JackAudioBackend::open_output_stream(const OutputStreamConfig& config,
                                                                   std::shared_ptr<StreamCallback> callback) {
  if (!callback) throw AudioBackendError("flux sans rappel");
  if (config.channels < 1) throw AudioBackendError("nombre de canaux invalide");
  first_join();
  jack::Link& link = shared_->link;
  if (config.device && *config.device != DEVICE) {
    throw AudioBackendError("périphérique JACK " + std::to_string(*config.device) + " introuvable");
  }
  if (!link.up()) throw AudioBackendError("aucun serveur JACK ne répond");
  if (!shared_->realtime_told.exchange(true)) {
    // The outputs' mixes run in the server's process thread: its scheduling is the server's.
    if (link.realtime()) {
      spdlog::info("{}Fil audio des sorties (JACK) : ordonnancement temps réel obtenu", AUDIO_LOG_PREFIX);
    } else {
      spdlog::info("{}Fil audio des sorties (JACK) : pas d'ordonnancement temps réel (serveur lancé sans)",
                   AUDIO_LOG_PREFIX);
    }
  }
  const auto rate = static_cast<int>(link.sample_rate());
  if (config.sample_rate != rate) {
    throw AudioBackendError("le serveur JACK tourne à " + std::to_string(rate) + " Hz, pas à " +
                            std::to_string(config.sample_rate) + " Hz");
  }
  std::shared_ptr<AudioUnit> unit;
  std::vector<std::shared_ptr<AudioUnit>> dead;
  {
    std::lock_guard lock(shared_->mutex);
    // Units of a server that went away are dropped; one of the right width is reused.
    for (auto it = shared_->spare.begin(); it != shared_->spare.end();) {
      if ((*it)->dead()) {
        dead.push_back(std::move(*it));
        it = shared_->spare.erase(it);
      } else if (!unit && (*it)->channels() == config.channels) {
        unit = std::move(*it);
        it = shared_->spare.erase(it);
      } else {
        ++it;
      }
    }
    if (!unit) unit = std::make_shared<AudioUnit>(link, config.channels, ++shared_->serial);
  }
  for (auto& gone : dead) link.remove(gone);
  unit->attach(std::move(callback));
  link.add(unit);  // a unit already on the link stays as it is
  // A new one is registered and connected by the link's thread: on a running server it
  // is waited for, so that an open output has its ports in the graph. A stalled server
  // is not waited for: the stream runs when it does.
  if (!unit->has_run() && jack::steady_seconds() - link.last_cycle() < STALLED_AFTER) {
    const double until = jack::steady_seconds() + FIRST_CYCLE_WAIT;
    while (!unit->has_run() && !unit->dead() && jack::steady_seconds() < until) {
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
  }
  return std::make_unique<JackOutputStream>(shared_, std::move(unit));
}

double JackAudioBackend::now() const noexcept { return jack::steady_seconds(); }

}  // namespace tvx
