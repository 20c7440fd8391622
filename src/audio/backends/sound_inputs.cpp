/*
 * Presents PortAudio's devices and a JACK server's sending clients as one numbered list, and opens
 * a capture on a position of it. Positions below PortAudio's count go to a PortAudio backend
 * created on first use; the rest map to JACK clients. A JACK capture is a unit shared between its
 * stream and the process's link: the link drives the unit's ports and process calls, while the
 * stream only flips an atomic running flag and adds or removes the unit. Samples go from the ports
 * into an interleaved block, handed to the callback each time it fills.
 */
#include "audio/backends/sound_inputs.h"

#include <jack/jack.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "audio/backends/backend_portaudio.h"
#include "jack/jack_link.h"

namespace tvx {

InputStream::~InputStream() = default;
SoundInputs::~SoundInputs() = default;

namespace {

// The clients of the server that send sound, each with its sending ports in order.
struct JackSource {
  std::string client;
  std::vector<std::string> ports;
};

// Groups ports under the text before the first colon, clients in order of first appearance:
// "system:capture_1" and "system:capture_2" give one source "system" with two ports. Empty while
// the link is down.
std::vector<JackSource> jack_sources(const jack::Link& link) {
  std::vector<JackSource> sources;
  if (!link.up()) return sources;
  const auto lists = link.ports();  // held: the link may publish new lists meanwhile
  for (const std::string& port : lists->audio_sources) {
    const std::string client = port.substr(0, port.find(':'));
    auto it = std::find_if(sources.begin(), sources.end(), [&](const JackSource& s) { return s.client == client; });
    if (it == sources.end()) it = sources.insert(sources.end(), {client, {}});
    it->ports.push_back(port);
  }
  return sources;
}

// A capture on the link's client: input ports fed by one source's ports in order,
// gathered into blocks of the stream's size on the server's process thread.
class JackCaptureUnit final : public jack::Unit {
 public:
  // A block size of 0 is raised to 1: process() compares after incrementing, so with 0 it would
  // never see a full block and would write past the buffer.
  JackCaptureUnit(std::vector<std::string> sources, int channels, std::size_t block_frames,
                  std::shared_ptr<CaptureCallback> callback)
      : sources_(std::move(sources)),
        channels_(channels),
        block_frames_(std::max<std::size_t>(1, block_frames)),
        serial_(next_serial().fetch_add(1)),
        callback_(std::move(callback)),
        ports_(static_cast<std::size_t>(channels), nullptr),
        block_(block_frames_ * static_cast<std::size_t>(channels), 0.0f) {}

  void set_running(bool on) { running_.store(on, std::memory_order_release); }

  // Ports already held are skipped, so a call after a partial failure takes only the missing ones.
  bool register_ports(jack_client_t* client) override {
    for (std::size_t k = 0; k < ports_.size(); ++k) {
      if (ports_[k]) continue;
      const std::string name = "capture" + std::to_string(serial_) + "_" + std::to_string(k + 1);
      ports_[k] = jack::Link::instance().take_port(client, name, JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput);
      if (!ports_[k]) return false;
    }
    return true;
  }

  // Connects a single time, pairing port k with source k. A two-channel stream on a one-port
  // client leaves its second port unconnected, and JACK delivers silence there.
  void connect(jack_client_t* client, const jack::PortLists&) override {
    if (connected_ || !ports_[0]) return;
    connected_ = true;
    for (std::size_t k = 0; k < ports_.size() && k < sources_.size(); ++k) {
      jack_connect(client, sources_[k].c_str(), jack_port_name(ports_[k]));
    }
  }

  // The server's period need not match the block size, so a block may span several calls and a
  // call may fill several blocks. With blocks of 480 and periods of 256, the first call leaves 256
  // frames waiting; the second completes the block after 224 more and leaves 32.
  void process(jack_nframes_t frames) noexcept override {
    if (!running_.load(std::memory_order_acquire)) return;
    const auto n = static_cast<std::size_t>(channels_);
    // A fixed array keeps the process thread free of allocation; its 32 entries match the channel
    // limit checked in open().
    const float* in[32] = {};
    for (std::size_t k = 0; k < n && k < 32; ++k) {
      in[k] = static_cast<const float*>(jack_port_get_buffer(ports_[k], frames));
    }
    for (jack_nframes_t i = 0; i < frames; ++i) {
      float* row = block_.data() + fill_ * n;
      for (std::size_t k = 0; k < n; ++k) row[k] = in[k] ? in[k][i] : 0.0f;
      if (++fill_ == block_frames_) {
        callback_->captured(block_.data(), block_frames_);
        fill_ = 0;
      }
    }
  }

  void release_ports(jack_client_t* client) noexcept override {
    // Cleared pointers let register_ports() take new ports later.
    for (auto& port : ports_) {
      jack::Link::instance().give_back_port(client, port);
      port = nullptr;
    }
    // Without a client the server took the unit with it: the capture has ended for good
    // (a stream closed before that hears nothing).
    if (!client && running_.load(std::memory_order_acquire)) callback_->lost("le serveur JACK est parti");
  }

 private:
  // One counter for all captures keeps their port names distinct on the shared client: the third
  // unit's first port is "capture3_1".
  static std::atomic<int>& next_serial() {
    static std::atomic<int> serial{1};
    return serial;
  }

  const std::vector<std::string> sources_;
  const int channels_;
  const std::size_t block_frames_;
  const int serial_;
  const std::shared_ptr<CaptureCallback> callback_;
  std::vector<jack_port_t*> ports_;  // link thread; read by the process thread once registered
  bool connected_ = false;           // link thread
  std::atomic<bool> running_{false};
  // Process thread only.
  std::vector<float> block_;
  // Frames already gathered in block_; below block_frames_ between two calls.
  std::size_t fill_ = 0;
};

// start() and stop() leave the ports registered and only gate process(); close() gives the unit
// up, after which start() throws and the other calls do nothing.
class JackInputStream final : public InputStream {
 public:
  JackInputStream(jack::Link& link, std::shared_ptr<JackCaptureUnit> unit) : link_(link), unit_(std::move(unit)) {
    link_.add(unit_);
  }
  ~JackInputStream() override { close(); }

  void start() override {
    if (!unit_) throw SoundInputError("flux d'entrée fermé");
    unit_->set_running(true);
  }
  void stop() override {
    if (!unit_) return;
    unit_->set_running(false);
    // A cycle under way may have read the flag before it was cleared; waiting for its end is what
    // lets stop() promise that no callback still runs.
    link_.wait_cycle_end();
  }
  void close() noexcept override {
    if (!unit_) return;
    // Cleared before removal, so that release_ports() does not report a deliberately closed stream
    // as lost.
    unit_->set_running(false);
    link_.remove(unit_);  // once it returns the unit's process no longer runs
    unit_.reset();
  }

 private:
  jack::Link& link_;
  std::shared_ptr<JackCaptureUnit> unit_;
};

class SystemSoundInputs final : public SoundInputs {
 public:
  std::vector<SoundInputInfo> devices() override {
    std::vector<SoundInputInfo> list = portaudio_devices();
    jack::Link& link = jack::Link::instance();
    const double rate = link.sample_rate();
    for (const JackSource& source : jack_sources(link)) {
      list.push_back({source.client, static_cast<int>(source.ports.size()), rate, 0.0});
    }
    return list;
  }

  // The position is resolved against lists read again here. With 5 PortAudio devices, position 4
  // goes to PortAudio and position 6 to the second JACK client.
  std::unique_ptr<InputStream> open(const InputStreamConfig& config,
                                    std::shared_ptr<CaptureCallback> callback) override {
    if (!callback) throw SoundInputError("flux sans rappel");
    if (config.channels < 1 || config.channels > 32) throw SoundInputError("nombre de canaux invalide");
    const int pa_count = static_cast<int>(portaudio_devices().size());
    if (config.device < pa_count) return portaudio().open_input_stream(config, std::move(callback));
    jack::Link& link = jack::Link::instance();
    const auto sources = jack_sources(link);
    const auto at = static_cast<std::size_t>(config.device - pa_count);
    if (at >= sources.size()) throw SoundInputError("Périphérique audio " + std::to_string(config.device) + " introuvable");
    // Samples pass from the ports to the callback without conversion, so only the server's own
    // rate can be accepted. With the link down the source list is empty and the check above has
    // already thrown.
    if (static_cast<std::uint32_t>(config.sample_rate) != link.sample_rate()) {
      throw SoundInputError("Fréquence " + std::to_string(config.sample_rate) + " Hz refusée par le serveur JACK");
    }
    auto unit = std::make_shared<JackCaptureUnit>(sources[at].ports, config.channels, config.block_frames,
                                                  std::move(callback));
    return std::make_unique<JackInputStream>(link, std::move(unit));
  }

 private:
  // The lock covers creation only. Once made, the backend is never replaced, so the reference
  // stays valid after the lock is released; if construction throws, the pointer stays null and the
  // next call tries again.
  PortAudioBackend& portaudio() {
    std::lock_guard lock(mutex_);
    if (!portaudio_) portaudio_ = std::make_unique<PortAudioBackend>(PortAudioBackend::Options{.defer_start = true});
    return *portaudio_;
  }
  // PortAudio that does not start lists nothing: the JACK server's sources remain.
  std::vector<SoundInputInfo> portaudio_devices() {
    try {
      return portaudio().input_devices();
    } catch (const SoundInputError&) {
      return {};
    }
  }

  std::mutex mutex_;
  std::unique_ptr<PortAudioBackend> portaudio_;
};

}  // namespace

std::shared_ptr<SoundInputs> system_sound_inputs() {
  // Never destroyed: a stream closed during the process's exit still finds PortAudio
  // and the link behind it.
  static const auto* inputs = new std::shared_ptr<SoundInputs>(std::make_shared<SystemSoundInputs>());
  return *inputs;
}

}  // namespace tvx
