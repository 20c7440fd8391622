#include "cowork/peer_message.h"

#include <spdlog/spdlog.h>

#include "core/models/json_reader.h"
#include "cowork/peer_json.h"

namespace tvx {

std::optional<Json> parse_peer_message(std::string_view text, std::string_view kind) {
  Json message;
  try {
    message = parse_json(text, MAX_JSON_VALUES, peer::RECORD_DEPTH_MAX);
  } catch (const JsonSyntaxError& e) {
    // Only where the text went wrong (the reader quotes none of it: it may hold a
    // device's secret in other kinds of message).
    spdlog::warn("[cowork] message « {} » illisible, ignoré : {}", kind, e.what());
    return std::nullopt;
  } catch (const std::exception&) {
    spdlog::warn("[cowork] message « {} » illisible, ignoré", kind);
    return std::nullopt;
  }
  if (peer::text(message, "type") != kind) {
    spdlog::warn("[cowork] message ignoré : ce n'est pas un objet de type « {} »", kind);
    return std::nullopt;
  }
  return message;
}

}  // namespace tvx
