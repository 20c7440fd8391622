#include "ui/cowork/cowork_host_side.h"

#include <spdlog/spdlog.h>

#include "bus/ops.h"
#include "core/settings.h"
#include "cowork/routing_state.h"
#include "session/show_session.h"

namespace tvx::ui {

void CoworkHostSide::_on_cowork_snapshot_requested(const CoworkResultSlotPtr& slot) {
  if (!slot) return;
  Json snapshot = session_.op_bus().snapshot();
  snapshot["routing"] = collect_routing_state(session_.settings());
  slot->complete(std::move(snapshot));
}

void CoworkHostSide::on_routing_requested(const CoworkResultSlotPtr& slot) {
  if (slot) slot->complete(collect_routing_state(session_.settings()));
}

void CoworkHostSide::_on_cowork_remote_op(const Json& op) {
  // The bus checks the record as it checks its own; a refused one changes nothing.
  if (!session_.op_bus().apply_op(op, true)) {
    spdlog::info("[cowork] opération d'un collaborateur non appliquée : {}", op.value("type", std::string("?")));
  }
}

}  // namespace tvx::ui
