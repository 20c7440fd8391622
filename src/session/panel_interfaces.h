// The panels of the main window that are built elsewhere, as the window needs them.
// A panel that does not exist yet has no factory: its place in the layout stays empty
// and the buttons and menu entries that would open it are disabled. Each panel is made
// with the open show and subscribes to what it shows (the shown list and every edit of
// it, the engine, the show's lists) and sends its own edits to the open show; the
// window tells it only what concerns several panels at once (the cue to edit, the
// list marked as shown).
//
// GUI thread only: every panel is a widget of the main window.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/project.h"

class QWidget;

namespace tvx {

class OpBus;
class ShowSession;

namespace ui {
class CueListLibraryInterface;
class CueListWidget;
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
  // Selects that cue without reporting the selection back.
  virtual void select_cue(const std::string& cue_id) = 0;
  // Whether playing from the cursor, and editing, are allowed now (a collaboration
  // client may be refused either); asked afresh each time, shown on the bar at once.
  virtual void set_lecture_depuis_permise(std::function<bool()> allowed) = 0;
  virtual void set_edition_permise(std::function<bool()> allowed) = 0;
  std::function<void(const std::string&)> on_cue_selected;
  std::function<void(const std::string&, double)> on_lire_depuis;
  // Just before a gesture or key first changes a cue: one undo step each.
  std::function<void()> on_before_mutation;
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
  // After the panel added, renamed or deleted a list, or moved cues between lists.
  std::function<void()> on_library_changed;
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
};

// The panels and windows of other subsystems; an empty factory means "not built".
struct PanelFactories {
  std::function<std::unique_ptr<InspectorPanelInterface>(ShowSession&)> inspector;
  std::function<std::unique_ptr<TimelinePanelInterface>(ShowSession&)> timeline;
  std::function<std::unique_ptr<CueListLibraryPanelInterface>(ShowSession&)> cuelist_library;
  std::function<std::unique_ptr<ActiveMediaPanelInterface>(ShowSession&)> active_media;
  std::function<std::unique_ptr<SideWindowInterface>(ShowSession&, QWidget* parent)> mixer_console;
  std::function<std::unique_ptr<SideWindowInterface>(ShowSession&, QWidget* parent)> preview_monitor;
  // Runs the preferences modally.
  std::function<void(QWidget* parent, const SettingsDialogLinks& links)> settings_dialog;
};

// The assistant server the session starts and stops from the settings.
// GUI thread; the server runs its own thread behind this.
class AssistantServerInterface {
 public:
  virtual ~AssistantServerInterface() = default;
  virtual bool is_running() const = 0;
  virtual void start(OpBus& bus, const std::string& host, int port, const std::string& token) = 0;
  // Waits a bounded time for the server's thread.
  virtual void stop() = 0;
  // From now on only `token` is accepted; the old one stops working at once.
  virtual void set_token(const std::string& token) = 0;
  // Set by the session; the server calls them from its start (GUI thread) or, for an
  // error while serving, from its own thread.
  std::function<void(const std::string& text)> on_error;
  std::function<void(const std::string& host, int port)> on_started;
};

}  // namespace tvx
