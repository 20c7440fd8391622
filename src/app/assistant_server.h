// The assistant server the program gives each open show, with the show's tools
// registered into it. The session calls this on the GUI thread when it is made.
#pragma once

#include <memory>

namespace tvx {

class AssistantServerInterface;
class ShowSession;

std::unique_ptr<AssistantServerInterface> make_assistant_server(ShowSession& session);

}  // namespace tvx
