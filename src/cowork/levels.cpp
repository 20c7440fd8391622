/*
 * Judges by refusing whatever it does not recognise. A decoded message is reduced to two texts,
 * its kind and the carried type; message_allowed judges them and leaves an "op" to op_allowed.
 */
#include "cowork/levels.h"

#include <algorithm>
#include <optional>
#include <string>

#include "cowork/peer_json.h"
#include "cowork/vocabulary.h"
#include "op_types/op_types.h"

namespace tvx {

bool op_allowed(std::string_view op_type, std::string_view level) noexcept {
  const OpType* type = find_op_type(op_type);
  // Comes before the levels, so even "edit" cannot send a type the table lacks.
  if (!type) return false;
  if (level == PERM_EDIT) return true;
  // The playhead is a document type in the bus, yet moving it is part of running the show.
  if (level == PERM_CONTROL) return type->family == OpFamily::transport || type->name == "set_playhead";
  return false;
}

bool message_allowed(std::string_view kind, std::string_view level, std::string_view carried_type) noexcept {
  // Needed first: the last return ignores the level, so "view" gets its three kinds there and an
  // unknown level would too.
  if (!is_level(level)) return false;
  if (kind == "op") return op_allowed(carried_type, level);
  if (kind == "routing_op") return level == PERM_EDIT && is_routing_op(carried_type);
  if (kind == "surface_cmd" || kind == "console_cmd" || kind == "seek_cmd") {
    return level == PERM_CONTROL || level == PERM_EDIT;
  }
  return kind == "console_state" || kind == "resync" || kind == "asset_request";
}

bool peer_message_allowed(const Json& message, std::string_view level) {
  const std::optional<std::string> kind = peer::text(message, "type");
  if (!kind) return false;
  std::string carried;
  // Without an "op" object the carried type stays empty.
  if (const Json* op = peer::object(message, "op")) carried = peer::text(*op, "type").value_or(std::string{});
  return message_allowed(*kind, level, carried);
}

}  // namespace tvx
