/*
 * Makes an McpServer, registers the show tools bound to the given session into it, and returns it
 * as an AssistantServerInterface.
 */
#include "app/assistant_server.h"

#include "assistant/mcp_server.h"
#include "assistant/tools/show_tools.h"
#include "session/assistant_server_interface.h"

namespace tvx {

std::unique_ptr<AssistantServerInterface> make_assistant_server(ShowSession& session) {
  auto server = std::make_unique<McpServer>();
  assistant::register_show_tools(server->tools(), session);
  return server;
}

}  // namespace tvx
