// The host's record of one admitted connection and the limit on repeated asset
// requests it carries: the same (kind, path) is served at most once every
// ASSET_REPETITION_SEC to a connection, and at most ASSET_SUIVI_MAX pairs are
// remembered for it.
//
// Threads: the host's network thread owns each record and touches it one message at
// a time, so nothing here takes a lock.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "cowork/vocabulary.h"

namespace tvx {

// (kind, path) -> the host's monotonic time, in seconds, at which it was last granted.
using AssetHistory = std::map<std::pair<std::string, std::string>, double>;

// One admitted connection as the host keeps it; discarded with the connection, so a
// reconnection starts afresh.
struct CoworkPeerRecord {
  std::string name;
  std::string machine;
  std::string level{PERM_VIEW};  // changed live by the host's user
  bool console_open = false;     // whether it wants "console" messages
  AssetHistory assets_vus;
};

// Whether this connection may be served the asset (kind, path) at `maintenant` (the
// host's monotonic clock in seconds); on true the grant is recorded in `infos`. A
// refusal leaves the history as it was, so it never restarts the interval. The
// caller has already cut the kind to 32 characters and the path to 4096.
bool asset_autorise(CoworkPeerRecord& infos, std::string_view kind, std::string_view path, double maintenant);

}  // namespace tvx
