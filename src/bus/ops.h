// The operation bus: the one passage of every change of the show document and of
// every transport command. Each change travels as an operation record; the bus
// numbers what it publishes with a revision, keeps a bounded log and emits
// op_applied, alone, as a collaboration host, or (with `forward` set) as a client.
// It belongs to the open show: only the session links it, so nothing else can write
// a record around the show's doors.
//
// Threads: GUI thread only, no lock (records and mutators check it). Records from the collaboration link and the
// assistant server reach the GUI thread before apply_op is called; op_applied is
// emitted synchronously inside apply_op or record_op.
#pragma once

#include <QObject>
#include <QTimer>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "core/models/cue.h"
#include "core/models/json_values.h"
#include "core/project.h"
#include "core/subscription.h"
#include "op_types/op_types.h"

namespace tvx {

class GroupCue;
class PlaybackTransport;
class SnapshotBuild;
class SnapshotRecords;
class ThreadGroup;
struct SnapshotParts;

// Capacity of the log in records.
inline constexpr std::size_t LOG_MAXLEN = 20000;
// Default memory budget of the log: a whole-list record can weigh megabytes.
inline constexpr std::size_t LOG_MAXBYTES = std::size_t{64} << 20;
// Records trimmed from the log weighing more are freed a slice at each turn of the
// event loop, each slice at most FREE_SLICE_US long.
inline constexpr std::size_t LOG_FREE_ASIDE_BYTES = std::size_t{1} << 20;
inline constexpr int FREE_SLICE_US = 2000;

// Where a cue stands in a tree: the very vector that holds it (a list's top level or
// a group's children), its position there, and the group whose children that is
// (null at the top level). Valid until the tree changes.
struct CueOwner {
  CueVector* container = nullptr;
  std::size_t position = 0;
  std::shared_ptr<GroupCue> group;
};

// Depth first, first match; nullopt when the cue is not in that tree.
std::optional<CueOwner> _find_cue_owner(CueVector& cues, std::string_view cue_id,
                                        const std::shared_ptr<GroupCue>& group = nullptr);

// The nested order of a list as a "reorder" record carries it: one node {"id"} per
// cue, with "children" (possibly empty) for groups only.
Json capture_order(const CueList& cuelist);

// Wraps top-level cues of `list` into `group` (a group cue without children, not in
// any list): the group takes the place of the first of them, they become its children
// in list order, and a playhead that stood on one of them stands on the group.
// False, with nothing changed, when an id is missing, repeated or not at the top
// level, when there is none, or when the nesting would pass MAX_CUE_DEPTH.
bool group_top_level_cues(CueList& list, const CuePtr& group, const std::vector<std::string>& cue_ids);

// The operator's edits keep the playhead on the cue it designates, whoever makes
// them (this program, a collaboration peer, the table without a bus); CueList's own
// add_cue and remove_cue keep the raw position instead.
//
// Inserts `cue` into the top level as CueList::add_cue places it, then renumbers. A
// cue inserted before the designated one moves the playhead down with it; at the
// end position the playhead stays at the end, except for a cue appended there,
// which becomes the next one to play.
void insert_top_level_cue(CueList& list, CuePtr cue, std::optional<int> index);
// Removes every cue whose id is listed, at any depth (a removed group takes its
// children), then renumbers. The playhead keeps its cue; when that cue goes, it
// designates the next top-level cue that stays, or the end when none does; then
// forward normalisation.
void remove_cues_from_list(CueList& list, const std::unordered_set<std::string>& cue_ids);

// Rough memory weight of a record, for the log's budget: text lengths plus a small
// constant per value.
std::size_t estimate_record_bytes(const Json& record);

class OpBus : public QObject {
  Q_OBJECT

 public:
  OpBus();
  ~OpBus() override;
  OpBus(const OpBus&) = delete;
  OpBus& operator=(const OpBus&) = delete;

  // Hooks installed by the owner, one of each, each kept while the owner holds its
  // handle (a newer one replaces it). on_cuelist_replaced gets the list a
  // "replace_cuelist" record built, before the bus switches to it; on_library_changed
  // runs after an applied library record; forward sends a local record to the host
  // (installed: the bus is a collaboration client).
  [[nodiscard]] Subscription set_on_cuelist_replaced(std::function<void(const CueListPtr&)> hook) {
    return on_cuelist_replaced_.set(std::move(hook));
  }
  [[nodiscard]] Subscription set_on_library_changed(std::function<void()> hook) {
    return on_library_changed_.set(std::move(hook));
  }
  [[nodiscard]] Subscription set_forward(std::function<void(const Json&)> hook) { return forward_.set(std::move(hook)); }
  // A forward hook is installed: local records go to the host, and sending one may fail.
  bool forwards() const { return static_cast<bool>(forward_); }
  // The owner's records of a list's top-level cues (each Cue::to_dict, in order) when
  // it holds every one as the list stands (its undo history does, after most edits),
  // else none: a snapshot takes them rather than writing the cues again.
  [[nodiscard]] Subscription set_cue_records(
      std::function<void(const CueList&, std::vector<std::shared_ptr<const Json>>&)> hook) {
    return cue_records_.set(std::move(hook));
  }

  // Points the bus: the list always, each other argument only when given. The bus
  // owns none of them except through the list's shared pointer; the owner keeps the
  // engine and the map alive while they are set.
  void set_context(CueListPtr cuelist, PlaybackTransport* engine = nullptr, CueListMap* cuelists = nullptr,
                   std::optional<std::string> main_cuelist_id = std::nullopt);

  const CueListPtr& cuelist() const { return _cuelist; }
  std::int64_t revision() const { return _revision; }
  // Published records, oldest first, without their revisions.
  const std::deque<Json>& log() const { return log_; }
  std::size_t log_bytes() const { return log_bytes_; }
  std::size_t log_max_bytes() const { return log_max_bytes_; }
  // Whether records trimmed from the log are still being freed, a slice at a time.
  bool freeing_trimmed_records() const { return !freeing_.empty(); }
  void set_log_max_bytes(std::size_t bytes);

  // Runs the record's handler and publishes it. `remote` marks a record that came
  // over the collaboration link: it is applied even in client mode.
  bool apply_op(const Json& op, bool remote = false);
  // True inside apply_op of a remote record (while op_applied is emitted for it).
  bool applying_remote() const { return applying_remote_; }
  // Publishes a record whose change the caller already made (taken whole: a show's
  // list is not copied again into the log).
  bool record_op(Json op);
  // The whole document with the current revision (for a client's resync).
  Json snapshot() const;
  // GUI thread. The same document, its media paths as a show file in `show_folder`
  // names them (store_media_paths; none given: as held), made once per state of the
  // show and shared: immutable, so another thread may read it. It is put together from
  // records kept per top-level cue: only the cues changed since the last one are
  // written again. This call waits for the document; shared_snapshot_then does not.
  std::shared_ptr<const Json> shared_snapshot(const std::filesystem::path& show_folder = {});
  // GUI thread. The same, with `extra`'s members joined last (part of the state: other
  // members make another document), put together on a thread of the bus's: `done` gets
  // it on that thread, or at once on this one when the document of this state is made
  // already; null when it could not be made. What the GUI thread spends is gathering
  // the records, and writing those of the cues changed since.
  void shared_snapshot_then(const std::filesystem::path& show_folder, Json extra,
                            std::function<void(std::shared_ptr<const Json>)> done);
  // GUI thread. The records of each list's top-level cues as they stand (Cue::to_dict
  // each, in order), immutable, so another thread may read them: kept from one call to
  // the next with those of the shared snapshot, so only the cues changed since are
  // written again.
  std::vector<std::vector<std::shared_ptr<const Json>>> cue_records(const std::vector<const CueList*>& lists);
  // Builds {"type", "cue_id" when not empty} and applies it.
  bool transport(std::string_view op_type, std::string_view cue_id = "");

  // Recording methods of the document. add_cue inserts that very object, into the
  // children of the group `group_id` when one is named (refused when it names none).
  bool add_cue(const CuePtr& cue, std::optional<int> index = std::nullopt, const std::string& group_id = {});
  // One record that wraps top-level cues into a new group (group_top_level_cues);
  // `group` is the new, empty group cue. A client sends it and the host applies it.
  bool group_cues(const CuePtr& group, const std::vector<std::string>& cue_ids);
  bool remove_cues(const std::vector<std::string>& cue_ids);
  bool update_cue(const Cue& cue);
  bool set_playhead(int index);
  bool record_reorder();
  bool record_replace_cuelist();

  // Recording methods of the cue-list library. create_cuelist with cues makes the list
  // with those very objects, renumbered, and one record that carries them.
  bool create_cuelist(const std::string& cuelist_id, const std::string& name);
  bool create_cuelist(const std::string& cuelist_id, const std::string& name, const CueVector& cues);
  bool rename_cuelist(const std::string& cuelist_id, const std::string& name);
  bool delete_cuelist(const std::string& cuelist_id);
  bool move_cue_cross_list(const std::string& cue_id, const std::string& src_cuelist_id,
                           const std::string& dst_cuelist_id,
                           const std::optional<std::string>& dst_group_id = std::nullopt,
                           std::optional<int> index = std::nullopt);

 Q_SIGNALS:
  void op_applied(const tvx::Json& op, qint64 revision);

 private:
  using Handler = bool (OpBus::*)(const Json&);
  static Handler handler_for(std::string_view type);

  bool _forward_local(const std::function<void(const Json&)>& forward, const Json& op);
  void _publish(Json op);
  // The owner's library hook, after a library record was published.
  void _library_changed();
  void _trim_log();

  // The cue a per-cue transport record names: the current list first, then every list.
  CuePtr _find_cue(const Json& op) const;
  // Whether the cue, or a cue under it, would repeat an id: one already in the
  // current list or any list of the project, or one used twice within the cue.
  bool _clashes_with_project(const Cue& cue) const;
  // Whether a cue of the project holds one of the ids, leaving out the subtree of
  // `skip` and, with skip_current, the current list.
  bool _ids_in_project(const std::unordered_set<std::string>& ids, const Cue* skip, bool skip_current) const;
  // Inserts into the current list, or into its group `group_id` when one is named.
  bool _insert_cue(CuePtr cue, std::optional<int> index, const std::string& group_id);

  bool _apply_go(const Json& op);
  bool _apply_stop_all(const Json& op);
  bool _apply_pause_all(const Json& op);
  bool _apply_resume_all(const Json& op);
  bool _apply_toggle_pause_all(const Json& op);
  bool _apply_go_cue(const Json& op);
  bool _apply_stop_cue(const Json& op);
  bool _apply_pause_cue(const Json& op);
  bool _apply_resume_cue(const Json& op);

  bool _apply_add_cue(const Json& op);
  bool _apply_remove_cues(const Json& op);
  bool _apply_update_cue(const Json& op);
  bool _apply_reorder(const Json& op);
  bool _apply_group_cues(const Json& op);
  bool _apply_set_playhead(const Json& op);
  bool _apply_replace_cuelist(const Json& op);

  bool _apply_create_cuelist(const Json& op);
  bool _apply_rename_cuelist(const Json& op);
  bool _apply_delete_cuelist(const Json& op);
  bool _apply_move_cue_cross_list(const Json& op);

  Hook<const CueListPtr&> on_cuelist_replaced_;
  Hook<> on_library_changed_;
  Hook<const Json&> forward_;
  Hook<const CueList&, std::vector<std::shared_ptr<const Json>>&> cue_records_;

  std::int64_t _revision = 0;
  bool applying_remote_ = false;
  // Set by a handler that applied other values than the record's: published instead.
  std::optional<Json> published_override_;
  std::deque<Json> log_;
  std::deque<std::size_t> log_sizes_;  // estimate of each logged record, same order
  std::size_t log_bytes_ = 0;
  std::size_t log_max_bytes_ = LOG_MAXBYTES;
  int publishing_ = 0;  // op_applied emissions under way: no record leaves the log meanwhile
  // Heavy records out of the log, taken apart by _free_slice. Freed on another thread,
  // they would hold the allocator's lock against the GUI thread as long.
  std::vector<Json> freeing_;
  QTimer free_timer_;
  void _free_slice();

  // The last shared snapshot and what it was built from. The lists' names and
  // playheads are compared too: a playhead moved by the engine publishes nothing.
  struct SnapshotKey {
    std::uint64_t generation = 0;
    std::filesystem::path show_folder;
    std::vector<std::tuple<const CueList*, int, std::string>> lists;
    Json extra;
    bool operator==(const SnapshotKey& other) const {
      return generation == other.generation && show_folder == other.show_folder && lists == other.lists &&
             extra == other.extra;
    }
  };
  SnapshotKey snapshot_key(const std::filesystem::path& show_folder, const Json& extra) const;
  SnapshotParts snapshot_parts(const std::filesystem::path& show_folder, Json extra);
  // The build of this state's document: the last one, or one started (on a thread of
  // snapshot_threads_ with `on_pool`, else made here).
  std::shared_ptr<SnapshotBuild> shared_build(const std::filesystem::path& show_folder, Json extra, bool on_pool);
  // What a published record changed of the cues' kept records.
  void _note_for_snapshot(const Json& op);
  std::uint64_t generation_ = 0;  // raised by every publication and every re-pointing
  std::optional<SnapshotKey> shared_key_;
  std::shared_ptr<SnapshotBuild> shared_build_;
  std::unique_ptr<SnapshotRecords> snapshot_records_;
  // Where documents are put together and let go (a hand-over the thread checker sees).
  std::unique_ptr<ThreadGroup> snapshot_threads_;

  CueListPtr _cuelist;
  PlaybackTransport* _engine = nullptr;
  CueListMap* _cuelists = nullptr;
  std::string _main_cuelist_id;
};

}  // namespace tvx

