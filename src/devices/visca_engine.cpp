/*
 * Turns a camera cue into UDP datagrams and a text report. ViscaEngine::send finds the camera in
 * the settings, build_visca_command makes the command bytes, and send_visca puts a header on them
 * with _build_packet before _send_raw exchanges them. The sequence counter and the set of cameras
 * already reset are shared by the whole process, whichever thread sends. Failures travel as text
 * beginning with "ERREUR" and become a cue status only at the end.
 */
#include "devices/visca_engine.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>
#include <utility>

#include "core/models/cue_devices.h"
#include "devices/net.h"

namespace tvx {
namespace {

// Process-wide: the sequence counter (from 1) and the cameras already reset.
std::atomic<std::uint64_t> seq_counter{1};
// Guards reset_sent(), which several send threads may reach at once. It is held only around a
// look-up or an insertion, never during a network wait.
std::mutex reset_mutex;
// Nothing is ever taken out, so a camera stays marked until the process ends. The key is the host
// as written plus the port: an address and a name for the same camera count as two.
std::set<std::pair<std::string, int>>& reset_sent() {
  static std::set<std::pair<std::string, int>> sent;
  return sent;
}

std::string hex(const std::string& data) {
  std::string out;
  // Without the cast, a byte such as 0x90 would be negative where char is signed and would not
  // print as two digits. The reply 90 41 FF gives "9041ff".
  for (const char c : data) out += fmt::format("{:02x}", static_cast<unsigned char>(c));
  return out;
}

// Keeps the low eight bits of each value. Zero bytes are appended like any other, so the string's
// size, not a terminator, gives the length.
std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

}  // namespace

const std::vector<ViscaCommand>& VISCA_COMMANDS() {
  static const std::vector<ViscaCommand> table{
      {"pan_left", "Pan gauche"},       {"pan_right", "Pan droite"},
      {"tilt_up", "Tilt haut"},         {"tilt_down", "Tilt bas"},
      {"stop", "Arrêter le mouvement"}, {"zoom_in", "Zoom avant"},
      {"zoom_out", "Zoom arrière"},     {"zoom_stop", "Arrêter le zoom"},
      {"home", "Position home"},        {"preset_recall", "Rappeler un preset"},
      {"preset_save", "Enregistrer un preset"},
  };
  return table;
}

bool visca_uses_pan_tilt_speed(std::string_view k) {
  return k == "pan_left" || k == "pan_right" || k == "tilt_up" || k == "tilt_down" || k == "stop";
}
bool visca_uses_zoom_speed(std::string_view k) { return k == "zoom_in" || k == "zoom_out"; }
bool visca_uses_preset(std::string_view k) { return k == "preset_recall" || k == "preset_save"; }

// Address 1 gives 0x81 and 7 gives 0x87; 0 is raised to 1, and 9 is lowered to 7.
std::uint8_t _camera_addr(int camera_address) { return static_cast<std::uint8_t>(0x80 + std::clamp(camera_address, 1, 7)); }

// Numbers out of range are brought to the nearest bound rather than refused; only an unknown key
// gives nullopt. Keys are compared exactly, case included.
std::optional<std::string> build_visca_command(std::string_view command, int camera_address, int pan_speed,
                                               int tilt_speed, int zoom_speed, int preset_number) {
  const int ad = _camera_addr(camera_address);
  const int pp = std::clamp(pan_speed, 1, 24);
  const int tt = std::clamp(tilt_speed, 1, 20);
  const int z = std::clamp(zoom_speed, 0, 7);
  const int nn = std::clamp(preset_number, 0, 127);
  // `a` is the horizontal direction and `b` the vertical one; 0x03 means no movement on that axis,
  // which is why "stop" sends it twice. At address 1 and both speeds 12, "pan_left" gives 81 01 06
  // 01 0C 0C 01 03 FF.
  auto move = [&](int a, int b) { return bytes({ad, 0x01, 0x06, 0x01, pp, tt, a, b, 0xFF}); };
  if (command == "pan_left") return move(0x01, 0x03);
  if (command == "pan_right") return move(0x02, 0x03);
  if (command == "tilt_up") return move(0x03, 0x01);
  if (command == "tilt_down") return move(0x03, 0x02);
  if (command == "stop") return move(0x03, 0x03);
  // The direction is in the high half of the byte and the speed in the low half: speed 2 gives
  // 0x22 here and 0x32 for "zoom_out". The bound of 7 keeps the speed out of the direction bits.
  if (command == "zoom_in") return bytes({ad, 0x01, 0x04, 0x07, 0x20 | z, 0xFF});
  if (command == "zoom_out") return bytes({ad, 0x01, 0x04, 0x07, 0x30 | z, 0xFF});
  if (command == "zoom_stop") return bytes({ad, 0x01, 0x04, 0x07, 0x00, 0xFF});
  if (command == "home") return bytes({ad, 0x01, 0x06, 0x04, 0xFF});
  if (command == "preset_recall") return bytes({ad, 0x01, 0x04, 0x3F, 0x02, nn, 0xFF});
  if (command == "preset_save") return bytes({ad, 0x01, 0x04, 0x3F, 0x01, nn, 0xFF});
  return std::nullopt;
}

std::string _build_packet(std::uint16_t payload_type, const std::string& payload) {
  // The atomic increment gives concurrent senders different numbers. The cast keeps 32 bits, so
  // the number after 0xFFFFFFFF is 0.
  const auto seq = static_cast<std::uint32_t>(seq_counter.fetch_add(1));
  const auto length = static_cast<std::uint16_t>(payload.size());
  // Eight header bytes, high byte first: type, payload length, sequence number. Type 0x0100 with 9
  // payload bytes and number 258 gives 01 00 00 09 00 00 01 02.
  return bytes({payload_type >> 8, payload_type & 0xFF, length >> 8, length & 0xFF, static_cast<int>(seq >> 24) & 0xFF,
                static_cast<int>(seq >> 16) & 0xFF, static_cast<int>(seq >> 8) & 0xFF, static_cast<int>(seq) & 0xFF}) +
         payload;
}

std::string _send_raw(const std::string& host, int port, const std::string& packet, const std::string& source_ip,
                      double timeout) {
  try {
    const std::vector<net::Address> addresses = net::resolve(host, port, SOCK_DGRAM, AF_INET);
    net::Datagram socket(AF_INET, source_ip);
    socket.send_to(packet, addresses.front(), timeout);
    // Only the camera's own address and port may acknowledge.
    std::string reply;
    // Both outcomes begin with "OK": UDP does not confirm delivery, so silence is mentioned in the
    // report without counting as a failure.
    if (socket.receive_from(addresses.front(), 256, timeout, reply)) return "OK (" + hex(reply) + ")";
    return "OK (envoyé, pas d'accusé de réception)";
  } catch (const std::exception& e) {
    return std::string("ERREUR: ") + e.what();
  }
}

std::string send_visca_reset(const std::string& host, int port, const std::string& source_ip, double timeout) {
  return _send_raw(host, port, _build_packet(0x0200, bytes({0x01})), source_ip, timeout);
}

std::string send_visca(const std::string& host, int port, const std::string& visca_bytes,
                       const std::string& source_ip, double timeout) {
  if (host.empty()) return "ERREUR: Aucune destination configurée";
  bool first;
  {
    // The lock ends with this block, before any sending, so a slow camera does not hold up
    // commands to the others.
    std::lock_guard lock(reset_mutex);
    first = !reset_sent().contains({host, port});
  }
  if (first) {
    // The reset's report is dropped and the camera is recorded whatever it said. A silent camera
    // therefore costs the extra time-out once, not at each command.
    send_visca_reset(host, port, source_ip, timeout);
    std::lock_guard lock(reset_mutex);
    reset_sent().insert({host, port});
  }
  return _send_raw(host, port, _build_packet(0x0100, visca_bytes), source_ip, timeout);
}

void ViscaEngine::send(const CuePtr& cue, const CueSnapshot& saved, DoneCallback) {
  // The provider is copied into the callable and asked for the settings when the exchange runs, so
  // the camera is looked up in what it returns then.
  start_exchange<ViscaCue>(cue, saved, [settings = settings_](const ViscaCue& fields) {
    const auto target = find_by_id(settings()->visca_targets, fields.visca_target_id);
    if (!target || target->destination.empty()) {
      return devices::refused("[VISCA] aucune caméra choisie, ou caméra sans adresse");
    }
    const auto command = build_visca_command(fields.visca_command, target->camera_address, fields.pan_speed,
                                             fields.tilt_speed, fields.zoom_speed, fields.preset_number);
    if (!command) return devices::refused("[VISCA] commande inconnue : {}", devices::quoted(fields.visca_command));
    const std::string report = send_visca(target->destination, target->port, *command, target->interface, 3.0);
    spdlog::info("[VISCA] {} ({}:{}) {} → {}", target->name, target->destination, target->port, fields.visca_command,
                 report);
    // A failed exchange ends in error, a missing acknowledgement does not.
    return devices::is_failure(report) ? CueStatus::ERROR : CueStatus::IDLE;
  });
}

}  // namespace tvx
