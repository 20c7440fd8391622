// A started assistant server on a free loopback port with a probe tool, and curl run
// against it while the GUI thread keeps serving the tool calls it is handed.
#pragma once

#include <sys/socket.h>

#include <QCoreApplication>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assistant/mcp_server.h"
#include "core/models/json_values.h"
#include "support/event_pump.h"
#include "support/osc_peer.h"

namespace tvx::test {

// 64 hexadecimal digits, as the settings make them.
inline const std::string TOKEN = "3f9c2a7be1d04c58a6f1e0b9d2c7a4e58b1f6d3c9a2e7b0f4c8d1a5e9b3f7c2d";

struct CurlReply {
  int status = 0;
  long uploaded = -1;
  std::string body;
  int exit_code = 0;
};

inline std::string shell_quote(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// How long curl waits for an answer: a show's whole list of 20,000 cues is answered in
// 0.3 s, in 4 s under ThreadSanitizer, and in more than 20 s there on a loaded machine.
inline constexpr int CALL_CAP_S = 120;

// curl with `args` (already quoted), its status and upload size on the last line;
// the GUI thread's events are served meanwhile when `pump` (the caller is that thread).
inline CurlReply curl(const std::string& args, bool pump = true) {
  const std::string cmd = "curl -s --max-time " + std::to_string(CALL_CAP_S) +
                          " --expect100-timeout 30 -w '\\n%{http_code} %{size_upload}' " + args + " 2>/dev/null";
  auto run = std::async(std::launch::async, [cmd] {
    std::string out;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return std::pair{std::string(), -1};
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    const int rc = ::pclose(p);
    return std::pair{out, rc};
  });
  if (pump) {
    testing::pump_until([&] { return run.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                        CALL_CAP_S + 30.0);
  }
  auto [out, rc] = run.get();
  CurlReply reply;
  reply.exit_code = rc;
  const std::size_t nl = out.rfind('\n');
  if (nl == std::string::npos) return reply;
  reply.body = out.substr(0, nl);
  std::sscanf(out.c_str() + nl + 1, "%d %ld", &reply.status, &reply.uploaded);
  return reply;
}

// A POST of `body` to the server with the right token and `extra` curl arguments.
inline CurlReply post(int port, const std::string& body, const std::string& extra = {}) {
  return curl("-X POST -H 'Content-Type: application/json' -H " + shell_quote("Authorization: Bearer " + TOKEN) +
              " --data-binary " + shell_quote(body) + " " + extra + " http://127.0.0.1:" + std::to_string(port) +
              "/mcp");
}

inline Json body_json(const CurlReply& reply) {
  try {
    return Json::parse(reply.body);
  } catch (const std::exception&) {
    return nullptr;
  }
}

// A server with the tool "probe": it counts its runs and gives back its arguments.
struct ServedShow {
  McpServer server;
  std::atomic<int> runs{0};
  std::vector<std::string> errors;
  std::vector<std::pair<std::string, int>> started;

  explicit ServedShow(QObject* gui = nullptr, std::optional<std::chrono::milliseconds> head_timeout = std::nullopt)
      : server(gui, head_timeout) {
    server.on_error = [this](const std::string& text) { errors.push_back(text); };
    server.on_started = [this](const std::string& host, int port) { started.emplace_back(host, port); };
    assistant::Tool probe;
    probe.name = "probe";
    probe.description = "Gives back its arguments.";
    probe.input_schema = Json::parse(R"({"type":"object","properties":{"n":{"type":"integer"}},"additionalProperties":false})");
    probe.run = [this](const Json& args) {
      ++runs;
      if (args.contains("n") && args["n"].get<long long>() < 0) throw std::runtime_error("n négatif");
      return Json{{"echo", args}};
    };
    server.tools().add(std::move(probe));
  }

  // Starts on a free port, another one when something took it before the bind.
  int start(const std::string& token = TOKEN) {
    for (int i = 0; i < 20; ++i) {
      const int port = free_port(SOCK_STREAM);
      server.start("127.0.0.1", port, token);
      if (server.is_running()) return port;
    }
    return 0;
  }
};

inline std::string call_body(int id, const std::string& arguments = "{}") {
  return R"({"jsonrpc":"2.0","id":)" + std::to_string(id) +
         R"(,"method":"tools/call","params":{"name":"probe","arguments":)" + arguments + "}}";
}

inline const std::string INITIALIZE =
    R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"protocolVersion":"2025-06-18","capabilities":{},"clientInfo":{"name":"t","version":"1"}}})";

}  // namespace tvx::test
