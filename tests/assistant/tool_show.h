// An open show whose session made its assistant server with the show's tools and
// started it on a free loopback port, as the program does; calls made with curl.
#pragma once

#include <QCoreApplication>

#include <functional>
#include <memory>
#include <string>

#include "assistant/mcp_server.h"
#include "assistant/tools/show_tools.h"
#include "core/settings.h"
#include "mcp_fixture.h"
#include "session/show_session.h"
#include "support/scripted_show_prompts.h"
#include "support/test_files.h"

namespace tvx::test {

struct ToolShow {
  explicit ToolShow(std::function<EngineSet()> engines = {}) {
    Settings& s = Settings::get();
    s.autosave_enabled = false;
    s.osc_server_enabled = false;
    s.recent_projects.clear();
    s.mcp_server_enabled = true;
    s.mcp_server_interface = "127.0.0.1";
    s.mcp_server_port = 0;
    s.mcp_server_token = TOKEN;
    s.mcp_allow_transport = false;
    SessionServices services(prompts, s);
    services.make_engines = std::move(engines);
    services.assets = assets.path();
    services.make_assistant_server = [this](ShowSession& session) {
      auto made = std::make_unique<McpServer>();
      assistant::register_show_tools(made->tools(), session);
      server = made.get();
      return made;
    };
    session = std::make_unique<ShowSession>(std::move(services));
    session->start_mcp_server_if_needed();
    port = server->port();
  }
  ~ToolShow() {
    session->shutdown();
    session.reset();
    Settings::get().mcp_server_enabled = false;
  }

  // The result of a tools/call, or the JSON-RPC error answer when there is no result;
  // the GUI thread serves the hand-over meanwhile unless `pump` is false.
  Json call(const std::string& tool, const Json& arguments, bool pump = true) const {
    const Json body{{"jsonrpc", "2.0"}, {"id", 1}, {"method", "tools/call"},
                    {"params", {{"name", tool}, {"arguments", arguments}}}};
    return raw(body.dump(), pump);
  }
  Json raw(const std::string& body, bool pump = true) const {
    // Unpumped, a call that reaches the GUI thread waits until curl gives up.
    const CurlReply reply = curl("-X POST -H 'Content-Type: application/json' -H 'MCP-Protocol-Version: 2025-06-18' -H " +
                                     shell_quote("Authorization: Bearer " + TOKEN) + (pump ? "" : " --max-time 5") +
                                     " --data-binary " + shell_quote(body) + " http://127.0.0.1:" +
                                     std::to_string(port) + "/mcp",
                                 pump);
    const Json answer = body_json(reply);
    return answer.is_object() && answer.contains("result") ? answer["result"] : answer;
  }
  // A call's structured value (tools answer records, lists and truth values).
  static Json value(const Json& result) {
    if (!result.contains("structuredContent")) return nullptr;
    const Json& s = result["structuredContent"];
    return s.is_object() && s.size() == 1 && s.contains("result") ? s["result"] : s;
  }
  static std::string error_text(const Json& result) {
    if (result.value("isError", false)) return result["content"][0].value("text", "");
    if (result.contains("error")) return result["error"].value("message", "");
    return {};
  }

  ScriptedShowPrompts prompts;
  testing::TempFolder assets{"tvx-assets"};
  std::unique_ptr<ShowSession> session;
  McpServer* server = nullptr;
  int port = 0;
};

}  // namespace tvx::test
