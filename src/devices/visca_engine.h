// VISCA over IP: the command bytes of a camera cue, the VISCA-over-IP header with
// the process-wide sequence counter, the reset sent once per camera, and one UDP
// datagram out with at most one acknowledgement in, from the camera only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contract/engine_contract.h"
#include "devices/device_common.h"

namespace tvx {

struct ViscaCommand {
  std::string_view key;
  std::string_view label;
};
const std::vector<ViscaCommand>& VISCA_COMMANDS();
bool visca_uses_pan_tilt_speed(std::string_view key);
bool visca_uses_zoom_speed(std::string_view key);
bool visca_uses_preset(std::string_view key);

std::uint8_t _camera_addr(int camera_address);
// The VISCA bytes of a command, without header; nothing for a key it does not build.
std::optional<std::string> build_visca_command(std::string_view command, int camera_address = 1, int pan_speed = 12,
                                               int tilt_speed = 12, int zoom_speed = 2, int preset_number = 0);
// Header and payload; takes the next sequence number.
std::string _build_packet(std::uint16_t payload_type, const std::string& payload);

// Reports; never throw. Block for at most the time-out (twice for a first command).
std::string send_visca(const std::string& host, int port, const std::string& visca_bytes,
                       const std::string& source_ip = {}, double timeout = 3.0);
std::string send_visca_reset(const std::string& host, int port, const std::string& source_ip = {},
                             double timeout = 3.0);
std::string _send_raw(const std::string& host, int port, const std::string& packet, const std::string& source_ip = {},
                      double timeout = 3.0);

class ViscaEngine : public devices::ThreadedEngine {
 public:
  explicit ViscaEngine(SettingsProvider settings = devices::published_settings())
      : ThreadedEngine("VISCA", "tvx-visca", std::move(settings)) {}
  // Any thread: starts the send on a send thread and returns; `on_done` is not used.
  void send(const CuePtr& cue, const CueSnapshot& saved, DoneCallback on_done) override;
};

}  // namespace tvx
