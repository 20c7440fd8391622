// What the remote routing window knows of the host's routing: the thirteen parts of
// the last routing state received, each read with its default when absent or of the
// wrong kind, and which parts one state changed. The window writes none of it: every
// edit is built from the latest mirror and sent to the host, whose next state
// replaces the mirror.
//
// Threads: pure values and functions; the window uses them on the GUI thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/models/json_values.h"

namespace tvx::ui {

// The incoming OSC server's port and interface when the host's state lacks them.
inline constexpr int DEFAULT_OSC_SERVER_PORT = 53026;
inline constexpr std::string_view DEFAULT_OSC_SERVER_INTERFACE = "127.0.0.1";

struct RoutingMirror {
  Json _screens = Json::array();
  Json _outputs = Json::array();
  Json _surfaces = Json::array();
  Json _audio_devices = Json::array();
  Json _audio_outputs = Json::array();
  Json _audio_patch = Json::object();
  Json _patch_names = Json::object();
  Json _osc_interfaces = Json::array();
  Json _osc_patches = Json::array();
  bool _osc_server_enabled = false;
  int _osc_server_port = DEFAULT_OSC_SERVER_PORT;
  std::string _osc_server_interface{DEFAULT_OSC_SERVER_INTERFACE};
  Json _pjlink_targets = Json::array();
  // States taken so far: what an edit sent is echoed, or not, only by a later one.
  std::uint64_t _states_taken = 0;
};

// Which parts of the window a new state asks to reload.
struct RoutingChanges {
  bool outputs = false;       // the outputs list and editor
  bool surfaces = false;      // the surfaces list, editor and warp editor
  bool audio_outputs = false; // the audio outputs list and form, and the patch grid
  bool audio_patch = false;   // the patch grid
  bool osc_patches = false;   // the OSC patch table
  bool osc_server = false;    // the incoming OSC server's fields
  bool pjlink = false;        // the PJLink table

  bool any() const {
    return outputs || surfaces || audio_outputs || audio_patch || osc_patches || osc_server || pjlink;
  }
  static RoutingChanges all() { return {true, true, true, true, true, true, true}; }
  RoutingChanges& operator|=(const RoutingChanges& other);
  bool operator==(const RoutingChanges&) const = default;
};

// The mirror of one routing state. Nothing when the state is no record at all. A part
// that is absent takes its default; a part of the wrong kind takes its default too,
// and so do list entries that are no record, records of a list edited by id that
// carry no text "id", and interface addresses that are no text. Every such repair is
// logged once per state.
std::optional<RoutingMirror> read_routing_state(const Json& state);

// Brings `mirror` up to `state`, read as above, copying only what changed, and says what
// changed. Nothing (and the mirror untouched) when the state is no record.
std::optional<RoutingChanges> take_routing_state(RoutingMirror& mirror, const Json& state);

// Deep equality as the window compares states: lists element by element in order,
// records key by key whatever their order, numbers by value (1 equals 1.0).
bool same_value(const Json& a, const Json& b);

// What reloading `after` over `before` must rebuild.
RoutingChanges routing_changes(const RoutingMirror& before, const RoutingMirror& after);

// The record of `list` whose "id" is `id`; null when none is.
const Json* record_with_id(const Json& list, std::string_view id);

// A record's "id" as text; empty when it has none.
std::string id_of(const Json& record);

}  // namespace tvx::ui
