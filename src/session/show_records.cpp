/*
 * Passes every read of the records, and the forwarding hook, straight to the operation bus; only
 * the list of publication listeners is held here, and ShowSession feeds it through published().
 */
#include "session/show_records.h"

#include <utility>

#include "bus/ops.h"

namespace tvx {

// Keeps only a reference, so the bus must outlive this object; ShowSession declares op_bus_ before
// records_, which destroys them in that order.
ShowRecords::ShowRecords(OpBus& bus) : bus_(bus) {}

std::int64_t ShowRecords::revision() const { return bus_.revision(); }

const std::deque<Json>& ShowRecords::log() const { return bus_.log(); }

Json ShowRecords::snapshot() const { return bus_.snapshot(); }

std::shared_ptr<const Json> ShowRecords::shared_snapshot(const std::filesystem::path& show_folder) {
  return bus_.shared_snapshot(show_folder);
}

void ShowRecords::shared_snapshot_then(const std::filesystem::path& show_folder, Json extra,
                                       std::function<void(std::shared_ptr<const Json>)> done) {
  bus_.shared_snapshot_then(show_folder, std::move(extra), std::move(done));
}

// ShowSession notifies this list last for each applied record, after the file, the edits and the
// playhead have taken it in.
Subscription ShowRecords::on_published(std::function<void(const Json&, std::int64_t)> listener) {
  return published_.add(std::move(listener));
}

Subscription ShowRecords::forward_to(std::function<void(const Json&)> send) { return bus_.set_forward(std::move(send)); }

}  // namespace tvx
