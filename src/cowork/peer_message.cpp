#include "cowork/peer_message.h"

#include <spdlog/spdlog.h>

#include "cowork/peer_json.h"

namespace tvx {

std::optional<Json> parse_peer_message(std::string_view text, std::string_view kind) {
  Json message;
  try {
    message = Json::parse(text);
  } catch (const Json::parse_error& e) {
    // Only where the text went wrong: the parser's message quotes the text, which may
    // hold a device's secret in other kinds of message.
    spdlog::warn("[cowork] message « {} » illisible à l'octet {}, ignoré", kind, e.byte);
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
