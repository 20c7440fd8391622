// The Model Context Protocol methods the assistant server answers, over one JSON-RPC
// message per HTTP request: initialize (with its version negotiation), ping,
// tools/list and tools/call; notifications and responses from the client are taken
// with 202 and nothing else. Stateless: the version of a later request is the one its
// "MCP-Protocol-Version" header names.
// Threads: any; `call_tool` is called on the thread that handles the request.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "assistant/tool_registry.h"

namespace tvx::assistant {

inline constexpr std::array<std::string_view, 3> SUPPORTED_VERSIONS = {"2025-03-26", "2025-06-18", "2025-11-25"};
// What a request without the version header is taken to speak.
inline constexpr std::string_view DEFAULT_VERSION = "2025-03-26";
inline constexpr std::string_view SERVER_NAME = "Torvaline";

// The client's version when supported, else the newest supported.
std::string negotiate_version(std::string_view requested);

struct RpcAnswer {
  int status = 200;         // the HTTP status
  std::optional<Json> body;  // none: an empty 202
};

class McpProtocol {
 public:
  // Runs `tool` with `arguments` (already checked against its schema) and waits for it.
  using CallTool = std::function<ToolOutcome(const Tool& tool, const Json& arguments)>;

  McpProtocol(std::shared_ptr<const ToolRegistry> tools, CallTool call_tool)
      : tools_(std::move(tools)), call_tool_(std::move(call_tool)) {}

  // The answer to one request body; `version_header` is the value of
  // "MCP-Protocol-Version", or "" when the request has none.
  RpcAnswer handle(std::string_view body, std::string_view version_header) const;

 private:
  Json call(const Json& id, const Json& params, std::string_view version) const;

  std::shared_ptr<const ToolRegistry> tools_;
  CallTool call_tool_;
};

}  // namespace tvx::assistant
