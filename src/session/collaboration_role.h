// What a shared session lets this window do with the open show. Solo, everything; the
// collaboration side sets the rules while a session runs (a client's level, its link
// to the host) and the session's doors ask them before anything changes.
//
// GUI thread only.
#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "core/subscription.h"

namespace tvx {

class CollaborationRole {
 public:
  struct Rules {
    // Joined to a host: the show lives there, so the file commands are refused.
    std::function<bool()> client;
    // Hosting or joined.
    std::function<bool()> active;
    // Why a record of that type from this window would not reach the show now (a level
    // below what it needs, a link that is down); none: it would.
    std::function<std::optional<QString>(std::string_view op_type)> refusal;
    // Why the controls that would make a record of that type are off now, as their
    // tooltip says it: the level's answer only, since a cut link comes back by itself
    // and a press then says why. None: on.
    std::function<std::optional<QString>(std::string_view op_type)> unavailable = {};
  };

  // The rules while the session runs; released with the handle (solo again).
  [[nodiscard]] Subscription set(Rules rules);

  bool is_client() const;
  bool is_active() const;
  std::optional<QString> refusal(std::string_view op_type) const;
  std::optional<QString> unavailable(std::string_view op_type) const;

  // The rules' answers may differ now (a new level): every listener hears it, as it
  // hears set() and the release of its handle. The views that follow the role refresh
  // what they enable there, in one place each, rather than check at every press.
  void changed();
  [[nodiscard]] Subscription on_changed(std::function<void()> listener);

 private:
  // Shared with the handle, which may outlive the role.
  struct State {
    std::shared_ptr<const Rules> rules;
    ListenerList<> listeners{"[session] écouteur du rôle de collaboration"};
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace tvx
