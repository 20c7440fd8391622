// What a host does with its collaborators' requests: hands each new collaborator the
// whole show and the routing, and applies the records they send through the open
// show's bus, as its own operator's are.
//
// GUI thread only: the server's signals reach it queued.
#pragma once

#include "core/models/json_values.h"
#include "cowork/result_slot.h"

namespace tvx {
class ShowSession;
}

namespace tvx::ui {

class CoworkHostSide {
 public:
  explicit CoworkHostSide(ShowSession& session) : session_(session) {}

  // The show with its revision and the routing, for a collaborator that joins or resyncs.
  void _on_cowork_snapshot_requested(const CoworkResultSlotPtr& slot);
  void on_routing_requested(const CoworkResultSlotPtr& slot);
  // A record the server let through for the collaborator's level.
  void _on_cowork_remote_op(const Json& op);

 private:
  ShowSession& session_;
};

}  // namespace tvx::ui
