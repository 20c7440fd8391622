// What a collaborator may send at each access level: the host's test for an
// operation record's type, derived from the bus's own operation table, and the filter
// of every message kind a peer sends after its hello. Judged on the host only; a
// client shows its level for comfort but can force nothing.
//
// Threads: pure functions, called on the host's network thread.
#pragma once

#include <string_view>

#include "core/models/json_values.h"

namespace tvx {

// Whether the host accepts an operation of type `op_type` from a collaborator at
// `level`: "edit" every document and library type, "control" the transport types and
// "set_playhead", "view" nothing. A type outside the bus's table, or a level that is
// not exactly one of the three texts, is refused.
bool op_allowed(std::string_view op_type, std::string_view level) noexcept;

// Whether the host handles a message of kind `kind` ("op", "routing_op",
// "surface_cmd", "console_cmd", "seek_cmd", "console_state", "resync",
// "asset_request") from a collaborator at `level`. `carried_type` is the "type" of
// the record an "op" or "routing_op" carries (empty when it has none). Any other
// kind, and any level that is not one of the three, is refused.
bool message_allowed(std::string_view kind, std::string_view level, std::string_view carried_type = {}) noexcept;

// The same judgement of a decoded message as a peer sent it: its "type" names the
// kind and the "type" of its "op" object the carried type; a value of another JSON
// type counts as missing, so it is refused, never converted.
bool peer_message_allowed(const Json& message, std::string_view level);

}  // namespace tvx
