// The one door of every change to the open show's document, whoever makes it: a panel
// of this window, the assistant's tools, a collaboration peer's record, an import. The
// door asks what the origin may do before anything changes, makes the change as one
// record on the bus, gives it its place in the undo history, sends its live part to what
// plays, and tells every view once through on_cue_changed. A refused change leaves the
// document as it was; it is said once in the status line and heard by the views as a
// Refused change, so that a widget still showing what was typed shows the cue again.
//
// GUI thread only.
#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/models/cue.h"
#include "core/project.h"
#include "core/models/json_fwd.h"
#include "core/subscription.h"
#include "session/live_values.h"

namespace tvx {

class CollaborationRole;
class OpBus;
class PlaybackEngine;
class Project;
class ShowCommands;
class ShowSession;
class UndoHistory;

// Where an edit of the show came from.
enum class EditOrigin {
  ThisWindow,  // a panel of this program's window
  RemotePeer,  // a collaboration peer's record, applied as a remote operation
  Assistant,   // the assistant's tools
};

// What one edit of the shown list changed, as the views need it.
struct CueChange {
  enum class Kind {
    Edited,    // cues changed in place
    Added,     // cues entered a list
    Removed,   // cues left the list, their children with them
    Moved,     // order or nesting changed, within a list or between lists
    Playhead,  // the playhead moved
    Refused,   // the door refused a change of these cues: they are as they were
  };
  Kind kind = Kind::Edited;
  // The cues the edit names (none for a reorder or a playhead move).
  std::vector<std::string> cue_ids;
  EditOrigin origin = EditOrigin::ThisWindow;
  // Those cues, in the same order, when the door has them at hand (an edit made
  // through change_cue): of the shown list, as a lookup of the ids would find them.
  // Empty otherwise.
  CueVector cues;

  bool names(const std::string& cue_id) const;
};

// How an edit takes its place in the undo history.
enum class UndoStep {
  Burst,      // edits close together make one step (an inspector field, a drag's later moves)
  Gesture,    // the first edit of a gesture or key press: a new step, its burst following
  Announced,  // a step of its own, opened once the door accepts, before the change
  Joined,     // part of the step the caller's previous verb took (a cue recorded as it stands)
};

// One cue of the shown list moved to another place of the show, and where it lands in
// its destination's container (none: at its end).
struct CueMove {
  std::string cue_id;
  std::optional<int> index;
};

class ShowEdits {
 public:
  // What the door works on; every member is set, and outlives the door.
  struct Hooks {
    OpBus* bus = nullptr;
    UndoHistory* undo = nullptr;
    const CollaborationRole* role = nullptr;
    std::function<const CueListPtr&()> shown;
    std::function<const Project&()> project;
    std::function<PlaybackEngine*()> engine;
    std::function<void(const QString& text, int timeout_ms)> status;
  };

  explicit ShowEdits(Hooks hooks);
  ~ShowEdits();
  ShowEdits(const ShowEdits&) = delete;
  ShowEdits& operator=(const ShowEdits&) = delete;

  // ---- who may change ----
  // Why a record of that type from `origin` would not reach the show now; none: it
  // would. A peer's records are the host's word and always pass.
  std::optional<QString> refusal(EditOrigin origin = EditOrigin::ThisWindow,
                                 std::string_view op_type = "update_cue") const;
  // Whether it may; when not, the reason is said in the status line and the views hear
  // a Refused change of `cue_ids`.
  bool accepts(EditOrigin origin, std::string_view op_type, const std::vector<std::string>& cue_ids = {});

  // ---- the cues of the shown list ----
  // The one way to change a cue of the shown list in place: once the door accepts,
  // `change` runs on the cue and the door records it ("update_cue"). False, with the cue
  // as it was, when refused, when no cue of the shown list has that id, or when the
  // record does not go out (a client's link): the cue is then put back and the views
  // hear a Refused change.
  bool change_cue(const std::string& cue_id, const std::function<void(Cue&)>& change,
                  EditOrigin origin = EditOrigin::ThisWindow, UndoStep step = UndoStep::Burst);
  // Adds a new cue (into the group `group_id` when named), one undo step of its own.
  bool add_cue(const CuePtr& cue, std::optional<int> index = std::nullopt, const std::string& group_id = {},
               EditOrigin origin = EditOrigin::ThisWindow);
  // Adds new cues together, in order from `index` (none: at the end), into the group
  // `group_id` when named: one record each, one undo step for them all (files dropped
  // at once). Refused whole when the show would pass its cue caps.
  bool add_cues(const CueVector& cues, std::optional<int> index = std::nullopt, const std::string& group_id = {},
                EditOrigin origin = EditOrigin::ThisWindow);
  // Removes cues (a group with its children), one undo step of its own. Cues of this
  // window's removal that run are stopped first: once removed, no command reaches them.
  bool remove_cues(const std::vector<std::string>& cue_ids, EditOrigin origin = EditOrigin::ThisWindow);
  // Wraps top-level cues into `group` (a new, empty group cue), one record and one step.
  bool group_cues(const CuePtr& group, const std::vector<std::string>& cue_ids,
                  EditOrigin origin = EditOrigin::ThisWindow);
  // Once the door accepts, `rearrange` moves cues within the shown list, calling
  // `before_change` just before its first change, and answers whether it changed
  // anything; the new order is then recorded, and the playhead's place when it moved.
  // One undo step.
  using Rearrange = std::function<bool(CueList& list, const std::function<void()>& before_change)>;
  bool reorder(const Rearrange& rearrange, EditOrigin origin = EditOrigin::ThisWindow);
  // The playhead at that top-level position, held in range as the list holds it.
  bool set_playhead(int index, EditOrigin origin = EditOrigin::ThisWindow);

  // ---- the lists of the show ----
  // A new list under `cuelist_id`, empty or holding `cues` (one record that carries
  // them), refused when the show would pass its cue caps.
  bool create_list(const std::string& cuelist_id, const std::string& name, const CueVector& cues = {},
                   EditOrigin origin = EditOrigin::ThisWindow);
  bool rename_list(const std::string& cuelist_id, const std::string& name, EditOrigin origin = EditOrigin::ThisWindow);
  bool delete_list(const std::string& cuelist_id, EditOrigin origin = EditOrigin::ThisWindow);
  // Moves cues of the show's list `source_id` (shown or not), in order, to `cuelist_id`
  // (the same one too), into its group `group_id` when named. Cues leaving for another
  // list are stopped first. One undo step when the shown list is the source or the
  // destination: the history holds the shown list only.
  bool move_cues(const std::string& source_id, const std::vector<CueMove>& moves, const std::string& cuelist_id,
                 const std::optional<std::string>& group_id, EditOrigin origin = EditOrigin::ThisWindow);

  // ---- from outside ----
  // Applies a record that comes from outside this window: a peer's (the host's word), or
  // the assistant's, asked for first and one undo step of its own.
  bool apply_op(const Json& op, EditOrigin origin);
  // The `parts` of the cue to the engine that plays it, when one does; nothing for a
  // cue that does not play. A failure costs the live change only, never the edit.
  void push_live(const CuePtr& cue, LiveParts parts = LIVE_ALL);
  // Cues of the shown list edited, added, removed, moved or refused, or its playhead moved.
  [[nodiscard]] Subscription on_cue_changed(std::function<void(const CueChange&)> listener);

 private:
  // The session hands over what the bus applied and what undo restores; the commands
  // send their transport records through the door.
  friend class ShowSession;
  friend class ShowCommands;

  // Every record the bus applied, from its op_applied.
  void note_applied(const Json& op);
  // Undo and redo reach what plays: the live parts of the playing cues, before and after.
  void note_live_before_restore();
  void push_live_after_restore();
  // Whether this window's transport command of that type would reach the show; when
  // not, the reason is said in the status line, once per command. No view hears of it:
  // no cue changed.
  bool accepts_command(std::string_view op_type);
  // This window's transport record, once accepts_command said yes: the bus's answer.
  bool transport(std::string_view op_type, std::string_view cue_id);
  // The cue of the shown list with that id, at any depth, as CueList::get_by_id finds it
  // (null: none); the cue the door records now is found without a search.
  CuePtr find_cue(std::string_view cue_id) const;
  // Records the change change_cue made to `cue`, found in the shown list.
  bool record_edit(const CuePtr& cue, EditOrigin origin, UndoStep step);
  // Runs a bus call as an edit from `origin`. A collaboration client forwards its
  // records to the host instead of publishing them: a change it made in place here is
  // heard as `forwarded` (none: the host's echo makes the change).
  bool as_edit(EditOrigin origin, const std::function<bool()>& call, std::optional<CueChange> forwarded);
  void publish(CueChange change);
  // Tells the undo history what a record the bus applied changed.
  void note_for_undo(const std::optional<CueChange>& change);
  // Stops the running cues at or under `roots`, through the bus.
  void stop_running(const CueVector& roots);
  // The shown list's id among the show's lists.
  std::string shown_id() const;
  // Cues `more` would bring the show past its caps: said, and true.
  bool over_caps(const CueVector& more);

  Hooks hooks_;
  ListenerList<const CueChange&> cue_changed_;
  // The origin of the edit the door is making now; none: a record from the bus alone.
  std::optional<EditOrigin> edit_origin_;
  // The cue whose change_cue record is being applied (null: none): the history is told
  // of it by record_edit, and those who hear the record are handed it.
  CuePtr editing_;
  // The live parts of the cues that played when a restore began, by cue id; null between restores.
  std::unique_ptr<Json> live_before_restore_;
};

}  // namespace tvx
