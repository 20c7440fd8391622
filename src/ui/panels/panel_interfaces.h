// The panels of the main window that are built elsewhere, as the window needs them.
// A panel that does not exist yet has no factory: its place in the layout stays empty
// and the buttons and menu entries that would open it are disabled. Each panel is made
// with the open show and subscribes to what it shows (the shown list and every edit of
// it, the engine, the show's lists) and sends its own edits to the open show; the
// window tells it only what concerns several panels at once (the cue to edit).
//
// GUI thread only: every panel is a widget of the main window.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QString>

#include "core/models/cue.h"
#include "core/models/cuelist.h"
#include "core/models/json_values.h"
#include "core/project.h"
#include "core/subscription.h"

class QAbstractButton;
class QPoint;
class QWidget;

namespace tvx {

class ShowSession;
struct ResultatImport;

namespace ui {

class CueListWidget;

// A place in the cue-list library: a list, a group of it (null: its top level) and an
// index in that container (none: its end).
struct LibraryDropTarget {
  std::string cuelist_id;
  CuePtr group;
  std::optional<int> index;
};

// The cue-list library panel as the table needs it: the project's lists by id, and
// the places a cue drag can end on. GUI thread only.
class CueListLibraryInterface {
 public:
  virtual ~CueListLibraryInterface() = default;
  // The list with that id, or null when the library has none.
  virtual CueListPtr find_cuelist(const std::string& cuelist_id) const = 0;
  // The place under a screen position, none when the pointer is over no place.
  virtual std::optional<LibraryDropTarget> drop_target_at(const QPoint& /*global_pos*/) const { return std::nullopt; }
  // The insertion line where a drop would land, and its removal.
  virtual void show_drop_indicator(const LibraryDropTarget& /*target*/) {}
  virtual void hide_drop_indicator() {}
};

}  // namespace ui

// The editor of the selected cue, right column.
class InspectorPanelInterface {
 public:
  virtual ~InspectorPanelInterface() = default;
  virtual QWidget* widget() = 0;
  virtual void load_cue(const std::string& cue_id) = 0;
  virtual void clear() = 0;
  // Shows the timing fields of that cue again when it is the one shown.
  virtual void refresh_timing(const std::string& cue_id) = 0;
  // The id of the cue shown, none when empty.
  virtual std::optional<std::string> current_cue_id() const = 0;
  // On a collaboration client: the host's routing the pages list instead of this
  // machine's (null: this machine's again), and where a seek on a playing cue goes
  // instead of the local engines, (kind "audio" or "video", cue id, seconds).
  using SeekForward = std::function<void(const std::string& kind, const std::string& cue_id, double seconds)>;
  virtual void set_cowork_routing(const Json* /*routing*/) {}
  virtual void set_seek_forward(SeekForward /*forward*/) {}
  // On a collaboration client, a preview of `path` received from the host is in the
  // process's caches: the shown waveforms of that very path draw it, and the shown
  // cue's thumbnail takes it when that cue's media is `path`.
  virtual void cowork_waveform_arrived(const QString& /*path*/) {}
  virtual void cowork_thumbnail_arrived(const QString& /*path*/) {}
  // Hooks the window sets: the test buttons. Edits go to the open show.
  std::function<void(const std::string&)> on_test_cue;
  std::function<void(const std::string&)> on_stop_test;
};

// The time view of the shown list, under the cue table.
class TimelinePanelInterface {
 public:
  virtual ~TimelinePanelInterface() = default;
  virtual QWidget* widget() = 0;
  virtual void set_cumulative(bool cumulative) = 0;
  virtual void refresh() = 0;
  virtual void refresh_theme() = 0;
  // The playhead moved: its marks are drawn again, the blocks stay as they were built.
  virtual void show_playhead() = 0;
  // Selects that cue without reporting the selection back.
  virtual void select_cue(const std::string& cue_id) = 0;
  // Whether playing from the cursor, and editing, are allowed now (a collaboration
  // client may be refused either); asked afresh each time, shown on the bar at once.
  virtual void set_lecture_depuis_permise(std::function<bool()> allowed) = 0;
  virtual void set_edit_allowed(std::function<bool()> allowed) = 0;
  std::function<void(const std::string&)> on_cue_selected;
  std::function<void(const std::string&, double)> on_lire_depuis;
  // The operator asks to put the playhead on that cue.
  std::function<void(const std::string&)> on_playhead_requested;
};

// The project's named cue lists, left column.
class CueListLibraryPanelInterface {
 public:
  virtual ~CueListLibraryPanelInterface() = default;
  virtual QWidget* widget() = 0;
  virtual void refresh() = 0;
  // Marks that list as the shown one and rebuilds; emits nothing.
  virtual void set_active(const std::string& cuelist_id) = 0;
  // What the cue table asks of the library for drops onto other lists; null: nothing.
  virtual ui::CueListLibraryInterface* table_library() { return nullptr; }
  // The cue table, for drags from the library onto it.
  virtual void set_cue_table(ui::CueListWidget* /*table*/) {}
  std::function<void(const std::string&)> on_cuelist_activated;
};

// The media playing now, above the cue table.
class ActiveMediaPanelInterface {
 public:
  virtual ~ActiveMediaPanelInterface() = default;
  virtual QWidget* widget() = 0;
  std::function<void(const std::string&)> on_stop;
  std::function<void(const std::string&)> on_pause;
};

// A side window opened from the toolbar (output console, preview monitor).
class SideWindowInterface {
 public:
  virtual ~SideWindowInterface() = default;
  virtual QWidget* widget() = 0;
  // Set by the window that opened it: the side window closed (by its own close box
  // too). The owner may drop the side window from inside.
  std::function<void()> on_closed;
  // On a collaboration client the console shows the host's gains and sends its moves
  // there; false: this machine's again. Windows without one ignore it.
  virtual void set_remote_mode(bool /*active*/) {}
  // On a collaboration client: the console's channels named after the host's routing
  // record, and a console state of the host shown (checked by the console first).
  virtual void set_patch_names(const Json& /*routing*/) {}
  virtual void apply_remote_console(const Json& /*state*/) {}
};

// A server as the preferences show it: running now, else why its last start failed.
struct ServerStatus {
  bool running = false;
  std::string start_error;
};

// Why the incoming OSC server serves less than asked, from its latest start.
struct OscTransportStatus {
  std::string tcp_error;    // TCP was asked for and its listener failed
  std::string query_error;  // the OSC Query service failed
  int query_port = 0;
};

// What the window that opens the preferences lends them.
struct SettingsDialogLinks {
  std::string jump_to;  // the tab shown first: "", "osc", "mcp" or "shortcuts"
  // After each Apply that saved the settings: the window follows them.
  std::function<void()> applied;
  // The window's servers; empty: none.
  std::function<ServerStatus()> osc_server;
  std::function<ServerStatus()> mcp_server;
  std::function<OscTransportStatus()> osc_transport;
  // Hands a new assistant token to the running server; empty: no server.
  std::function<void(const std::string& token)> mcp_set_token;
  // Hands an input's audio-video offset, as edited, to the cues playing that input now;
  // empty: a new offset waits for Apply and the next GO.
  std::function<void(const std::string& input_id, int offset_ms)> av_offset;
  // While open, the preferences hear each routing operation the host applied for a
  // collaborator; the returned handle ends the subscription. Empty: no collaboration.
  std::function<Subscription(std::function<void(const Json& op)>)> external_routing;
};

// What the collaboration controller may change in the window that holds it.
class CoworkWindowInterface {
 public:
  virtual ~CoworkWindowInterface() = default;
  // The window: parent of the session's dialogs and questions.
  virtual QWidget* widget() = 0;
  // Save, save as, bundle and the preferences off while a client (the show lives on
  // the host), on again otherwise.
  virtual void set_client_restrictions(bool active) = 0;
  // The window title; empty: the open show's own title again.
  virtual void set_session_title(const QString& title) = 0;
  // A button at the end of the transport toolbar, and its removal (the button goes
  // with it). Null when the window has no toolbar.
  virtual QAbstractButton* add_transport_button(const QString& text, const QString& tooltip,
                                                std::function<void()> clicked) = 0;
  virtual void remove_transport_button(QAbstractButton* button) = 0;
  // Null when the window has none (or, for the console, when it is closed).
  virtual InspectorPanelInterface* inspector() = 0;
  virtual SideWindowInterface* mixer_console() = 0;
  // On a client, after the host's records: the views rebuilt (cue table, next-cue
  // line, timeline, pause buttons); only the cue table's status cells (progress,
  // elapsed, remaining, waits); only the pause buttons.
  virtual void refresh_views() {}
  virtual void refresh_status_cells() {}
  virtual void update_pause_buttons() {}
  // The host applied a collaborator's routing operation: an open preferences window
  // takes it. Nothing by default (a window without preferences).
  virtual void cowork_routing_applied(const Json& op) { (void)op; }
};

// A shared session of the open show, as the window drives it: hosted, joined or
// none. GUI thread.
class CoworkInterface {
 public:
  virtual ~CoworkInterface() = default;
  // "Session coworking..." of the "Fichier" menu.
  virtual void show_session_dialog() = 0;
  // Whether this window is a collaboration client now.
  virtual bool is_client() const = 0;
  // Whether a session runs, hosted here or joined.
  virtual bool is_active() const { return is_client(); }
  // Ends the session, host or client; harmless when none runs. The window's shut-down
  // calls it first.
  virtual void stop_cowork() = 0;
  // The start the environment asks for (TVX_COWORK), the window's last construction step.
  virtual void start_from_environment() = 0;
  // The window opened or closed its output console (a client mirrors the host's there).
  virtual void console_window_changed(bool /*open*/) {}
  // The operator selected that cue in the cue table (a client may ask the host for
  // its media's previews). Outside a client session nothing happens.
  virtual void cue_selected(const std::string& /*cue_id*/) {}
};

// The report window of a workspace import.
class ImportReportInterface {
 public:
  virtual ~ImportReportInterface() = default;
  // Modal; returns when the operator closed it.
  virtual void run() = 0;
};

// Where an operator of this build asks for help: both are settings of the build, empty
// in developer and CI builds.
struct SupportContact {
  std::string email;
  std::string page_base;  // the maker's site; the page is its "/support"
};

// The windows of the "?" menu and of F1.
enum class HelpWindowKind { Shortcuts, OscCommands, Help, About };

// What a help window borrows from the main window that opens it. GUI thread.
struct HelpWindowLinks {
  // The main window: the windows' parent, whose own style sheet they copy.
  QWidget* parent = nullptr;
  // The preferences, modally, at a tab ("shortcuts", "osc").
  std::function<void(const std::string& jump_to)> open_settings;
  // The windows the shortcut help's buttons open, each modal.
  std::function<void()> show_osc_help;
  std::function<void()> show_help_dialog;
  // The diagnostic archive, made in the background, its message shown over `over`;
  // then `finished`.
  std::function<void(QWidget* over, std::function<void()> finished)> export_diagnostic;
  // The support page in the browser; empty: this build has none.
  std::function<void()> open_support;
  std::string support_email;  // empty: this build has none
  std::filesystem::path assets;  // the logo's folder
};

// One of those windows, built and not yet shown.
class HelpWindowInterface {
 public:
  virtual ~HelpWindowInterface() = default;
  // The dialog itself, a child of the links' parent.
  virtual QWidget* widget() = 0;
  // Modal; returns when the operator closed it.
  virtual void run() = 0;
};

// The panels and windows of other subsystems; an empty factory means "not built".
struct PanelFactories {
  std::function<std::unique_ptr<InspectorPanelInterface>(ShowSession&)> inspector;
  std::function<std::unique_ptr<TimelinePanelInterface>(ShowSession&)> timeline;
  std::function<std::unique_ptr<CueListLibraryPanelInterface>(ShowSession&)> cuelist_library;
  std::function<std::unique_ptr<ActiveMediaPanelInterface>(ShowSession&)> active_media;
  std::function<std::unique_ptr<SideWindowInterface>(ShowSession&, QWidget* parent)> mixer_console;
  std::function<std::unique_ptr<SideWindowInterface>(ShowSession&, QWidget* parent)> preview_monitor;
  // Shows the preferences over `parent`, not modal (the open window when they are
  // already), and returns their window, or null.
  std::function<QWidget*(QWidget* parent, const SettingsDialogLinks& links)> settings_dialog;
  // The window's shared sessions; the window outlives what it returns.
  std::function<std::unique_ptr<CoworkInterface>(ShowSession&, CoworkWindowInterface&)> cowork;
  // The report of a workspace import, a child of `parent`; the window runs it modally.
  std::function<std::unique_ptr<ImportReportInterface>(std::shared_ptr<const ResultatImport>, QWidget* parent)>
      import_report;
  // A window of the "?" menu, over `links.parent`; the window runs it modally.
  std::function<std::unique_ptr<HelpWindowInterface>(HelpWindowKind, ShowSession&, const HelpWindowLinks&)> help;
};

}  // namespace tvx
