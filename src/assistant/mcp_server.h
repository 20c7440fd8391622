// The assistant server: the Model Context Protocol at "/mcp" over HTTP, for an AI
// client that carries the exact bearer token. Every tool body runs on the GUI thread:
// the connection's thread posts the call there and waits for its answer.
//
// Threads: construction, start, stop, set_token, is_running and tools() on the GUI
// thread (the thread of `gui`, or of the construction when none is given: the one
// tool bodies run on). on_started is called from start; on_error from start too.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <QObject>

#include "assistant/tool_registry.h"
#include "session/assistant_server_interface.h"

namespace tvx {

namespace assistant {
class HttpEndpoint;
struct HandOver;
}  // namespace assistant

class McpServer final : public AssistantServerInterface {
 public:
  static constexpr std::size_t MIN_TOKEN_LENGTH = 32;
  static constexpr const char* PATH = "/mcp";

  // `gui`: the object on whose thread tool bodies run; it outlives the server. None:
  // an object of the server's own, on the constructing thread. `head_timeout`: how
  // long a connection may take to send its whole head (none: the HTTP server's own;
  // tests lengthen it).
  explicit McpServer(QObject* gui = nullptr, std::optional<std::chrono::milliseconds> head_timeout = std::nullopt);
  ~McpServer() override;
  McpServer(const McpServer&) = delete;
  McpServer& operator=(const McpServer&) = delete;

  bool is_running() const override;
  // Binds at once: on_started follows only once the port listens. A same second call
  // while running does nothing; any other first stops what runs.
  void start(const std::string& host, int port, const std::string& token) override;
  // Fails every tool call still waiting with "Serveur MCP arrêté", then stops serving;
  // never waits for the GUI thread.
  void stop() override;
  void set_token(const std::string& token) override;

  // The tools the next start serves.
  assistant::ToolRegistry& tools() { return *tools_; }
  // The port listened on while running (the system's choice when 0 was asked), else 0.
  int port() const;
  // The tool calls posted to the GUI thread and not yet answered.
  std::size_t waiting_calls() const;

 private:
  struct Current {
    std::string host;
    int port = 0;
    std::string token;
  };

  std::optional<std::chrono::milliseconds> head_timeout_;
  std::unique_ptr<QObject> own_gui_;
  QObject* gui_ = nullptr;
  std::shared_ptr<assistant::ToolRegistry> tools_;
  // Bumped by every start and stop: a call posted under an older number never runs.
  std::shared_ptr<std::atomic<std::uint64_t>> generation_;
  std::optional<Current> current_;
  std::shared_ptr<assistant::HandOver> handover_;
  std::unique_ptr<assistant::HttpEndpoint> endpoint_;
};

}  // namespace tvx
