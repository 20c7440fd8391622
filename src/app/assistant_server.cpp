#include "app/assistant_server.h"

#include "assistant/mcp_server.h"

namespace tvx {

std::unique_ptr<AssistantServerInterface> make_assistant_server() { return std::make_unique<McpServer>(); }

}  // namespace tvx
