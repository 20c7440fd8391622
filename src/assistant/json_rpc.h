// JSON-RPC 2.0 as the assistant server reads and writes it: one message per body (no
// batches), ids that are texts or numbers, named parameters.
// Threads: pure functions, any thread.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "core/models/json_fwd.h"
#include <nlohmann/json.hpp>

namespace tvx::assistant::rpc {

inline constexpr int PARSE_ERROR = -32700;
inline constexpr int INVALID_REQUEST = -32600;
inline constexpr int METHOD_NOT_FOUND = -32601;
inline constexpr int INVALID_PARAMS = -32602;
inline constexpr int INTERNAL_ERROR = -32603;

// Nesting deeper than this is refused before parsing (a parser would recurse on it).
// Room for a cue order as deep as a show file's groups go (a list and a record per
// level) inside the message's own records.
inline constexpr int MAX_DEPTH = 2 * 64 + 16;

struct Message {
  enum class Kind { Request, Notification, Response };
  Kind kind = Kind::Request;
  Json id;             // Request and Response only
  std::string method;  // Request and Notification
  Json params;         // null when absent
};

struct Failure {
  int code = PARSE_ERROR;
  std::string message;
  Json id;  // null unless the message's own id could be read
};

// The one message in `body`, or why it is not one.
std::variant<Message, Failure> read_message(std::string_view body);

Json result_response(const Json& id, Json result);
Json error_response(const Json& id, int code, std::string_view message);

}  // namespace tvx::assistant::rpc
