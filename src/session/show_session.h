// The open show: the project and its shown cue list, the operation bus (its own: no
// one else can write a record), the playback engine, the incoming OSC server and the
// assistant server's place, media lengths learnt in the background and the undo
// history; and the three doors every caller goes through: edits() for every change of
// the document, whoever makes it; commands() for GO, stops, pauses and the playhead;
// file() for new, open, save, the bundle, the imports and the host's show. records()
// reads what was published, for a collaboration host and its clients.
//
// The interface holds one session and listens to it: every panel subscribes to what
// it shows, so a replaced show or another shown list reaches it without anyone
// re-pointing it. Questions to the operator go through ShowPrompts. GUI thread only.
#pragma once

#include <QObject>
#include <QString>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/project.h"
#include "core/subscription.h"
#include "playback/playback_engine.h"
#include "session/collaboration_role.h"
#include "session/session_services.h"

namespace tvx {

class AssistantServerInterface;
class EngineStateHandover;
class MediaDurationProber;
class OpBus;
class OscServer;
class ShowCommands;
class ShowEdits;
class ShowFile;
class ShowRecords;
class UndoHistory;

// Why the shown list is another object.
enum class ShownListChange {
  Show,      // a new or opened show: its main list
  Switched,  // the operator chose another list of the show
  Replaced,  // the bus replaced the shown list by an equal one (same id)
};

class ShowSession final : public QObject {
  Q_OBJECT

 public:
  // How long an engine's notice stays in the status line.
  static constexpr int NOTICE_MS = 10000;

  explicit ShowSession(SessionServices services, QObject* parent = nullptr);
  ~ShowSession() override;
  ShowSession(const ShowSession&) = delete;
  ShowSession& operator=(const ShowSession&) = delete;

  // ---- the show and its doors ----
  // The document; the interface changes it only through edits().
  Project& project() { return project_; }
  const Project& project() const { return project_; }
  const CueListPtr& cuelist() const { return cuelist_; }
  // The id under which the show holds the shown list.
  std::string shown_cuelist_id() const;
  // Shows another list of the show; the same engine goes on playing the previous one's cues.
  void switch_active_cuelist(const std::string& cuelist_id);
  ShowEdits& edits() const { return *edits_; }
  ShowCommands& commands() const { return *commands_; }
  ShowFile& file() const { return *file_; }
  // What a shared session lets this window do; solo: everything.
  CollaborationRole& role() { return role_; }
  PlaybackEngine* engine() const { return engine_.get(); }
  ShowRecords& records() const { return *records_; }
  UndoHistory& undo() const { return *undo_; }
  OscServer& osc_server() const { return *osc_server_; }
  AssistantServerInterface* assistant_server() const { return mcp_server_.get(); }
  Settings& settings() const { return services_.settings; }
  ShowPrompts& prompts() const { return services_.prompts; }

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
  // Releases the engine, the servers and the background work, once; each release
  // stands alone.
  void shutdown();
  bool shutdown_done() const { return _shutdown_done; }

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
  // Tells the status-bar listeners (the show's own reports, a shared session's).
  void status(const QString& text, int timeout_ms = 0);

 private:
  std::unique_ptr<PlaybackEngine> make_engine();
  void point_bus();
  // Makes `loaded` the open show, its main list shown, with a new engine.
  void install(Project loaded);
  bool playing() const;
  void on_bus_cuelist_replaced(const CueListPtr& new_cl);
  void on_bus_library_changed();
  // The media cues among `cues` (and inside their groups) that know no length yet, or
  // whose file is not known to play.
  void probe_lengths_of(const CueVector& cues);
  // The prober's report, from its thread: the listeners hear on the GUI thread.
  std::function<void(int changed)> media_report();
  // After a document operation: the cue it added or edited has its file checked.
  void check_files_of_op(const Json& op);
  // The cue under the shown list's playhead readied for its GO, after an opening, a
  // switch of the shown list or an applied operation (`op`) that may have moved it.
  void prepare_playhead(const Json* op = nullptr);
  void make_doors();
  void make_assistant_server();

  SessionServices services_;
  Project project_;
  CueListPtr cuelist_;
  std::string prepared_head_;  // the playhead's cue when last looked at
  bool installing_ = false;    // a show is installed and its paths not yet resolved
  bool _shutdown_done = false;
  CollaborationRole role_;

  ListenerList<const QString&> show_replaced_;
  ListenerList<const CueListPtr&, ShownListChange> cuelist_changed_;
  ListenerList<> library_changed_;
  ListenerList<const QString&> file_changed_;
  ListenerList<> engine_state_;
  ListenerList<> history_restored_;
  ListenerList<> media_lengths_;
  ListenerList<const QString&, int> status_;

  EngineStateHandover* handover_ = nullptr;
  std::unique_ptr<OpBus> op_bus_;
  std::unique_ptr<ShowRecords> records_;
  std::unique_ptr<PlaybackEngine> engine_;
  std::unique_ptr<UndoHistory> undo_;
  std::unique_ptr<ShowEdits> edits_;
  std::unique_ptr<ShowCommands> commands_;
  std::unique_ptr<ShowFile> file_;
  std::unique_ptr<OscServer> osc_server_;
  std::unique_ptr<AssistantServerInterface> mcp_server_;
  std::unique_ptr<MediaDurationProber> prober_;
  Subscription replaced_hook_;
  Subscription library_hook_;
  Subscription cue_records_hook_;
  Subscription notices_hook_;  // the current engine's notices, to the status line
};

// Runs one release step of a shut-down; a failure is logged and the caller goes on.
void release_step(const char* what, const std::function<void()>& step);

}  // namespace tvx
