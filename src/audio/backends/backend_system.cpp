/*
 * Joins two back-ends into one device list by splitting the index range at JACK_DEVICES. Listing
 * shifts JACK indices up by that offset, and opening uses the same boundary to pick the back-end
 * and shift back, so both must change together.
 */
#include "audio/backends/backend_system.h"

#include "audio/backends/backend_jack.h"
#include "audio/backends/backend_portaudio.h"
#include "jack/jack_link.h"

namespace tvx {

namespace {

// The name is set before the link reaches the JACK back-end's constructor.
jack::Link& named_link(const std::string& name) {
  jack::Link& link = jack::Link::instance();
  link.set_client_name(name);
  return link;
}

}  // namespace

SystemAudioBackend::SystemAudioBackend() : SystemAudioBackend(Options{}) {}

SystemAudioBackend::SystemAudioBackend(Options options)
    : jack_(std::make_unique<JackAudioBackend>(named_link(options.jack_client_name))),
      portaudio_(std::make_unique<PortAudioBackend>(PortAudioBackend::Options{.defer_start = options.defer_start})) {}

SystemAudioBackend::~SystemAudioBackend() = default;

bool SystemAudioBackend::available() const { return jack_->available() || portaudio_->available(); }

std::vector<AudioDeviceInfo> SystemAudioBackend::output_devices() {
  std::vector<AudioDeviceInfo> devices = jack_->output_devices();
  for (auto& device : devices) device.index += JACK_DEVICES;
  for (auto& device : portaudio_->output_devices()) {
    // An index at or past the boundary would be routed to JACK on opening, so it is not listed.
    if (device.index < JACK_DEVICES) devices.push_back(std::move(device));
  }
  return devices;
}

std::optional<int> SystemAudioBackend::default_output_device() {
  if (const auto device = jack_->default_output_device()) return *device + JACK_DEVICES;
  return portaudio_->default_output_device();
}

std::unique_ptr<OutputStream> SystemAudioBackend::open_output_stream(const OutputStreamConfig& config,
                                                                     std::shared_ptr<StreamCallback> callback) {
  std::optional<int> device = config.device;
  // Resolved here because PortAudio, given no device, would pick its own default and bypass
  // JACK's.
  if (!device) device = default_output_device();
  OutputStreamConfig routed = config;
  if (device && *device >= JACK_DEVICES) {
    // For example, JACK's device 2 is listed as 1002 and opened as 2.
    routed.device = *device - JACK_DEVICES;
    return jack_->open_output_stream(routed, std::move(callback));
  }
  // Still empty when neither back-end reports a default; PortAudio then looks again itself.
  routed.device = device;
  return portaudio_->open_output_stream(routed, std::move(callback));
}

double SystemAudioBackend::now() const noexcept { return jack_->now(); }

void SystemAudioBackend::rescan() { portaudio_->rescan(); }

}  // namespace tvx
