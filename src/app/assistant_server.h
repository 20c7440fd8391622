// The assistant server the program gives each open show, with the show's tools
#include "session/assistant_server_interface.h"
// registered into it. The session calls this on the GUI thread when it is made.
#include "session/assistant_server_interface.h"
#pragma once
#include "session/assistant_server_interface.h"

#include "session/assistant_server_interface.h"
#include <memory>
#include "session/assistant_server_interface.h"

#include "session/assistant_server_interface.h"
namespace tvx {
#include "session/assistant_server_interface.h"

#include "session/assistant_server_interface.h"
class AssistantServerInterface;
#include "session/assistant_server_interface.h"
class ShowSession;
#include "session/assistant_server_interface.h"

#include "session/assistant_server_interface.h"
std::unique_ptr<AssistantServerInterface> make_assistant_server(ShowSession& session);
#include "session/assistant_server_interface.h"

#include "session/assistant_server_interface.h"
}  // namespace tvx
#include "session/assistant_server_interface.h"
