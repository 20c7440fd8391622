/*
 * Turns a body into one checked Message, or into a Failure holding the code, text and id of the
 * error reply, and builds the two reply shapes. The raw text is scanned for nesting, then parsed,
 * then checked field by field, so the first rule broken decides the answer.
 */
#include "assistant/json_rpc.h"

namespace tvx::assistant::rpc {

namespace {

// Whether brackets outside strings nest deeper than MAX_DEPTH.
bool too_deep(std::string_view text) {
  int depth = 0;
  bool in_string = false;
  bool escaped = false;
  for (const char c : text) {
    if (in_string) {
      // In "a\"[" the backslash keeps the next quote from closing the string, so the bracket after
      // it is not counted.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        in_string = false;
      }
      continue;
    }
    if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      // MAX_DEPTH is 144: the 144th open bracket passes, the 145th ends the scan.
      if (++depth > MAX_DEPTH) return true;
    } else if (c == ']' || c == '}') {
      // Stray closers can take the depth below zero; the parser then stops at the first of them,
      // before any nesting that follows.
      --depth;
    }
  }
  return false;
}

// A null id is refused here too, so {"id": null} is an invalid request and not a notification.
bool valid_id(const Json& id) { return id.is_string() || id.is_number(); }

}  // namespace

std::variant<Message, Failure> read_message(std::string_view body) {
  if (too_deep(body)) return Failure{PARSE_ERROR, "Parse error", nullptr};
  Json doc;
  try {
    doc = Json::parse(body.begin(), body.end());
  } catch (const nlohmann::json::exception&) {
    // Not JSON, or a number out of range ("1e400").
    return Failure{PARSE_ERROR, "Parse error", nullptr};
  }
  if (doc.is_array()) return Failure{INVALID_REQUEST, "Invalid Request: batches are not supported", nullptr};
  if (!doc.is_object()) return Failure{INVALID_REQUEST, "Invalid Request", nullptr};
  const auto id_it = doc.find("id");
  const bool has_id = id_it != doc.end();
  if (has_id && !valid_id(*id_it)) return Failure{INVALID_REQUEST, "Invalid Request: bad id", nullptr};
  // Failures from here on carry the message's own id; the earlier ones answer with null.
  const Json id = has_id ? *id_it : Json(nullptr);
  const auto version = doc.find("jsonrpc");
  if (version == doc.end() || !version->is_string() || version->get_ref<const std::string&>() != "2.0") {
    return Failure{INVALID_REQUEST, "Invalid Request: jsonrpc must be \"2.0\"", id};
  }
  Message m;
  const auto method = doc.find("method");
  if (method == doc.end()) {
    // Without a method, only an id together with a result or an error makes a response.
    if (has_id && (doc.contains("result") || doc.contains("error"))) {
      m.kind = Message::Kind::Response;
      m.id = id;
      return m;
    }
    return Failure{INVALID_REQUEST, "Invalid Request: no method", id};
  }
  if (!method->is_string()) return Failure{INVALID_REQUEST, "Invalid Request: method must be a string", id};
  m.kind = has_id ? Message::Kind::Request : Message::Kind::Notification;
  m.id = id;
  m.method = method->get<std::string>();
  if (const auto params = doc.find("params"); params != doc.end()) m.params = *params;
  return m;
}

Json result_response(const Json& id, Json result) {
  Json out;
  out["jsonrpc"] = "2.0";
  out["id"] = id;
  out["result"] = std::move(result);
  return out;
}

Json error_response(const Json& id, int code, std::string_view message) {
  Json out;
  out["jsonrpc"] = "2.0";
  out["id"] = id;
  out["error"] = Json{{"code", code}, {"message", std::string(message)}};
  return out;
}

}  // namespace tvx::assistant::rpc
