// The note, for the anonymous usage signal, that collaboration served: only the
// family "coworking", never an address, a machine id or a session name. The usage
// signal installs its hook; until it does, the note does nothing.
//
// Threads: the hook is set and called from any thread (Hook takes its own lock);
// _noter_coworking is called on the GUI thread when a host or a client starts.
#pragma once

#include <functional>
#include <string_view>

#include "core/subscription.h"

namespace tvx {

inline constexpr std::string_view COWORKING_FAMILY = "coworking";

// Receives the family the note is about. Stays installed while its handle lives; a
// newer hook replaces it.
[[nodiscard]] Subscription set_coworking_usage_hook(std::function<void(std::string_view family)> hook);

// Calls the hook with COWORKING_FAMILY; any failure of the hook is swallowed, so a
// session never fails to start because of it.
void _noter_coworking() noexcept;

}  // namespace tvx
