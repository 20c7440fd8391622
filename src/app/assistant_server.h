// The assistant server the program gives each open show, with the tools registered
// into it. The session calls this on the GUI thread when it is made.
#pragma once

#include <memory>

namespace tvx {

class AssistantServerInterface;

std::unique_ptr<AssistantServerInterface> make_assistant_server();

}  // namespace tvx
