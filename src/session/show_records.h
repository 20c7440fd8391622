// The open show's records as those outside the session see them: the revision and the
// log of what was published, the document a collaborator resyncs from, each record as
// it is published (a host sends it on), and, on a collaboration client, where this
// window's records go instead of being applied here. Nothing here changes the show:
// every change goes through the session's doors.
//
// GUI thread only, except shared_snapshot_then's `done` (see there).
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>

#include "core/models/json_values.h"
#include "core/subscription.h"

namespace tvx {

class OpBus;

class ShowRecords {
 public:
  explicit ShowRecords(OpBus& bus);
  ShowRecords(const ShowRecords&) = delete;
  ShowRecords& operator=(const ShowRecords&) = delete;

  // The number of records published so far; it only grows.
  std::int64_t revision() const;
  // The published records, oldest first (a bounded log), without their revisions.
  const std::deque<Json>& log() const;
  // The whole document with the current revision.
  Json snapshot() const;
  // The same, its media paths as a show file in `show_folder` names them (none: as
  // held): made once per state of the show and shared, immutable. This call waits for
  // it; shared_snapshot_then does not: `done` gets it on a thread of the show's, or at
  // once on this one when this state's is made already (null: it could not be made),
  // `extra`'s members joined last.
  std::shared_ptr<const Json> shared_snapshot(const std::filesystem::path& show_folder = {});
  void shared_snapshot_then(const std::filesystem::path& show_folder, Json extra,
                            std::function<void(std::shared_ptr<const Json>)> done);

  // Every record published, with its revision, once the show has followed it.
  [[nodiscard]] Subscription on_published(std::function<void(const Json& op, std::int64_t revision)> listener);
  // Collaboration client: this window's records go to `send` (which throws to refuse
  // one) instead of being applied here; the host's echo applies them. Solo again once
  // the handle goes.
  [[nodiscard]] Subscription forward_to(std::function<void(const Json& op)> send);

 private:
  friend class ShowSession;
  void published(const Json& op, std::int64_t revision) { published_.notify(op, revision); }

  OpBus& bus_;
  ListenerList<const Json&, std::int64_t> published_;
};

}  // namespace tvx
