// The redaction terms of this machine and account, for the diagnostic archive (the
// rules themselves are the core's, shared with every reader error).
#pragma once

#include <string>
#include <vector>

#include "core/redaction.h"

namespace tvx::diagnostics {

// The terms of this machine and account: the home folder's name ($HOME), the login and
// full name of the account, the host name, the build's maker domain, and `secrets`.
RedactionTerms machine_redaction_terms(std::vector<std::string> secrets);

}  // namespace tvx::diagnostics
