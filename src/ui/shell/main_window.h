// The one window in which an operator edits and runs a show: the cue table and the
// panels around it, the own title bar with its menus, the transport and cue-kind
// toolbars, the status bar with the server indicators. It holds one open show (a
// ShowSession: document, engine, bus, servers, undo, autosave) and listens to it, and
// releases every engine, server and port once when it closes or the program quits.
//
// Its responsibilities live in collaborators: MainWindowLayout (central area and
// panel wiring), MainTitleBar, MainToolbars, ServerIndicators, OutputAlertBar (lost
// audio outputs), ShortcutBinding, the MIDI shortcut input and the bundle and subtitle
// commands' dialogs. The names the rest of the program calls stay here.
//
// GUI thread only, except where a method says otherwise.
#pragma once

#include <QString>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contract/engine_contract.h"
#include "core/project.h"
#include "core/subscription.h"
#include "playback/playback_engine.h"
#include "session/panel_interfaces.h"
#include "session/show_session.h"
#include "ui/shell/project_window.h"
#include "ui/shell/shortcut_binding.h"
#include "ui/toolkit/frameless_window.h"

namespace tvx {
class EngineStateHandover;
class HubMidi;
class OpBus;
class OscServer;
class Settings;
}  // namespace tvx

namespace tvx::shortcuts {
class MidiShortcutInput;
}

namespace tvx::ui {

class BundleCommand;
class GardeTouches;
class MainTitleBar;
class MainToolbars;
class MainWindowLayout;
class OutputAlertBar;
class Prompts;
class ServerIndicators;
class WindowPrompts;

// What the window uses from outside; the program gives the real services, tests give
// engines on the offline audio device and scripted prompts.
struct MainWindowServices {
  MainWindowServices(Prompts& prompts_, Settings& settings_) : prompts(prompts_), settings(settings_) {}

  Prompts& prompts;
  Settings& settings;
  // The engines of each new playback engine; empty: an engine without engines.
  std::function<EngineSet()> make_engines;
  PlaybackTiming timing = {};
  // The incoming OSC server; empty: the real one, stopped.
  std::function<std::unique_ptr<OscServer>()> make_osc_server;
  // The assistant server; empty while that server is not part of the program.
  std::function<std::unique_ptr<AssistantServerInterface>()> make_assistant_server;
  // Closes the MIDI controllers' input ports; empty: the process's hub.
  std::function<void()> close_midi_inputs;
  // The MIDI controllers' hub that MIDI shortcuts read; null: none (the program gives
  // the process's). Whether a MIDI Learn holds the controls; empty: the preferences'.
  HubMidi* midi_hub = nullptr;
  std::function<bool()> midi_learn_active;
  // Ends a collaboration session; empty while collaboration is not part of the program.
  std::function<void()> stop_cowork;
  // Whether this window is a collaboration client now; empty: never.
  std::function<bool()> collaboration_client;
  // Icon and logo folder.
  std::filesystem::path assets;
  PanelFactories panels;
};

class MainWindow final : public FramelessMainWindow, public ProjectWindow {
  Q_OBJECT

 public:
  static constexpr int _TIMELINE_H = 220;
  static constexpr int _CUELIST_MIN_H = 200;

  explicit MainWindow(MainWindowServices services);
  ~MainWindow() override;

  // ProjectWindow
  QWidget* window_widget() override { return this; }
  void _load_project(const QString& path) override;
  void _shutdown_cleanup() override;

  // The window title, mirrored in the own title bar.
  void setWindowTitle(const QString& title);

  // Display refresh (cue table, next-cue bar, timeline, pause buttons).
  void _refresh_ui();
  void _update_next_label();
  void _update_pause_btn();
  void _refresh_timeline();

  // Transport, through the operation bus.
  void _go();
  void _stop_all();
  void _toggle_pause_all();
  void _pause_selected();
  void _prev_cue();
  void _next_cue();
  void _set_head();
  void _set_head_on_cue(const std::string& cue_id);
  void _add_cue(CueType cue_type);
  void _active_media_stop(const std::string& cue_id);
  void _active_media_pause(const std::string& cue_id);
  // Play from a timeline cursor: straight to the engine.
  void _on_lire_depuis(const std::string& cue_id, double t);
  bool collaboration_client() const;
  // Playing from the timeline's cursor: never on a collaboration client.
  bool _lecture_depuis_permise() const;

  // Actions and shortcuts: action map, key bindings, key guard, tests of the selected
  // cue, the OSC pause and resume, MIDI shortcut input.
  ActionMap _actions_raccourcis() const;
  void _apply_shortcuts();
  void _test_selected();
  void _stop_test_selected();
  // Pause only what runs (playing, loading, in its post-wait); resume only what is paused.
  void _pause_selected_if_running();
  void _resume_selected_if_paused();
  void _start_midi_inputs();
  void _poll_midi_shortcuts();
  void _dispatch_midi_action(const std::string& action);
  // The preferences, modally, on the tab named ("", "osc", "mcp", "shortcuts").
  void _open_settings(const std::string& jump_to = {});
  // Each time the preferences apply: keys, OSC server, MIDI inputs, assistant, theme.
  void _on_settings_applied();
  ShortcutBinding& shortcut_binding() const { return *shortcut_binding_; }
  GardeTouches& key_guard() const { return *_garde_touches; }
  shortcuts::MidiShortcutInput& midi_input() const { return *midi_input_; }

  void _toggle_inspector();
  void _toggle_timeline();
  // The output console: a new window at each opening; the button follows it.
  void _toggle_mixer_console();
  void _on_console_closed();
  SideWindowInterface* mixer_console() const { return _mixer_console.get(); }
  void _set_timeline_visible(bool show);
  void _on_drag_lock_toggled(bool checked);
  void _apply_theme();

  // Servers, as the settings ask; `at_launch` also asks for the auto-start box.
  void _start_osc_server_if_needed(bool at_launch = false);
  void _start_mcp_server_if_needed(bool at_launch = false);

  // Media lengths in the background; the views refresh once when some changed.
  void _probe_media_durations();
  void _refresh_after_probe();
  // First-level cues of every list, the main list last.
  CueVector _cues_de_toutes_les_listes() const;

  // Project commands (the open show's), with what the window adds: the current row for
  // the subtitles, the refresh after a list switch.
  void _new_project();
  void _open_project();
  bool _save_project();
  bool _save_project_as();
  void _add_to_recent(const QString& path);
  void _undo_before_mutation();
  void _undo();
  void _redo();
  void _switch_active_cuelist(const std::string& cuelist_id);
  void _make_bundle();
  void _import_srt(const QString& path = QString());
  // Whether the show differs from its file (a document operation since the last write).
  bool has_unsaved_changes() const;
  void mark_saved();
  // Asks save, discard or cancel when the show has unsaved changes; false: keep the window.
  bool confirm_close() override;

  // The open show, and read access to it for the program's other parts and for tests.
  ShowSession& session() const { return *session_; }
  Project& project() { return session_->project(); }
  const CueListPtr& cuelist() const { return session_->cuelist(); }
  PlaybackEngine* engine() const { return session_->engine(); }
  OpBus& op_bus() const { return session_->op_bus(); }
  OscServer* osc_server() const { return &session_->osc_server(); }
  const QString& current_project_path() const { return session_->current_project_path(); }
  MainWindowLayout& layout() const { return *layout_; }
  BundleCommand& bundle() const { return *bundle_; }
  MainTitleBar& title_bar() const { return *title_bar_; }
  MainToolbars& toolbars() const { return *toolbars_; }
  ServerIndicators& indicators() const { return *indicators_; }
  OutputAlertBar& output_alerts() const { return *output_alerts_; }
  EngineStateHandover& handover() const { return session_->handover(); }
  bool shutdown_done() const { return _shutdown_done; }

 signals:
  // The show was replaced by a file's (after a successful open).
  void project_loaded(const QString& path);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void _wire_osc_server();
  void _build_ui();
  void _build_titlebar();
  void _build_toolbar();
  void subscribe();
  void on_show_replaced(const QString& path);

  MainWindowServices services_;
  std::unique_ptr<WindowPrompts> window_prompts_;
  std::unique_ptr<ShowSession> session_;
  std::unique_ptr<SideWindowInterface> _mixer_console;
  std::unique_ptr<SideWindowInterface> _preview_monitor;
  bool _shutdown_done = false;

  MainWindowLayout* layout_ = nullptr;
  MainTitleBar* title_bar_ = nullptr;
  MainToolbars* toolbars_ = nullptr;
  ServerIndicators* indicators_ = nullptr;
  OutputAlertBar* output_alerts_ = nullptr;
  GardeTouches* _garde_touches = nullptr;
  ShortcutBinding* shortcut_binding_ = nullptr;
  shortcuts::MidiShortcutInput* midi_input_ = nullptr;
  std::unique_ptr<HubMidi> no_midi_hub_;  // when the services give none
  std::unique_ptr<BundleCommand> bundle_;
  std::vector<Subscription> session_hooks_;
};

}  // namespace tvx::ui
