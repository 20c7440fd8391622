// The one window in which an operator edits and runs a show: the cue table and the
// panels around it, the own title bar with its menus, the transport and cue-kind
// toolbars, the status bar with the server indicators. It draws one open show (a
// ShowSession: document, engine, bus, servers, undo, and its doors for edits, commands
// and the file),
// made and kept by whoever makes the window, listens to it, and releases every engine,
// server and port once when it closes or the program quits.
//
// Its responsibilities live in collaborators: MainWindowLayout (central area and
// panel wiring), MainTitleBar, MainToolbars, ServerIndicators, OutputAlertBar (lost
// audio outputs), ShortcutBinding, the MIDI shortcut input, BundleCommand (the bundle's
// progress window) and HelpCommands (the "?" menu). The names the rest of the program
// calls stay here.
//
// GUI thread only, except where a method says otherwise.
#pragma once

#include <QPointer>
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
#include "ui/panels/panel_interfaces.h"
#include "session/show_session.h"
#include "ui/shell/project_window.h"
#include "ui/shell/shortcut_binding.h"
#include "ui/toolkit/frameless_window.h"

namespace tvx {
class HubMidi;
class Settings;
}  // namespace tvx

namespace tvx::shortcuts {
class MidiShortcutInput;
}

namespace tvx::ui {

class AfterFirstPaint;
class BundleCommand;
class GardeTouches;
class HelpCommands;
class MainTitleBar;
class MainToolbars;
class MainWindowLayout;
class OutputAlertBar;
class Prompts;
class ServerIndicators;
class WindowPrompts;

// What the window uses from outside besides the show it draws; the program gives the
// real services, tests give scripted prompts and stand-in panels.
struct MainWindowServices {
  MainWindowServices(WindowPrompts& prompts_, Settings& settings_) : prompts(prompts_), settings(settings_) {}

  // The open show's questions: asked over this window while it is open.
  WindowPrompts& prompts;
  Settings& settings;
  // Closes the MIDI controllers' input ports; empty: the process's hub.
  std::function<void()> close_midi_inputs;
  // The MIDI controllers' hub that MIDI shortcuts read; null: none (the program gives
  // the process's). Whether a MIDI Learn holds the controls; empty: the preferences'.
  HubMidi* midi_hub = nullptr;
  std::function<bool()> midi_learn_active;
  // Icon and logo folder.
  std::filesystem::path assets;
  PanelFactories panels;
  // The support address and page of this build; empty: none.
  SupportContact support;
  // Hands a folder or a page to the desktop's programs; false when none took it. Empty:
  // Qt's desktop services.
  std::function<bool(const QUrl&)> open_url;
};

class MainWindow final : public FramelessMainWindow, public ProjectWindow {
  Q_OBJECT

 public:
  static constexpr int _TIMELINE_H = 220;
  static constexpr int _CUELIST_MIN_H = 200;

  // Draws `session`, which outlives the window; the window's shut-down releases it.
  MainWindow(ShowSession& session, MainWindowServices services);
  ~MainWindow() override;

  // ProjectWindow
  QWidget* window_widget() override { return this; }
  void _load_project(const QString& path) override;
  void _shutdown_cleanup() override;

  // The window title, mirrored in the own title bar.
  void setWindowTitle(const QString& title);

  // Display refresh (cue table, next-cue bar, timeline, pause buttons).
  void _refresh_ui();
  // The engine's state report: live states and marks, no row built again.
  void _show_engine_state();
  void _show_playhead();
  void _update_next_label();
  void _update_pause_btn();
  void _refresh_timeline();

  // A new cue of this kind after the current row.
  void _add_cue(CueType cue_type);
  // Play from a timeline cursor: straight to the engine.
  void _on_lire_depuis(const std::string& cue_id, double t);
  bool collaboration_client() const;
  // Playing from the timeline's cursor: never on a collaboration client.
  bool _lecture_depuis_permise() const;

  // Actions and shortcuts: action map, key bindings, key guard, MIDI shortcut input.
  ActionMap _actions_raccourcis() const;
  void _apply_shortcuts();
  void _start_midi_inputs();
  void _poll_midi_shortcuts();
  void _dispatch_midi_action(const std::string& action);
  // The preferences, not modal, on the tab named ("", "osc", "mcp", "shortcuts"); the
  // open window brought forward when they are open already.
  void _open_settings(const std::string& jump_to = {});
  // The open preferences window, else null.
  QWidget* settings_window() const { return _settings_window.data(); }
  // Each time the preferences apply: keys, OSC server, MIDI inputs, assistant, theme.
  void _on_settings_applied();
  // A routing operation the host applied for a collaborator, to the open preferences.
  void _note_external_routing(const Json& op);
  ShortcutBinding& shortcut_binding() const { return *shortcut_binding_; }
  GardeTouches& key_guard() const { return *_garde_touches; }
  shortcuts::MidiShortcutInput& midi_input() const { return *midi_input_; }

  void _toggle_inspector();
  void _toggle_timeline();
  // The output console: a new window at each opening; the button follows it.
  void _toggle_mixer_console();
  void _on_console_closed();
  SideWindowInterface* mixer_console() const { return _mixer_console.get(); }
  // The preview monitor: a new window at each opening; the button follows it.
  void _toggle_preview();
  void _on_preview_closed();
  SideWindowInterface* preview_monitor() const { return _preview_monitor.get(); }
  void _set_timeline_visible(bool show);
  void _on_drag_lock_toggled(bool checked);
  void _apply_theme();

  // The views again once media lengths were learnt.
  void _refresh_after_probe();

  // Subtitles imported after the current row (the open show's command).
  void _import_srt(const QString& path = QString());
  // "Importer une conduite...": a workspace file as new lists, then its report.
  std::shared_ptr<const ResultatImport> _import_conduite(const QString& chemin = QString(),
                                                         const std::optional<QString>& dossier_medias = std::nullopt);
  // The report of the last import, kept until the next one.
  ImportReportInterface* import_report() const { return _rapport_import.get(); }
  // Asks save, discard or cancel when the show has unsaved changes; false: keep the window.
  bool confirm_close() override;

  // The diagnostic archive on the desktop, made in the background; its message shows
  // over `parent` (null: this window), then `finished` runs.
  void export_diagnostic(QWidget* parent, std::function<void()> finished = {});

  // The "?" menu and F1 (HelpCommands): each window modal, returning when it closes.
  void _show_shortcuts_help();
  void _show_osc_help();
  void _show_help_dialog();
  void _show_about();
  // The log folder in the file manager, made first when missing.
  void _show_logs();
  // The online support page in the browser; nothing in a build without one.
  void _open_support();
  HelpCommands& help() const { return *help_; }
  bool has_settings_dialog() const { return static_cast<bool>(services_.panels.settings_dialog); }

  // The open show this window draws.
  ShowSession& session() const { return *session_; }
  MainWindowLayout& layout() const { return *layout_; }
  BundleCommand& bundle() const { return *bundle_; }
  MainTitleBar& title_bar() const { return *title_bar_; }
  MainToolbars& toolbars() const { return *toolbars_; }
  ServerIndicators& indicators() const { return *indicators_; }
  OutputAlertBar& output_alerts() const { return *output_alerts_; }
  bool shutdown_done() const { return _shutdown_done; }
  // The window's shared sessions; null when collaboration is not part of the program.
  CoworkInterface* cowork() const { return cowork_.get(); }

 signals:
  // The show was replaced by a file's (after a successful open).
  void project_loaded(const QString& path);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void _build_ui();
  void _build_titlebar();
  void _build_toolbar();
  void subscribe();
  // The controls that a collaboration level may refuse, as the role says now.
  void follow_role();
  void on_show_replaced(const QString& path);
  void build_cowork();

  ShowSession* const session_;
  MainWindowServices services_;
  std::unique_ptr<SideWindowInterface> _mixer_console;
  // Not modal, a child of this window: closed (as a Cancel) before the window goes.
  QPointer<QWidget> _settings_window;
  std::unique_ptr<SideWindowInterface> _preview_monitor;
  // The window as the collaboration sees it, then the collaboration (which uses it).
  std::unique_ptr<CoworkWindowInterface> cowork_window_;
  std::unique_ptr<CoworkInterface> cowork_;
  std::unique_ptr<ImportReportInterface> _rapport_import;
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
  std::unique_ptr<HelpCommands> help_;
  std::vector<Subscription> session_hooks_;
  // The open preferences' subscription to the host's routing operations.
  ListenerList<const Json&> external_routing_{"[MainWindow] routing externe"};
  AfterFirstPaint* opening_tail_ = nullptr;  // child: the end of an opening, after the table paints
};

}  // namespace tvx::ui
