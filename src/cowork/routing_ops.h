// The routing operations through which an edit-level collaborator changes the host's
// outputs, surfaces, audio patch and device slots. Each is checked whole against its
// schema (exact JSON types, ranges, known screens, devices and interfaces, unique ids)
// before anything changes; the change is built aside, put in place in one step, and
// the settings are saved once. A refused operation changes nothing, in memory or on
// disk, and says why.
//
// Threads: the GUI thread, which owns the settings.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/models/json_values.h"

namespace tvx {

class Settings;

// Bounds of what a collaborator may write, where the settings' own readers allow more.
inline constexpr int ROUTING_PORT_MIN = 1;
inline constexpr int ROUTING_PORT_MAX = 65535;
inline constexpr int MAX_OUTPUT_CHANNELS = 64;
// Surface positions on their output, in pixels, either way.
inline constexpr int MAX_SURFACE_OFFSET = 20000;
// Names and every other text of a record, in characters.
inline constexpr std::size_t MAX_ROUTING_TEXT = 256;
// A mask picture sent by a collaborator: no more than one message can carry.
inline constexpr std::size_t MAX_MASK_TEXT_BYTES = 1048576;

struct RoutingResult {
  bool applied = false;
  // Why the operation was refused, for the host's notice; empty when applied.
  std::string reason;
  // Applied, but the settings file could not be written: the change holds in memory.
  std::optional<std::string> save_error;

  explicit operator bool() const { return applied; }
};

// Whether the settings file is written with each operation, or later by the caller (a
// host that coalesces the writes of a burst).
enum class RoutingSave { Now, Later };

// Whether a refusal is logged here, or by the caller (a host that counts a peer's
// refusals rather than writing each).
enum class RoutingRefusalLog { Here, ByCaller };

// Applies one routing operation (a record a collaborator sent) to the settings and,
// unless told Later, saves them. Never throws; a refusal is logged once, without any
// value sent, unless the caller logs it.
RoutingResult apply_routing_op(Settings& settings, const Json& op, RoutingSave save = RoutingSave::Now,
                               RoutingRefusalLog log = RoutingRefusalLog::Here);

// What the host answers the collaborator whose routing operation it refused, so that
// its window shows the host's values again: {"type": "routing_refused", "op": the
// operation's type (empty unless a known one), "reason": the host's text}. A peer
// that does not know the kind ignores it.
inline constexpr std::string_view ROUTING_REFUSED = "routing_refused";
// The reason when the collaborator's level does not allow routing edits.
inline constexpr std::string_view ROUTING_LEVEL_REFUSAL = "niveau d'accès insuffisant";
// A reason as a refusal carries it, in characters.
inline constexpr std::size_t MAX_REFUSAL_REASON = 200;
Json routing_refusal(const Json& op, std::string_view reason);

struct RoutingRefusal {
  std::string op_type;  // a known routing operation type, or empty
  std::string reason;   // peer text, at most MAX_REFUSAL_REASON characters
};
// A refusal as a host sent it; nothing when it is no record or carries no text reason.
std::optional<RoutingRefusal> read_routing_refusal(const Json& message);

// A collaborator's record update reduced to the fields that differ from the record of
// that id in `host_state` (the host's routing as this collaborator last received it):
// what the host changed since then stays the host's. Any other operation, or a record
// the state does not hold, is returned whole.
Json routing_op_changes(const Json& op, const Json& host_state);

}  // namespace tvx
