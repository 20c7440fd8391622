#include "ui/shell/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QPointer>
#include <QSplitter>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>

#include <spdlog/spdlog.h>

#include "bus/ops.h"
#include "core/models/cue_media.h"
#include "core/settings.h"
#include "i18n/i18n.h"
#include "midi/midi_input_hub.h"
#include "osc/osc_server.h"
#include "ui/toolkit/accessible_names.h"
#include "ui/cue_table/cue_edit_ops.h"
#include "ui/cue_table/cue_list_widget.h"
#include "ui/shell/engine_state_handover.h"
#include "ui/toolkit/fmt_time.h"
#include "ui/shell/key_guard.h"
#include "ui/shell/main_title_bar.h"
#include "ui/shell/main_toolbars.h"
#include "ui/shell/main_window_layout.h"
#include "session/media_durations.h"
#include "ui/shell/midi_shortcuts.h"
#include "ui/shell/output_alerts.h"
#include "ui/toolkit/palette.h"
#include "ui/shell/project_commands.h"
#include "ui/toolkit/prompts.h"
#include "ui/shell/server_indicators.h"
#include "ui/toolkit/stylesheet.h"
#include "session/undo_history.h"

namespace tvx::ui {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// The list under the project's main id (the project always has it).
CueListPtr main_list(const Project& project) {
  const CueListPtr* list = project.cuelists.find(project.main_cuelist_id);
  return list ? *list : nullptr;
}

}  // namespace

MainWindow::MainWindow(MainWindowServices services) : FramelessMainWindow(nullptr), services_(std::move(services)) {
  setup_frameless();
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Torvaline"));
  resize(1280, 750);
  setMinimumSize(1100, 600);
  const std::filesystem::path icon = services_.assets / "icon.ico";
  std::error_code ec;
  if (std::filesystem::exists(icon, ec)) setWindowIcon(QIcon(QString::fromStdString(icon.string())));

  // Engine reports reach the display through one coalesced refresh per loop turn.
  handover_ = new EngineStateHandover([this] { _refresh_ui(); }, this);

  cuelist_ = main_list(project_);
  engine_ = make_engine();
  op_bus_ = std::make_unique<OpBus>();
  point_bus();
  project_commands_ = std::make_unique<ProjectCommands>(*this);

  // The key guard follows the focus before any control can take it.
  _garde_touches = new GardeTouches(this);

  osc_server_ = services_.make_osc_server ? services_.make_osc_server() : std::make_unique<OscServer>();
  _wire_osc_server();
  midi_input_ = shortcuts::make_midi_shortcut_input(
      services_.midi_hub, no_midi_hub_, services_.settings, services_.midi_learn_active,
      [this](const std::string& id) -> std::function<void()> {
        ActionMap map = _actions_raccourcis();
        const auto it = map.find(id);
        return it == map.end() ? nullptr : it->second;
      },
      this);
  _start_midi_inputs();
  if (services_.make_assistant_server) {
    mcp_server_ = services_.make_assistant_server();
    // Either may come from the server's thread: the status bar is written on the GUI thread.
    QPointer<MainWindow> self(this);
    mcp_server_->on_error = [self](const std::string& text) {
      QMetaObject::invokeMethod(qApp, [self, text] {
        if (self) self->statusBar()->showMessage(QStringLiteral("Serveur MCP : ") + QString::fromStdString(text));
      }, Qt::QueuedConnection);
    };
    mcp_server_->on_started = [self](const std::string& host, int port) {
      QMetaObject::invokeMethod(qApp, [self, host, port] {
        if (self) {
          self->statusBar()->showMessage(QStringLiteral("Serveur MCP : en écoute sur ") + QString::fromStdString(host) +
                                         QLatin1Char(':') + QString::number(port));
        }
      }, Qt::QueuedConnection);
    };
  }
  prober_ = std::make_unique<MediaDurationProber>();

  _build_ui();
  _build_titlebar();
  _build_toolbar();
  project_commands_->wire_panels();

  Settings& s = services_.settings;
  set_theme(s.theme);
  qApp->setStyleSheet(get_stylesheet(s.theme));
  connect(qApp, &QCoreApplication::aboutToQuit, this, &MainWindow::_shutdown_cleanup);
  accessibility::installer();
  statusBar()->showMessage(i18n::tr("Prêt"));
  // Before the server indicators, so that it sits left of them. Opening a show
  // replaces the engine: it is read at each tick.
  output_alerts_ = new OutputAlertBar(
      statusBar(),
      [this] {
        return engine_ && engine_->audio() ? engine_->audio()->output_alerts() : std::vector<OutputAlert>{};
      },
      this);
  indicators_ = new ServerIndicators(
      statusBar(),
      [this] {
        return ServerState{osc_server_ && osc_server_->is_running(), services_.settings.osc_server_interface,
                           services_.settings.osc_server_port};
      },
      [this] {
        return ServerState{mcp_server_ && mcp_server_->is_running(), services_.settings.mcp_server_interface,
                           services_.settings.mcp_server_port};
      },
      [this](const std::string& jump_to) {
        if (services_.panels.settings_dialog) services_.panels.settings_dialog(this, jump_to);
      },
      this);

  shortcut_binding_ = new ShortcutBinding(*this, services_.settings);
  shortcut_binding_->hooks.undo = [this] { _undo(); };
  shortcut_binding_->hooks.redo = [this] { _redo(); };
  if (services_.panels.settings_dialog) {
    shortcut_binding_->hooks.settings = [this] { services_.panels.settings_dialog(this, ""); };
  }
  _apply_shortcuts();

  _start_osc_server_if_needed(true);
  _start_mcp_server_if_needed(true);
  _refresh_ui();
  project_commands_->undo().reset();
}

MainWindow::~MainWindow() {
  _shutdown_cleanup();
  handover_->watch(nullptr);
}

std::unique_ptr<PlaybackEngine> MainWindow::make_engine() {
  EngineSet engines = services_.make_engines ? services_.make_engines() : EngineSet{};
  auto engine = std::make_unique<PlaybackEngine>(cuelist_, std::move(engines), services_.timing);
  engine->set_all_cuelists(&project_.cuelists);
  handover_->watch(engine.get());
  return engine;
}

void MainWindow::point_bus() {
  op_bus_->set_context(cuelist_, engine_.get(), &project_.cuelists, project_.main_cuelist_id);
}

void MainWindow::_wire_osc_server() {
  // The server delivers on the GUI thread; each command still waits for the next turn
  // so that a burst of messages never nests inside a refresh.
  auto later = [this](std::function<void()> f) {
    return [this, f = std::move(f)] { QTimer::singleShot(0, this, f); };
  };
  osc_server_->on_go = later([this] { _go(); });
  osc_server_->on_stop = later([this] { _stop_all(); });
  // A controller that sends its state twice must not undo it: no toggles here.
  osc_server_->on_pause = later([this] { _pause_selected_if_running(); });
  osc_server_->on_resume = later([this] { _resume_selected_if_paused(); });
  osc_server_->on_next = later([this] { _next_cue(); });
  osc_server_->on_prev = later([this] { _prev_cue(); });
  osc_server_->on_cue_go = [this](const std::string& number) {
    QTimer::singleShot(0, this, [this, number] {
      if (CuePtr cue = cuelist_->get_by_number(std::string_view(number))) {
        op_bus_->transport("go_cue", cue->id);
        _refresh_ui();
      }
    });
  };
  osc_server_->on_cue_stop = [this](const std::string& number) {
    QTimer::singleShot(0, this, [this, number] {
      if (CuePtr cue = cuelist_->get_by_number(std::string_view(number))) op_bus_->transport("stop_cue", cue->id);
    });
  };
}

void MainWindow::_build_ui() {
  LayoutHooks hooks;
  hooks.cue_changed = [this](const std::string& id) { _on_cue_changed(id); };
  hooks.playhead_changed = [this] { _update_next_label(); };
  hooks.lire_depuis = [this](const std::string& id, double t) { _on_lire_depuis(id, t); };
  hooks.test_cue = [this](const std::string& id) { op_bus_->transport("go_cue", id); };
  hooks.stop_test = [this](const std::string& id) { op_bus_->transport("stop_cue", id); };
  hooks.active_media_stop = [this](const std::string& id) { _active_media_stop(id); };
  hooks.active_media_pause = [this](const std::string& id) { _active_media_pause(id); };
  const Settings& s = services_.settings;
  layout_ = new MainWindowLayout(this, cuelist_, project_, s.timeline_visible, s.timeline_cumulative,
                                 services_.panels, std::move(hooks));
  layout_->_cuelist_widget->op_bus = op_bus_.get();
}

void MainWindow::_build_titlebar() {
  TitleBarHandlers h;
  h.close = [this] { close(); };
  h.minimize = [this] { showMinimized(); };
  h.toggle_maximize = [this] { toggle_maximize(); };
  h.file["new_project"] = [this] { _new_project(); };
  h.file["open_project"] = [this] { _open_project(); };
  h.file["save_project"] = [this] { _save_project(); };
  h.file["save_project_as"] = [this] { _save_project_as(); };
  h.file["make_bundle"] = [this] { _make_bundle(); };
  h.file["import_srt"] = [this] { _import_srt(); };
  h.file["quit"] = [this] { close(); };
  title_bar_ = new MainTitleBar(this, std::move(h), services_.assets);
  setMenuWidget(title_bar_);
  title_bar_->mirror_title(windowTitle());
}

void MainWindow::_build_toolbar() {
  ToolbarHandlers h;
  h.go = [this] { _go(); };
  h.stop_all = [this] { _stop_all(); };
  h.pause_selected = [this] { _pause_selected(); };
  h.toggle_pause_all = [this] { _toggle_pause_all(); };
  h.prev_cue = [this] { _prev_cue(); };
  h.next_cue = [this] { _next_cue(); };
  h.set_head = [this] { _set_head(); };
  if (layout_->_inspector) h.toggle_inspector = [this] { _toggle_inspector(); };
  if (services_.panels.settings_dialog) h.open_settings = [this] { services_.panels.settings_dialog(this, ""); };
  if (layout_->_timeline) h.toggle_timeline = [this] { _toggle_timeline(); };
  h.add_cue = [this](CueType kind) { _add_cue(kind); };
  h.drag_lock_toggled = [this](bool on) { _on_drag_lock_toggled(on); };
  const Settings& s = services_.settings;
  toolbars_ = new MainToolbars(this, std::move(h), s.timeline_visible, s.cuelist_drag_locked, s.theme);
}

// ---- title ----------------------------------------------------------------------

void MainWindow::setWindowTitle(const QString& title) {
  QMainWindow::setWindowTitle(title);
  if (title_bar_) title_bar_->mirror_title(title);
}

// ---- display refresh ------------------------------------------------------------

void MainWindow::_refresh_ui() {
  if (!layout_ || !toolbars_) return;  // a report that came during construction
  layout_->_cuelist_widget->refresh();
  _update_next_label();
  _refresh_timeline();
  _update_pause_btn();
}

void MainWindow::_update_next_label() {
  QString text;
  if (CuePtr cue = cuelist_->get_playhead_cue()) {
    const std::string name = cue->name.empty() ? std::string(to_value(cue->cue_type)) : cue->name;
    text = i18n::tr("  Next:") + QStringLiteral(" [") + qs(CueList::display_number(*cue)) + QStringLiteral("]  ") +
           qs(name);
  } else {
    text = i18n::tr("  Next: -- (fin)");
  }
  layout_->_next_bar->setText(text);
}

void MainWindow::_refresh_timeline() {
  if (layout_->_timeline && services_.settings.timeline_visible) layout_->_timeline->refresh();
}

void MainWindow::_update_pause_btn() {
  bool selected_paused = false;
  if (const auto id = layout_->_cuelist_widget->selected_cue_id(); id && !id->isEmpty()) {
    if (CuePtr cue = cuelist_->get_by_id(id->toStdString())) selected_paused = cue->status.load() == CueStatus::PAUSED;
  }
  const bool some_paused = std::any_of(cuelist_->cues.begin(), cuelist_->cues.end(),
                                       [](const CuePtr& c) { return c->status.load() == CueStatus::PAUSED; });
  toolbars_->update_pause_buttons(selected_paused, some_paused);
}

void MainWindow::_on_cue_changed(const std::string& cue_id) {
  if (!cue_id.empty()) {
    if (CuePtr cue = cuelist_->get_by_id(cue_id)) op_bus_->update_cue(*cue);
  }
  layout_->_cuelist_widget->refresh();
  _update_next_label();
  _refresh_timeline();
  if (!cue_id.empty() && layout_->_inspector) layout_->_inspector->refresh_timing(cue_id);
}

// ---- transport ------------------------------------------------------------------

void MainWindow::_go() {
  op_bus_->transport("go");
  _refresh_ui();
}

void MainWindow::_stop_all() { op_bus_->transport("stop_all"); }

void MainWindow::_toggle_pause_all() { op_bus_->transport("toggle_pause_all"); }

void MainWindow::_pause_selected() {
  const auto id = layout_->_cuelist_widget->selected_cue_id();
  if (!id || id->isEmpty()) return;
  CuePtr cue = cuelist_->get_by_id(id->toStdString());
  if (!cue) return;
  const CueStatus status = cue->status.load();
  if (status == CueStatus::PLAYING || status == CueStatus::LOADING) {
    op_bus_->transport("pause_cue", cue->id);
  } else if (status == CueStatus::PAUSED) {
    op_bus_->transport("resume_cue", cue->id);
  } else if (cue->_post_wait_active.load()) {
    op_bus_->transport("pause_cue", cue->id);  // holds the post-wait countdown
  }
}

void MainWindow::_prev_cue() {
  op_bus_->set_playhead(std::max(0, cuelist_->playhead_index() - 1));
  _refresh_ui();
}

void MainWindow::_next_cue() {
  if (cuelist_->cues.empty()) return;
  op_bus_->set_playhead(std::min(cuelist_->playhead_index() + 1, static_cast<int>(cuelist_->cues.size()) - 1));
  _refresh_ui();
}

void MainWindow::_set_head() {
  // The current row's cue, when it stands at the top level (a row index is not a
  // list index once groups are open).
  CueListWidget* table = layout_->_cuelist_widget;
  const int row = table->currentRow();
  const auto& rows = table->virtual_rows();
  if (row < 0 || row >= static_cast<int>(rows.size()) || rows[row].depth != 0) return;
  _set_head_on_cue(rows[row].cue->id);
}

void MainWindow::_set_head_on_cue(const std::string& cue_id) {
  const auto& cues = cuelist_->cues;
  const auto it = std::find_if(cues.begin(), cues.end(), [&](const CuePtr& c) { return c->id == cue_id; });
  if (it == cues.end()) return;
  op_bus_->set_playhead(static_cast<int>(it - cues.begin()));
  _refresh_ui();
}

void MainWindow::_add_cue(CueType cue_type) {
  CuePtr cue = create_cue(cue_type);
  CueListWidget* table = layout_->_cuelist_widget;
  const int row = table->currentRow();
  const auto& rows = table->virtual_rows();
  // After the current row: inside its group for a child, never at the front.
  const InsertPosition place = insertion_position(
      *cuelist_, row >= 0 && row < static_cast<int>(rows.size()) ? std::string_view(rows[row].cue->id) : "");
  if (!place.group_id.empty()) table->_expanded_groups.insert(place.group_id);
  table->push_undo();
  if (!op_bus_->add_cue(cue, place.index, place.group_id)) return;
  table->refresh();
  _refresh_ui();
  _on_cue_changed(cue->id);
  project_commands_->undo().commit();  // the step ends with the addition
}

void MainWindow::_active_media_stop(const std::string& cue_id) { op_bus_->transport("stop_cue", cue_id); }

void MainWindow::_active_media_pause(const std::string& cue_id) {
  // The panel lists what plays in every list: the shown one first, then the others.
  CuePtr cue = cuelist_->get_by_id(cue_id);
  for (auto it = project_.cuelists.begin(); !cue && it != project_.cuelists.end(); ++it) {
    cue = it->second->get_by_id(cue_id);
  }
  const bool paused = cue && cue->status.load() == CueStatus::PAUSED;
  op_bus_->transport(paused ? "resume_cue" : "pause_cue", cue_id);
}

void MainWindow::_on_lire_depuis(const std::string& cue_id, double t) {
  if (!engine_->lire_depuis(cue_id, t)) return;
  // Time zero reads "0.0s": the duration text leaves zero empty, which reads as a fault here.
  const QString when = t > 0.0 ? fmt_time(t) : QStringLiteral("0.0s");
  statusBar()->showMessage(i18n::tr("Lecture depuis {t}").replace(QStringLiteral("{t}"), when), 5000);
}

// ---- actions and shortcuts ----------------------------------------------------------

ActionMap MainWindow::_actions_raccourcis() const { return shortcut_binding_->_actions_raccourcis(); }
void MainWindow::_apply_shortcuts() { shortcut_binding_->_apply_shortcuts(); }
void MainWindow::_start_midi_inputs() { midi_input_->_start_midi_inputs(); }
void MainWindow::_poll_midi_shortcuts() { midi_input_->_poll_midi_shortcuts(); }
void MainWindow::_dispatch_midi_action(const std::string& action) { midi_input_->_dispatch_midi_action(action); }

void MainWindow::_on_settings_applied() {
  _apply_shortcuts();
  _start_osc_server_if_needed();
  _start_midi_inputs();
  _start_mcp_server_if_needed();
  _apply_theme();
}

void MainWindow::_test_selected() {
  if (const auto id = layout_->_cuelist_widget->selected_cue_id(); id && !id->isEmpty()) {
    op_bus_->transport("go_cue", id->toStdString());
  }
}

void MainWindow::_stop_test_selected() {
  if (const auto id = layout_->_cuelist_widget->selected_cue_id(); id && !id->isEmpty()) {
    op_bus_->transport("stop_cue", id->toStdString());
  }
}

void MainWindow::_pause_selected_if_running() {
  const auto id = layout_->_cuelist_widget->selected_cue_id();
  CuePtr cue = id && !id->isEmpty() ? cuelist_->get_by_id(id->toStdString()) : nullptr;
  if (!cue) return;
  const CueStatus status = cue->status.load();
  if (status == CueStatus::PLAYING || status == CueStatus::LOADING || cue->_post_wait_active.load()) {
    op_bus_->transport("pause_cue", cue->id);
  }
}

void MainWindow::_resume_selected_if_paused() {
  const auto id = layout_->_cuelist_widget->selected_cue_id();
  CuePtr cue = id && !id->isEmpty() ? cuelist_->get_by_id(id->toStdString()) : nullptr;
  if (cue && cue->status.load() == CueStatus::PAUSED) op_bus_->transport("resume_cue", cue->id);
}

// ---- panels ---------------------------------------------------------------------

void MainWindow::_toggle_inspector() {
  if (!layout_->_inspector) return;
  QWidget* w = layout_->_splitter->widget(2);
  w->setVisible(!w->isVisible());
}

void MainWindow::_toggle_timeline() { _set_timeline_visible(!services_.settings.timeline_visible); }

void MainWindow::_set_timeline_visible(bool show) {
  if (!layout_->_timeline) return;
  const QList<int> avant = layout_->_left_splitter->sizes();
  layout_->_timeline->widget()->setVisible(show);
  MainToolbars::set_switch(toolbars_->_timeline_btn, show, &_timeline_btn_style);
  services_.settings.timeline_visible = show;
  (void)services_.settings.save();  // a failure is logged by the settings
  if (show) {
    if (auto sizes = sizes_showing_timeline(avant, _TIMELINE_H, _CUELIST_MIN_H)) layout_->_left_splitter->setSizes(*sizes);
    layout_->_timeline->refresh();
    _probe_media_durations();
  } else if (auto sizes = sizes_hiding_timeline(avant)) {
    layout_->_left_splitter->setSizes(*sizes);
  }
}

void MainWindow::_on_drag_lock_toggled(bool checked) {
  services_.settings.cuelist_drag_locked = checked;
  (void)services_.settings.save();
  if (layout_->_timeline) layout_->_timeline->refresh();
}

void MainWindow::_apply_theme() {
  const std::string theme = services_.settings.theme;
  if (theme != current_theme()) {
    set_theme(theme);
    qApp->setStyleSheet(get_stylesheet(theme));
  }
  toolbars_->_refresh_cue_btn_styles(theme);
  layout_->_cuelist_widget->refresh();
  if (layout_->_timeline) layout_->_timeline->refresh_theme();
}

// ---- servers --------------------------------------------------------------------

void MainWindow::_start_osc_server_if_needed(bool at_launch) {
  const Settings& s = services_.settings;
  const bool should_run = s.osc_server_enabled && (!at_launch || s.osc_server_autostart);
  if (should_run) {
    osc_server_->start(s.osc_server_interface, s.osc_server_port, s.osc_tcp_enabled);
  } else {
    osc_server_->stop();
  }
}

void MainWindow::_start_mcp_server_if_needed(bool at_launch) {
  if (!mcp_server_) return;
  const Settings& s = services_.settings;
  const bool should_run = s.mcp_server_enabled && (!at_launch || s.mcp_server_autostart);
  if (should_run) {
    mcp_server_->start(*op_bus_, s.mcp_server_interface, s.mcp_server_port, s.mcp_server_token);
  } else {
    mcp_server_->stop();
  }
}

// ---- media lengths --------------------------------------------------------------

CueVector MainWindow::_cues_de_toutes_les_listes() const {
  CueVector all;
  const CueListPtr main = main_list(project_);
  for (const auto& [id, list] : project_.cuelists) {
    if (list != main) all.insert(all.end(), list->cues.begin(), list->cues.end());
  }
  if (main) all.insert(all.end(), main->cues.begin(), main->cues.end());
  return all;
}

void MainWindow::_probe_media_durations() {
  QPointer<MainWindow> self(this);
  try {
    // on_done runs on the probing thread: it only posts the refresh, dropped with the window.
    prober_->probe_cues_async(_cues_de_toutes_les_listes(), [self](int changed) {
      if (changed == 0) return;
      QMetaObject::invokeMethod(qApp, [self] {
        if (self) self->_refresh_after_probe();
      }, Qt::QueuedConnection);
    });
  } catch (...) {
    // Lengths stay unknown until played; nothing else depends on them.
  }
}

void MainWindow::_refresh_after_probe() {
  if (layout_->_timeline) layout_->_timeline->refresh();
  layout_->_cuelist_widget->refresh();
}

// ---- show file ------------------------------------------------------------------
// Project commands: new, open, save, autosave, undo, list switching, bundle, subtitles.

void MainWindow::_load_project(const QString& path) { project_commands_->load_project(path); }
void MainWindow::_new_project() { project_commands_->new_project(); }
void MainWindow::_open_project() { project_commands_->open_project(); }
bool MainWindow::_save_project() { return project_commands_->save_project(); }
bool MainWindow::_save_project_as() { return project_commands_->save_project_as(); }
bool MainWindow::_enregistrer_projet(const QString& path, bool interactif) {
  return project_commands_->enregistrer_projet(path, interactif);
}
void MainWindow::_add_to_recent(const QString& path) { project_commands_->add_to_recent(path); }
void MainWindow::_preload_all_audio() { project_commands_->preload_all_audio(); }
void MainWindow::_resolve_relative_paths(const QString& project_path) {
  project_commands_->resolve_relative_paths(project_path);
}
bool MainWindow::_cowork_client_blocked(const QString& action) { return project_commands_->cowork_client_blocked(action); }
void MainWindow::_undo_before_mutation() { project_commands_->undo().before_mutation(); }
void MainWindow::_undo_on_change(const std::string&) { project_commands_->undo().on_change(); }
void MainWindow::_undo() { project_commands_->undo().undo(); }
void MainWindow::_redo() { project_commands_->undo().redo(); }
void MainWindow::_switch_active_cuelist(const std::string& cuelist_id) {
  project_commands_->switch_active_cuelist(cuelist_id);
}
void MainWindow::_on_cuelist_library_changed() { project_commands_->on_cuelist_library_changed(); }
void MainWindow::_make_bundle() { project_commands_->make_bundle(); }
void MainWindow::_import_srt() { project_commands_->import_srt(); }
bool MainWindow::has_unsaved_changes() const { return project_commands_->has_unsaved_changes(); }
void MainWindow::mark_saved() { project_commands_->mark_saved(); }
bool MainWindow::confirm_close() { return _shutdown_done || project_commands_->confirm_discard(); }

// ---- closing --------------------------------------------------------------------

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!confirm_close()) {
    event->ignore();
    return;
  }
  _shutdown_cleanup();
  event->accept();
}

void MainWindow::showEvent(QShowEvent* event) {
  FramelessMainWindow::showEvent(event);
  setup_frameless_post_show();
}

void MainWindow::release(const char* what, const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& e) {
    spdlog::error("[MainWindow] fermeture : {} en échec : {}", what, e.what());
  } catch (...) {
    spdlog::error("[MainWindow] fermeture : {} en échec", what);
  }
}

void MainWindow::_shutdown_cleanup() {
  if (_shutdown_done) return;
  _shutdown_done = true;
  // Each release stands alone: one that fails never keeps the next from running
  // (ports would stay bound otherwise).
  if (services_.stop_cowork) release("session de coworking", services_.stop_cowork);
  release("moteur de lecture", [this] { engine_->shutdown(); });
  release("serveur OSC", [this] { osc_server_->stop(); });
  if (mcp_server_) release("serveur MCP", [this] { mcp_server_->stop(); });
  if (_mixer_console) release("console de sortie", [this] { _mixer_console->widget()->close(); _mixer_console.reset(); });
  if (_preview_monitor) release("moniteur", [this] { _preview_monitor->widget()->close(); _preview_monitor.reset(); });
  release("entrées MIDI", [this] {
    midi_input_->stop();
    if (services_.close_midi_inputs) {
      services_.close_midi_inputs();
    } else {
      HUB().fermer();
    }
  });
  release("sondage des durées", [this] { prober_->stop(); });
}

}  // namespace tvx::ui
