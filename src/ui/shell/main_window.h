// The one window in which an operator edits and runs a show: the cue table and the
// panels around it, the own title bar with its menus, the transport and cue-kind
// toolbars, the status bar with the server indicators. It owns the show document, the
// playback engine, the operation bus and the incoming servers, and releases every
// engine, server and port once when it closes or the program quits.
//
// Its responsibilities live in collaborators: MainWindowLayout (central area and
// panel wiring), MainTitleBar, MainToolbars, ServerIndicators, OutputAlertBar (lost
// audio outputs), EngineStateHandover (engine reports to the GUI thread),
// MediaDurationProber and ProjectCommands (the show as a document: new, open, save,
// autosave, undo). The names the rest of the program calls stay here.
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
#include "playback/playback_engine.h"
#include "ui/toolkit/frameless_window.h"
#include "session/panel_interfaces.h"
#include "ui/shell/project_window.h"
#include "ui/shell/shortcut_binding.h"

namespace tvx {
class HubMidi;
class MediaDurationProber;
class OpBus;
class OscServer;
class Settings;
}  // namespace tvx

namespace tvx::ui {

class EngineStateHandover;
class GardeTouches;
class MainTitleBar;
class MainToolbars;
class MainWindowLayout;
class OutputAlertBar;
class ProjectCommands;
class Prompts;
class ServerIndicators;
namespace shortcuts {
class MidiShortcutInput;
}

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
  // A panel edited this cue: one "update_cue" operation, then the views.
  void _on_cue_changed(const std::string& cue_id);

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
  // Each time the preferences apply: keys, OSC server, MIDI inputs, assistant, theme.
  void _on_settings_applied();
  ShortcutBinding& shortcut_binding() const { return *shortcut_binding_; }
  GardeTouches& key_guard() const { return *_garde_touches; }
  shortcuts::MidiShortcutInput& midi_input() const { return *midi_input_; }

  void _toggle_inspector();
  void _toggle_timeline();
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

  // Project commands: new, open, save, autosave, undo, list switching, bundle, subtitles.
  void _new_project();
  void _open_project();
  bool _save_project();
  bool _save_project_as();
  bool _enregistrer_projet(const QString& path, bool interactif = true);
  void _add_to_recent(const QString& path);
  void _preload_all_audio();
  void _resolve_relative_paths(const QString& project_path);
  bool _cowork_client_blocked(const QString& action);
  void _undo_before_mutation();
  void _undo_on_change(const std::string& cue_id);
  void _undo();
  void _redo();
  void _switch_active_cuelist(const std::string& cuelist_id);
  void _on_cuelist_library_changed();
  void _make_bundle();
  void _import_srt();
  // Whether the show differs from its file (a document operation since the last write).
  bool has_unsaved_changes() const;
  void mark_saved();
  // Asks save, discard or cancel when the show has unsaved changes; false: keep the window.
  bool confirm_close() override;
  ProjectCommands& project_commands() const { return *project_commands_; }

  // Read access for the program's other parts and for tests.
  Project& project() { return project_; }
  const CueListPtr& cuelist() const { return cuelist_; }
  PlaybackEngine* engine() const { return engine_.get(); }
  OpBus& op_bus() const { return *op_bus_; }
  OscServer* osc_server() const { return osc_server_.get(); }
  const QString& current_project_path() const { return _current_project_path; }
  MainWindowLayout& layout() const { return *layout_; }
  MainTitleBar& title_bar() const { return *title_bar_; }
  MainToolbars& toolbars() const { return *toolbars_; }
  ServerIndicators& indicators() const { return *indicators_; }
  OutputAlertBar& output_alerts() const { return *output_alerts_; }
  EngineStateHandover& handover() const { return *handover_; }
  bool shutdown_done() const { return _shutdown_done; }

 signals:
  // The show was replaced by a file's (after a successful open).
  void project_loaded(const QString& path);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  std::unique_ptr<PlaybackEngine> make_engine();
  void _wire_osc_server();
  void _build_ui();
  void _build_titlebar();
  void _build_toolbar();
  void point_bus();
  // Runs one release step of the shut-down; a failure is logged and the next runs.
  void release(const char* what, const std::function<void()>& step);

  MainWindowServices services_;
  Project project_;
  CueListPtr cuelist_;
  std::unique_ptr<OpBus> op_bus_;
  std::unique_ptr<PlaybackEngine> engine_;
  std::unique_ptr<OscServer> osc_server_;
  std::unique_ptr<AssistantServerInterface> mcp_server_;
  std::unique_ptr<MediaDurationProber> prober_;
  std::unique_ptr<SideWindowInterface> _mixer_console;
  std::unique_ptr<SideWindowInterface> _preview_monitor;
  QString _current_project_path;
  bool _shutdown_done = false;

  EngineStateHandover* handover_ = nullptr;
  MainWindowLayout* layout_ = nullptr;
  MainTitleBar* title_bar_ = nullptr;
  MainToolbars* toolbars_ = nullptr;
  ServerIndicators* indicators_ = nullptr;
  OutputAlertBar* output_alerts_ = nullptr;
  GardeTouches* _garde_touches = nullptr;
  ShortcutBinding* shortcut_binding_ = nullptr;
  shortcuts::MidiShortcutInput* midi_input_ = nullptr;
  std::unique_ptr<HubMidi> no_midi_hub_;  // when the services give none
  // Last member: released first, while the bus, engine and widgets still exist.
  std::unique_ptr<ProjectCommands> project_commands_;

  friend class ProjectCommands;
};

}  // namespace tvx::ui
