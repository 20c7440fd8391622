// The words of a shared session: the port and protocol version, the three access
// levels, the bounds of the asset-request history, the routing operation types and
// the device fields that never leave the host.
//
// Threads: constants only.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace tvx {

inline constexpr int COWORK_PORT = 53015;
// Sent in the hello, the snapshot and the announcement; peers decide compatibility on
// the application version text, never on this number.
inline constexpr int PROTO_VERSION = 1;
inline constexpr std::string_view ZC_SERVICE_TYPE = "_torvaline._tcp.local.";

inline constexpr std::string_view PERM_VIEW = "view";
inline constexpr std::string_view PERM_CONTROL = "control";
inline constexpr std::string_view PERM_EDIT = "edit";
// Lowest first; only these three texts are levels.
inline constexpr std::array<std::string_view, 3> PERM_LEVELS{PERM_VIEW, PERM_CONTROL, PERM_EDIT};

inline constexpr double ASSET_REPETITION_SEC = 60.0;
inline constexpr std::size_t ASSET_SUIVI_MAX = 512;

inline constexpr std::array<std::string_view, 14> ROUTING_OPS{
    "add_output",           "remove_output",        "update_output",
    "add_surface",          "remove_surface",       "update_surface",
    "add_audio_output",     "remove_audio_output",  "update_audio_output",
    "set_audio_patch",      "update_osc_patch",     "update_osc_server",
    "update_pjlink_target", "update_mqtt_broker"};

inline constexpr std::array<std::string_view, 2> CHAMPS_SECRETS{"password", "passcode"};

// Whether `text` is one of the three levels: levels compare as exact texts.
bool is_level(std::string_view text) noexcept;
bool is_routing_op(std::string_view type) noexcept;

}  // namespace tvx
