// The open show: the project and its shown cue list, the operation bus, the playback
// engine, the incoming OSC server and the assistant server's place, media lengths
// learnt in the background, the undo history, autosave and the project commands (new,
// open, save, save as, the recent list, list switching, bundle, subtitle import).
//
// The interface holds one session and listens to it: the main window, the cue table
// and every panel subscribe to what they show, so a replaced show or another shown
// list reaches them without anyone re-pointing them. Every edit, whoever makes it,
// goes through the session's edit verbs or its bus and reaches every view as one
// on_cue_changed event. Questions to the operator go through ShowPrompts.
//
// GUI thread only, except where a method says otherwise.
#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <string_view>

#include "contract/engine_contract.h"
#include "core/models/json_fwd.h"
#include "core/project.h"
#include "core/subscription.h"
#include "playback/playback_engine.h"
#include "session/panel_interfaces.h"

namespace tvx {

struct ResultatImport;

namespace media_info {
struct HeaderReading;
}

class Autosave;
class EngineStateHandover;
class MediaDurationProber;
class OpBus;
class OscServer;
class Settings;
class ShowBundle;
class ShowPrompts;
class UndoHistory;

// What the session uses from outside; the program gives the real services, tests give
// engines on the offline audio device and scripted prompts.
class ShowSession;

struct SessionServices {
  SessionServices(ShowPrompts& prompts_, Settings& settings_) : prompts(prompts_), settings(settings_) {}

  ShowPrompts& prompts;
  Settings& settings;
  // The engines of each new playback engine; empty: an engine without engines.
  std::function<EngineSet()> make_engines;
  PlaybackTiming timing = {};
  // The incoming OSC server; empty: the real one, stopped.
  std::function<std::unique_ptr<OscServer>()> make_osc_server;
  // The assistant server, whose tools act on the session that makes it; empty while
  // that server is not part of the program.
  std::function<std::unique_ptr<AssistantServerInterface>(ShowSession&)> make_assistant_server;
  // Icon and logo folder (the bundle's folder icon).
  std::filesystem::path assets;
  // Reads one media file's header for its length and verdict (called on the probing
  // thread); empty: the program's reader.
  std::function<media_info::HeaderReading(const std::string& path, CueType kind)> read_media_header;
};

// What the operator is about to do when the show has unsaved changes: the question
// names it.
enum class DiscardFor {
  Closing,  // the window closes or the program quits
  Opening,  // another show file replaces this one
  NewShow,  // an empty show replaces this one
};

// Why the shown list is another object.
enum class ShownListChange {
  Show,      // a new or opened show: its main list
  Switched,  // the operator chose another list of the show
  Replaced,  // the bus replaced the shown list by an equal one (same id)
};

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
  };
  Kind kind = Kind::Edited;
  // The cues the edit names (none for a reorder or a playhead move).
  std::vector<std::string> cue_ids;
  EditOrigin origin = EditOrigin::ThisWindow;

  bool names(const std::string& cue_id) const;
};

// How an edit takes its place in the undo history.
enum class UndoStep {
  Burst,      // edits close together make one step (an inspector field, a drag)
  Announced,  // the caller opened the step with UndoHistory::before_mutation
};

class ShowSession final : public QObject {
  Q_OBJECT

 public:
  static constexpr int RECENT_KEPT = 10;
  // How long an engine's notice stays in the status line.
  static constexpr int NOTICE_MS = 10000;

  explicit ShowSession(SessionServices services, QObject* parent = nullptr);
  ~ShowSession() override;
  ShowSession(const ShowSession&) = delete;
  ShowSession& operator=(const ShowSession&) = delete;

  // ---- the show ----
  Project& project() { return project_; }
  const Project& project() const { return project_; }
  const CueListPtr& cuelist() const { return cuelist_; }
  // The id under which the show holds the shown list.
  std::string shown_cuelist_id() const;
  PlaybackEngine* engine() const { return engine_.get(); }
  OpBus& op_bus() const { return *op_bus_; }
  OscServer& osc_server() const { return *osc_server_; }
  AssistantServerInterface* assistant_server() const { return mcp_server_.get(); }
  const QString& current_project_path() const { return _current_project_path; }
  Settings& settings() const { return services_.settings; }
  ShowPrompts& prompts() const { return services_.prompts; }
  UndoHistory& undo() const { return *undo_; }
  Autosave& autosave() const { return *autosave_; }
  ShowBundle& bundle() const { return *bundle_; }
  EngineStateHandover& handover() const { return *handover_; }
  // First-level cues of every list, the main list last.
  CueVector _cues_de_toutes_les_listes() const;
  // The window title for a show bound to `path` ("" for none).
  static QString title_for(const QString& path);

  // ---- project commands ----
  void new_project();
  void open_project();
  // Opens a show file; the running show is replaced only once the file was read and
  // checked, and, when it has unsaved changes, the operator agreed to save or drop
  // them. Reports a failure to the operator and keeps the show. Never throws.
  void load_project(const QString& path);
  bool save_project();
  bool save_project_as();
  // The one write of the show file; `interactif` false for the autosave (reported in
  // the status line and the log instead of a box). True when written.
  bool enregistrer_projet(const QString& path, bool interactif = true);
  void add_to_recent(const QString& path);
  void preload_all_audio();
  void resolve_relative_paths(const QString& project_path);
  // Whether this program is a collaboration client; empty while collaboration is not
  // part of the program (never a client).
  std::function<bool()> is_cowork_client;
  // True, after saying so in the status line, when this program is a collaboration client.
  bool cowork_client_blocked(const QString& action);
  // Unsaved changes: a document operation since the show was last written or opened.
  bool has_unsaved_changes() const { return doc_revision_ != saved_revision_; }
  void mark_saved() { saved_revision_ = doc_revision_; }
  // Save, discard or cancel when the show has unsaved changes, the question naming
  // what comes next; false: keep the show.
  bool confirm_discard(DiscardFor next = DiscardFor::Closing);
  // A path ending in ".tvx" (any case) as it is; otherwise its last extension
  // replaced by ".tvx", or ".tvx" appended.
  static QString with_tvx_extension(const QString& path);

  // Shows another list of the show; the same engine goes on playing the previous one's cues.
  void switch_active_cuelist(const std::string& cuelist_id);

  // A collaboration client takes the host's show, read and checked already: `shown`
  // becomes the shown list as a "replace_cuelist" record makes it (every view and the
  // engine re-point, a new undo baseline), a remote change never sent back. With
  // `lists` (not empty), the show's lists follow the host's, in its order: a list both
  // have keeps its object here, its content copied in, so that whoever holds it stays
  // valid; lists the host lacks go; `shown_id` names the shown list among them (none
  // or an unknown one: the main list is shown); `main_id` becomes the main list's id
  // when not empty.
  void adopt_host_show(CueListPtr shown, const CueListMap* lists, const std::optional<std::string>& shown_id,
                       const std::string& main_id);

  // Copies the show and its media into a folder of their own (one copy at a time).
  void make_bundle();
  // Imports a SubRip file (asked when `path` is empty) as one group of text cues put at
  // `insert_index` (none: at the end), an undo step of its own. The number of
  // subtitles imported and the group's id, if any.
  struct SubtitlesImported {
    int count = 0;
    std::string group_id;
  };
  std::optional<SubtitlesImported> import_srt(const QString& path, std::optional<int> insert_index);
  // Imports a workspace file (asked when `path` is empty) as new lists of the show,
  // their first shown; media are looked for in `media_folder` too, asked for when none
  // and some are missing. The window tells what it alone knows. The result the lists
  // were made from, or null when the command stopped before converting.
  struct WorkspaceImportView {
    std::function<bool()> cowork_active;  // hosting or joined
    std::function<void(bool)> busy;
    std::function<void(const std::shared_ptr<const ResultatImport>&)> report;
  };
  std::shared_ptr<const ResultatImport> import_conduite(const QString& path, const std::optional<QString>& media_folder,
                                                        const WorkspaceImportView& view);

  // ---- edits ----
  // The one path of every edit, whatever its source (a panel, the assistant, a
  // collaboration peer): the change goes through the bus as one record, and the
  // listeners of on_cue_changed hear it once, with its origin. Records the bus applies
  // from outside (a remote operation) are heard the same way.
  //
  // The caller changed the cue in place: one "update_cue" record. False when no cue of
  // the shown list has that id, or the bus refused it.
  bool edit_cue(const std::string& cue_id, EditOrigin origin = EditOrigin::ThisWindow,
                UndoStep step = UndoStep::Burst);
  // Adds a new cue (into the group `group_id` when named), one undo step of its own.
  bool add_cue(const CuePtr& cue, std::optional<int> index = std::nullopt, const std::string& group_id = {},
               EditOrigin origin = EditOrigin::ThisWindow);
  // Removes cues (a group with its children), one undo step of its own.
  bool remove_cues(const std::vector<std::string>& cue_ids, EditOrigin origin = EditOrigin::ThisWindow);
  // Applies a record that comes from outside this window (a peer's, the assistant's).
  bool apply_op(const Json& op, EditOrigin origin);
  // The live part of the cue (levels, effect, picture, geometry, rate, text) to the
  // engine that plays it, when one does; nothing for a cue that does not play.
  void push_live(const CuePtr& cue);
  // Cues of the shown list edited, added, removed or moved, or its playhead moved.
  [[nodiscard]] Subscription on_cue_changed(std::function<void(const CueChange&)> listener);
  // ---- commands ----
  // The operator's show commands, whatever gives them (keys, buttons, MIDI, OSC, the
  // active-media panel, the timeline): each is one operation on the bus, so it is
  // numbered, published and, on a collaboration client, sent to the host. The views
  // follow through on_engine_state, and through on_playhead_moved for the moves.

  // What the cue table has selected, asked when a command needs it.
  struct TableSelection {
    std::string selected;  // the first selected row's cue, "" for none
    std::string current;   // the current row's cue, "" for none
  };
  // The window that holds the cue table tells where to read it; released with the handle.
  [[nodiscard]] Subscription set_table_selection(std::function<TableSelection()> read);

  void go();
  void stop_all();
  void toggle_pause_all();
  // A transport record ("go", "stop_all", "pause_all", "resume_all", or one of the
  // "_cue" commands with `cue_id`): the bus's answer, false when nothing could act.
  bool transport(std::string_view command, const std::string& cue_id = {});
  // Pauses the selected cue when it plays, loads or counts its post-wait down; resumes it
  // when paused.
  void pause_selected();
  // Pause only what runs (playing, loading, in its post-wait); resume only what is
  // paused: a controller that sends its state twice never undoes it.
  void pause_selected_if_running();
  void resume_selected_if_paused();
  // Starts or stops the selected cue where it is, without moving the playhead.
  void test_selected();
  void stop_test_selected();
  void go_cue(const std::string& cue_id);
  void stop_cue(const std::string& cue_id);
  // The first top-level cue of the shown list numbered `number`, as displayed; nothing
  // when none is.
  void go_cue_number(std::string_view number);
  void stop_cue_number(std::string_view number);
  // A cue of any list of the show, from the active-media panel.
  void active_media_stop(const std::string& cue_id);
  void active_media_pause(const std::string& cue_id);
  // One step along the top level; Next on an empty list does nothing.
  void prev_cue();
  void next_cue();
  // The playhead on the table's current cue, or on this cue, when it stands at the top
  // level of the shown list.
  void set_head();
  void set_head_on_cue(const std::string& cue_id);
  // The playhead at that top-level position, held in range as the list holds it.
  bool set_playhead(int index, EditOrigin origin = EditOrigin::ThisWindow);
  // A command of this session moved the playhead.
  [[nodiscard]] Subscription on_playhead_moved(std::function<void()> listener);

  // ---- media lengths, servers, shut-down ----
  // Learns the lengths of media files, and checks the files, in the background; the
  // listeners of on_media_lengths hear once when some changed. A cue added or edited
  // through the bus is checked the same way.
  void probe_media_durations();
  // Reads the files of these audio, video and image cues again in the background,
  // whatever was found before (a cue shown in the inspector); same listeners.
  void check_media_files(const CueVector& cues);
  // As the settings ask; `at_launch` also asks for the auto-start box.
  void start_osc_server_if_needed(bool at_launch = false);
  void start_mcp_server_if_needed(bool at_launch = false);
  // Releases the engine, the servers and the background work; once. Each release
  // stands alone: one that fails never keeps the next from running.
  void shutdown();
  bool shutdown_done() const { return _shutdown_done; }
  // Runs one release step of a shut-down; a failure is logged and the caller goes on.
  static void release(const char* what, const std::function<void()>& step);

  // ---- listeners (called on the GUI thread) ----
  // A new or opened show is in place ("" for a new show), its main list shown.
  [[nodiscard]] Subscription on_show_replaced(std::function<void(const QString& path)> listener);
  // The shown list is another object.
  [[nodiscard]] Subscription on_cuelist_changed(std::function<void(const CueListPtr&, ShownListChange)> listener);
  // The bus added, renamed or removed lists of the show.
  [[nodiscard]] Subscription on_library_changed(std::function<void()> listener);
  // The show is bound to another file (new, open, save as).
  [[nodiscard]] Subscription on_file_changed(std::function<void(const QString& path)> listener);
  // The engine reported a change of state: one call per turn of the event loop.
  [[nodiscard]] Subscription on_engine_state(std::function<void()> listener);
  // Undo or redo put a state of the shown list back.
  [[nodiscard]] Subscription on_history_restored(std::function<void()> listener);
  // Lengths of media files were learnt, or a media file was found missing, unreadable
  // or foreign, or sound again.
  [[nodiscard]] Subscription on_media_lengths(std::function<void()> listener);
  // A line for the status bar, shown for `timeout_ms` (0: until the next).
  [[nodiscard]] Subscription on_status(std::function<void(const QString& text, int timeout_ms)> listener);
  // Tells the status-bar listeners; for the show's own reports and those of the parts
  // that drive it (a shared session's).
  void status(const QString& text, int timeout_ms = 0);

  // ---- the end of an opening ----
  // An opened show's list is shown first; the rest of the opening (the show notice, the
  // length probes, the recent list) waits for `defer`'s call of finish_opening(), so
  // that a large show's table paints first. Without it, it runs at once.
  void set_opening_deferral(std::function<void()> defer) { defer_opening_ = std::move(defer); }
  // Runs what the last opening left, if anything is left; GUI thread.
  void finish_opening();

 private:
  std::unique_ptr<PlaybackEngine> make_engine();
  // Reads and checks `path`, then, when `ask` and the show has unsaved changes, asks
  // before it replaces the show.
  void open_show_file(const QString& path, bool ask);
  void point_bus();
  // Makes `loaded` the open show, bound to `path` ("" for a new show).
  void install(Project loaded, const QString& path);
  bool playing() const;
  void on_bus_cuelist_replaced(const CueListPtr& new_cl);
  void on_bus_library_changed();
  void bind_file(const QString& path);
  // The media cues among `cues` (and inside their groups) that know no length yet, or
  // whose file is not known to play.
  void probe_lengths_of(const CueVector& cues);
  // The prober's report, from its thread: the listeners hear on the GUI thread.
  std::function<void(int changed)> media_report();
  // After a document operation: the cue it added or edited has its file checked.
  void check_files_of_op(const Json& op);
  // Edits: every applied document record becomes one CueChange.
  void on_record_applied(const Json& op);
  void publish_change(CueChange change);
  // Runs a bus call as an edit from `origin`; a record the bus forwarded to the host
  // instead of publishing it is heard here as `forwarded`.
  bool as_edit(EditOrigin origin, const std::function<bool()>& call, CueChange forwarded);
  // Undo and redo reach what plays: the live parts of the playing cues, before and after.
  void note_live_before_restore();
  void push_live_after_restore();

  // ---- commands ----
  // The incoming OSC server's commands, straight to the commands above.
  void wire_osc_server();
  TableSelection table_selection() const;
  CuePtr selected_cue() const;
  std::shared_ptr<std::function<TableSelection()>> read_selection_;
  ListenerList<> playhead_moved_;

  SessionServices services_;
  Project project_;
  CueListPtr cuelist_;
  QString _current_project_path;
  bool _shutdown_done = false;
  std::int64_t doc_revision_ = 0;
  std::int64_t saved_revision_ = 0;

  std::function<void()> defer_opening_;
  std::function<void()> opening_tail_;
  ListenerList<const QString&> show_replaced_;
  ListenerList<const CueListPtr&, ShownListChange> cuelist_changed_;
  ListenerList<> library_changed_;
  ListenerList<const QString&> file_changed_;
  ListenerList<> engine_state_;
  ListenerList<> history_restored_;
  ListenerList<> media_lengths_;
  ListenerList<const QString&, int> status_;
  ListenerList<const CueChange&> cue_changed_;
  // The origin of the edit the session is making now; none: a record from the bus alone.
  std::optional<EditOrigin> edit_origin_;
  // The live parts of the cues that played when a restore began, by cue id; null between restores.
  std::unique_ptr<Json> live_before_restore_;

  EngineStateHandover* handover_ = nullptr;
  std::unique_ptr<OpBus> op_bus_;
  std::unique_ptr<PlaybackEngine> engine_;
  std::unique_ptr<OscServer> osc_server_;
  std::unique_ptr<AssistantServerInterface> mcp_server_;
  std::unique_ptr<MediaDurationProber> prober_;
  std::unique_ptr<UndoHistory> undo_;
  std::unique_ptr<Autosave> autosave_;
  std::unique_ptr<ShowBundle> bundle_;
  Subscription replaced_hook_;
  Subscription library_hook_;
  Subscription notices_hook_;  // the current engine's notices, to the status line
};

}  // namespace tvx
