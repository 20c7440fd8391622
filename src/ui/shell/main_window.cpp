/*
 * Ties one show session to the main window: it builds the panels, title bar and toolbars, sends
 * their commands to the session and redraws when the session reports a change. Edits mostly travel
 * one way, from control to session and back through the callbacks made in subscribe, so views are
 * seldom updated directly. Optional panels come from factories in services_.panels, and a missing
 * factory leaves its button or entry without a handler. Construction order matters because later
 * parts read earlier ones. Teardown runs through _shutdown_cleanup, which does its work once
 * however many paths reach it.
 */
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
#include <QPushButton>
#include <QToolBar>

#include <algorithm>
#include <map>

#include <spdlog/spdlog.h>

#include "audio/console/console.h"
#include "core/models/cue_media.h"
#include "core/models/cue_control.h"
#include "core/settings.h"
#include "i18n/i18n.h"
#include "midi/midi_input_hub.h"
#include "osc/osc_server.h"
#include "shortcuts/action_table.h"
#include "ui/toolkit/accessible_names.h"
#include "ui/cue_table/cue_edit_ops.h"
#include "ui/cue_table/cue_list_widget.h"
#include "ui/toolkit/fmt_time.h"
#include "ui/shell/key_guard.h"
#include "ui/shell/main_title_bar.h"
#include "ui/shell/main_toolbars.h"
#include "ui/shell/main_window_layout.h"
#include "ui/shell/midi_shortcuts.h"
#include "ui/shell/output_alerts.h"
#include "ui/toolkit/output_window.h"
#include "ui/toolkit/palette.h"
#include "ui/shell/after_first_paint.h"
#include "ui/shell/bundle_command.h"
#include "ui/shell/diagnostic_command.h"
#include "ui/shell/help_commands.h"
#include "ui/shell/window_prompts.h"
#include "ui/toolkit/prompts.h"
#include "ui/shell/server_indicators.h"
#include "ui/shell/side_windows.h"
#include "ui/toolkit/stylesheet.h"
#include "session/engine_state_handover.h"
#include "session/undo_history.h"
#include "session/show_file.h"
#include "session/show_edits.h"
#include "session/show_commands.h"
#include "session/assistant_server_interface.h"

namespace tvx::ui {

// The session and the services' prompts are used up to the destructor, so both must outlive the
// window. Parts are created in dependency order and the first full refresh comes near the end,
// once the session's callbacks are in place.
MainWindow::MainWindow(ShowSession& session, MainWindowServices services)
    : FramelessMainWindow(nullptr), session_(&session), services_(std::move(services)) {
  setup_frameless();
  // Space is GO again after a dialog, even with no window manager to give the keyboard back.
  ui::keep_the_keyboard();
  // An accepted close deletes the window, so it must be created with new and no pointer to it may
  // be used after that.
  setAttribute(Qt::WA_DeleteOnClose);
  // title_bar_ is still null here, so only Qt's own title is set; _build_titlebar copies it to the
  // bar later.
  setWindowTitle(QStringLiteral("Torvaline"));
  resize(1280, 750);
  setMinimumSize(1100, 600);
  const std::filesystem::path icon = services_.assets / "icon.ico";
  // The error_code form of exists does not throw: an unreadable path just leaves the window
  // without an icon.
  std::error_code ec;
  if (std::filesystem::exists(icon, ec)) setWindowIcon(QIcon(QString::fromStdString(icon.string())));

  // The show's questions are asked over this window while it is open.
  services_.prompts.set_parent(this);
  bundle_ = std::make_unique<BundleCommand>(this, session_->file().bundle());
  // Needed before the title bar and the shortcuts, which both ask has_windows() to decide which
  // help entries get a handler.
  help_ = std::make_unique<HelpCommands>(*this, services_.prompts.prompts(), services_.panels.help,
                                         services_.support, services_.assets, services_.open_url);
  services_.prompts.ask_bundle_names = [this](const BundleNames& proposed) { return bundle_->ask_names(proposed); };

  // The key guard follows the focus before any control can take it.
  _garde_touches = new GardeTouches(this);

  midi_input_ = shortcuts::make_midi_shortcut_input(
      services_.midi_hub, no_midi_hub_, services_.settings, services_.midi_learn_active,
      [this](const std::string& id) -> std::function<void()> {
        // The map is built at each call, so an action follows the current bindings. It reads
        // shortcut_binding_, created further down, which must therefore exist before the first
        // action is dispatched. The function found is returned by value because the map dies here;
        // an unknown id gives an empty function.
        ActionMap map = _actions_raccourcis();
        const auto it = map.find(id);
        return it == map.end() ? nullptr : it->second;
      },
      this);
  // Before any console window and the first cue: a stored level is heard from the start.
  appliquer_gains_enregistres(services_.settings);
  _start_midi_inputs();

  // The order counts: the toolbar looks at the layout to see whether an inspector and a timeline
  // exist, and the collaboration part reaches the layout, title bar and toolbars through
  // CoworkWindow.
  _build_ui();
  _build_titlebar();
  _build_toolbar();
  build_cowork();

  Settings& s = services_.settings;
  set_theme(s.theme);
  qApp->setStyleSheet(get_stylesheet(s.theme));
  // Covers a quit that never sends this window a close event. After an ordinary close the call
  // finds the work done and returns.
  connect(qApp, &QCoreApplication::aboutToQuit, this, &MainWindow::_shutdown_cleanup);
  accessibility::installer();
  statusBar()->showMessage(i18n::tr("Prêt"));
  // Before the server indicators, so that it sits left of them. Opening a show
  // replaces the engine: it is read at each tick.
  output_alerts_ = new OutputAlertBar(
      statusBar(),
      [this] {
        // The engine or its audio may be absent, and then there are simply no alerts to show.
        PlaybackEngine* engine = session_->engine();
        return engine && engine->audio() ? engine->audio()->output_alerts() : std::vector<OutputAlert>{};
      },
      this);
  indicators_ = new ServerIndicators(
      statusBar(),
      [this] {
        return ServerState{session_->osc_server().is_running(), services_.settings.osc_server_interface,
                           services_.settings.osc_server_port};
      },
      [this] {
        // The assistant server may not exist; that reads as stopped, with the configured interface
        // and port still given.
        AssistantServerInterface* mcp = session_->assistant_server();
        return ServerState{mcp && mcp->is_running(), services_.settings.mcp_server_interface,
                           services_.settings.mcp_server_port};
      },
      [this](const std::string& jump_to) { _open_settings(jump_to); },
      this);

  shortcut_binding_ = new ShortcutBinding(*this, *session_, services_.settings);
  ShortcutBinding::Hooks& keys = shortcut_binding_->hooks;
  // A hook is set only when its panel exists, on the same conditions as the toolbar handlers, so a
  // shortcut and its button are available together.
  if (services_.panels.mixer_console) keys.toggle_console = [this] { _toggle_mixer_console(); };
  if (services_.panels.preview_monitor) keys.toggle_preview = [this] { _toggle_preview(); };
  if (services_.panels.settings_dialog) keys.settings = [this] { _open_settings(); };
  if (layout_->_inspector) keys.toggle_inspector = [this] { _toggle_inspector(); };
  if (layout_->_timeline) keys.toggle_timeline = [this] { _toggle_timeline(); };
  // The lambdas below copy this pointer, so the table must live as long as the bindings.
  CueListWidget* table = layout_->_cuelist_widget;
  keys.duplicate = [table] { table->_duplicate_selected(); };
  keys.group = [table] { table->_group_selected(); };
  keys.select_all = [table] { table->selectAll(); };
  keys.lock_drag = [this] {
    QPushButton* lock = toolbars_->_lock_btn;
    // setChecked emits toggled, which leads to _on_drag_lock_toggled just as a press does.
    lock->setChecked(!lock->isChecked());  // the button's own handler stores and saves
  };
  keys.add_cue = [this](CueType kind) { _add_cue(kind); };
  if (help_->has_windows()) keys.help = [this] { _show_shortcuts_help(); };
  keys.logs = [this] { _show_logs(); };
  keys.menu_actions = [this] { return title_bar_->_menu_actions; };
  // Comes after the hooks are filled, since the actions are drawn from them, and after the toolbar
  // is built, since the inspector's tip is rewritten too.
  _apply_shortcuts();

  // Before the servers start, so that anything the session reports while starting them already
  // reaches the status bar.
  subscribe();
  session_->start_osc_server_if_needed(true);
  session_->start_mcp_server_if_needed(true);
  _refresh_ui();
  // Last: a session the environment asks for starts with the window whole.
  if (cowork_) cowork_->start_from_environment();
}

MainWindow::~MainWindow() {
  // The open preferences listen to this window: they close first, as a Cancel would.
  if (_settings_window) {
    // Closing may already destroy the dialog; the guarded pointer is then null and the delete does
    // nothing.
    _settings_window->close();
    delete _settings_window.data();
  }
  // The end of an opening reaches this window whole, or the session alone.
  session_->file().set_opening_deferral(nullptr);
  // The deferral is cleared first: left in place, it could queue work on a table that is about to
  // go.
  session_->file().finish_opening();
  // For a window destroyed without being closed; otherwise this returns at once.
  _shutdown_cleanup();
  // The session's questions and dialogs go while the window is whole.
  cowork_.reset();
  // After cowork_, which was built with a reference to this object.
  cowork_window_.reset();
  // The show outlives the window: it no longer asks over it.
  services_.prompts.ask_bundle_names = nullptr;
  services_.prompts.set_parent(nullptr);
}

// The callbacks hold this window, so the handles kept in session_hooks_ must not outlive it. Light
// reports get light redraws: engine states and playhead moves have their own methods, and only a
// switched list asks for the full refresh.
void MainWindow::subscribe() {
  ShowSession& s = *session_;
  // A large show's table paints before the library, the probes and the recent list.
  opening_tail_ = new AfterFirstPaint(this);
  s.file().set_opening_deferral([this] {
    // Waits on the viewport and not on the table itself, because that is the widget an item view
    // paints its rows on.
    opening_tail_->run_after_paint(layout_->_cuelist_widget->viewport(), [this] { session_->file().finish_opening(); });
  });
  session_hooks_.push_back(s.on_engine_state([this] { _show_engine_state(); }));
  session_hooks_.push_back(s.commands().on_playhead_moved([this] { _show_playhead(); }));
  session_hooks_.push_back(s.on_show_replaced([this](const QString& path) { on_show_replaced(path); }));
  session_hooks_.push_back(s.on_cuelist_changed([this](const CueListPtr&, ShownListChange change) {
    // A list from the bus is shown at the next refresh, like any other edit of it.
    if (change == ShownListChange::Switched) _refresh_ui();
  }));
  session_hooks_.push_back(s.on_file_changed([this](const QString& path) { setWindowTitle(ShowFile::title_for(path)); }));
  session_hooks_.push_back(s.on_media_lengths([this] { _refresh_after_probe(); }));
  session_hooks_.push_back(
      s.on_status([this](const QString& text, int timeout_ms) { statusBar()->showMessage(text, timeout_ms); }));
  // The toolbars' buttons follow what a collaboration level lets this window do; the
  // panels follow it themselves.
  session_hooks_.push_back(s.role().on_changed([this] { follow_role(); }));
  // The subscription reports only later changes, so the present level is applied once by hand.
  follow_role();
}

void MainWindow::follow_role() {
  if (!toolbars_) return;
  const CollaborationRole& role = session_->role();
  // follow_level uses the function before returning and keeps no copy, so capturing the role by
  // reference is enough.
  toolbars_->follow_level([&role](std::string_view op_type) { return role.unavailable(op_type); });
}

void MainWindow::on_show_replaced(const QString& path) {
  // The table has shown the new show's list since the list's own notice, just before:
  // rebuilding its rows again would only delay the first paint of a large show.
  _update_next_label();
  _refresh_timeline();
  _update_pause_btn();
  // A show with no file behind it has an empty path and sends no signal.
  if (!path.isEmpty()) emit project_loaded(path);
}

// Gives the layout its callbacks. Commands go to the session, so a panel needs no knowledge of the
// engine, and the result comes back through the callbacks set in subscribe.
void MainWindow::_build_ui() {
  LayoutHooks hooks;
  hooks.playhead_changed = [this] { _update_next_label(); };
  hooks.lire_depuis = [this](const std::string& id, double t) { _on_lire_depuis(id, t); };
  hooks.playhead_requested = [this](const std::string& id) { session_->commands().set_head_on_cue(id); };
  hooks.test_cue = [this](const std::string& id) { session_->commands().go_cue(id); };
  hooks.stop_test = [this](const std::string& id) { session_->commands().stop_cue(id); };
  // Connected once for the window's life; outside a client session it does nothing.
  hooks.cue_selected = [this](const std::string& id) {
    // cowork_ is tested at each call because it is built after the layout and may stay null.
    if (cowork_) cowork_->cue_selected(id);
  };
  hooks.cuelist_activated = [this](const std::string& id) { session_->switch_active_cuelist(id); };
  hooks.active_media_stop = [this](const std::string& id) { session_->commands().stop_cue(id); };
  hooks.active_media_pause = [this](const std::string& id) { session_->commands().toggle_pause_cue(id); };
  const Settings& s = services_.settings;
  layout_ = new MainWindowLayout(this, *session_, s.timeline_visible, s.timeline_cumulative, services_.panels,
                                 std::move(hooks));
  // The panels send their edits to the open show, which tells every view.
  if (TimelinePanelInterface* timeline = layout_->_timeline.get()) {
    timeline->set_lecture_depuis_permise([this] { return _lecture_depuis_permise(); });
    // A refusal means no edit, so the answer is the negation; both permissions are asked for at
    // the moment of use, which lets them follow the collaboration state.
    timeline->set_edit_allowed([this] { return !session_->edits().refusal(); });
  }
}

void MainWindow::_build_titlebar() {
  TitleBarHandlers h;
  // Goes through close() and so through closeEvent, with its question about unsaved work; the
  // "quit" entry does the same.
  h.close = [this] { close(); };
  h.minimize = [this] { showMinimized(); };
  h.toggle_maximize = [this] { toggle_maximize(); };
  h.file["new_project"] = [this] { session_->file().new_project(); };
  h.file["open_project"] = [this] { session_->file().open_project(); };
  h.file["save_project"] = [this] { session_->file().save_project(); };
  h.file["save_project_as"] = [this] { session_->file().save_project_as(); };
  h.file["make_bundle"] = [this] { session_->file().make_bundle(); };
  h.file["import_srt"] = [this] { _import_srt(); };
  h.file["import_conduite"] = [this] { _import_conduite(); };
  // Tests the factory and not cowork_, which is created only after the title bar. The entry is
  // therefore available from the start, and the object itself is looked up at the click.
  if (services_.panels.cowork) {
    h.file["cowork_session"] = [this] {
      if (cowork_) cowork_->show_session_dialog();
    };
  }
  h.file["quit"] = [this] { close(); };
  if (help_->has_windows()) {
    h.shortcuts_help = [this] { _show_shortcuts_help(); };
    h.osc_help = [this] { _show_osc_help(); };
    h.help = [this] { _show_help_dialog(); };
    h.about = [this] { _show_about(); };
  }
  h.logs = [this] { _show_logs(); };
  title_bar_ = new MainTitleBar(this, std::move(h), services_.assets);
  // Takes the place of the menu bar, which puts it above both toolbars.
  setMenuWidget(title_bar_);
  // Picks up the title set before the bar existed.
  title_bar_->mirror_title(windowTitle());
}

void MainWindow::_build_toolbar() {
  ToolbarHandlers h;
  ShowSession& show = *session_;
  // Captures the session itself rather than this window. The reference stays valid because the
  // session outlives the window and its toolbars.
  h.go = [&show] { show.commands().go(); };
  h.stop_all = [&show] { show.commands().stop_all(); };
  h.pause_selected = [&show] { show.commands().pause_selected(); };
  h.toggle_pause_all = [&show] { show.commands().toggle_pause_all(); };
  h.prev_cue = [&show] { show.commands().prev_cue(); };
  h.next_cue = [&show] { show.commands().next_cue(); };
  h.set_head = [&show] { show.commands().set_head(); };
  // Without the panel the handler stays empty and MainToolbars greys the button in its place.
  if (layout_->_inspector) h.toggle_inspector = [this] { _toggle_inspector(); };
  if (services_.panels.settings_dialog) h.open_settings = [this] { _open_settings(); };
  if (layout_->_timeline) h.toggle_timeline = [this] { _toggle_timeline(); };
  if (services_.panels.mixer_console) h.toggle_console = [this] { _toggle_mixer_console(); };
  if (services_.panels.preview_monitor) h.toggle_preview = [this] { _toggle_preview(); };
  h.add_cue = [this](CueType kind) { _add_cue(kind); };
  h.drag_lock_toggled = [this](bool on) { _on_drag_lock_toggled(on); };
  const Settings& s = services_.settings;
  toolbars_ = new MainToolbars(this, std::move(h), s.timeline_visible, s.cuelist_drag_locked, s.theme);
}

// ---- collaboration ----------------------------------------------------------------

namespace {

// Red and struck out: the local preferences do not apply on a client.
constexpr const char* CLIENT_PREFS_STYLE = " color: #e5484d; text-decoration: line-through;";

// The narrow view of the window handed to the collaboration object. It holds a plain reference,
// which is valid because the window owns it through cowork_window_. Its methods dereference the
// title bar, toolbars and layout, so it must be created after them.
class CoworkWindow final : public CoworkWindowInterface {
 public:
  explicit CoworkWindow(MainWindow& window) : window_(window) {}

  QWidget* widget() override { return &window_; }

  // Applied when the window becomes a client and undone with false; either call can be repeated
  // with no further effect.
  void set_client_restrictions(bool active) override {
    MainTitleBar& bar = window_.title_bar();
    for (QAction* action : {bar._act_save, bar._act_saveas, bar._act_bundle}) {
      if (action) action->setEnabled(!active);
    }
    MainToolbars& toolbars = window_.toolbars();
    if (QPushButton* prefs = toolbars._prefs_btn) {
      prefs->setEnabled(!active);
      if (active) {
        // Built from the stored normal sheet and not from the current one, so two calls with true
        // do not add the client look twice.
        prefs->setStyleSheet(toolbars._prefs_btn_style_normal + QLatin1String(CLIENT_PREFS_STYLE));
        prefs->setToolTip(i18n::tr("Indisponible en mode client : les préférences locales ne s'appliquent pas ici, "
                                   "utilisez \"Routing distant\" pour régler l'hôte."));
      } else {
        prefs->setStyleSheet(toolbars._prefs_btn_style_normal);
        // The button is built without a tooltip, so an empty one puts it back as it was.
        prefs->setToolTip(QString());
      }
    }
  }

  void set_session_title(const QString& title) override {
    // An empty title means the session's name is over, and the title for the open file's path
    // comes back. The call goes through the window's own setWindowTitle, so the bar follows.
    window_.setWindowTitle(title.isEmpty() ? ShowFile::title_for(window_.session().file().path())
                                           : title);
  }

  QAbstractButton* add_transport_button(const QString& text, const QString& tooltip,
                                        std::function<void()> clicked) override {
    // The caller gets null when there is no toolbar and has to test for it.
    QToolBar* toolbar = window_.toolbars()._transport_toolbar;
    if (!toolbar) return nullptr;
    auto* button = new QPushButton(text, toolbar);
    button->setFixedHeight(KIND_BUTTON_HEIGHT);
    button->setToolTip(tooltip);
    button->setFocusPolicy(Qt::NoFocus);  // Space stays GO
    QObject::connect(button, &QPushButton::clicked, button, [clicked = std::move(clicked)] { clicked(); });
    // A toolbar wraps an added widget in an action, and only that action can take it out again, so
    // it is kept for remove_transport_button.
    actions_[button] = toolbar->addWidget(button);
    return button;
  }

  void remove_transport_button(QAbstractButton* button) override {
    const auto it = actions_.find(button);
    // A button that was not added here, or was already removed, is left alone.
    if (it == actions_.end()) return;
    if (QToolBar* toolbar = window_.toolbars()._transport_toolbar) toolbar->removeAction(it->second);
    actions_.erase(it);
    // Deletion waits for the event loop, so a button can be removed from within its own click.
    button->deleteLater();
  }

  // Lent, not owned: null when the window was built without an inspector.
  InspectorPanelInterface* inspector() override { return window_.layout()._inspector.get(); }
  SideWindowInterface* mixer_console() override { return window_.mixer_console(); }
  void refresh_views() override { window_._refresh_ui(); }
  void refresh_status_cells() override { window_.layout()._cuelist_widget->_refresh_status(); }
  void update_pause_buttons() override { window_._update_pause_btn(); }
  void cowork_routing_applied(const Json& op) override { window_._note_external_routing(op); }

 private:
  MainWindow& window_;
  std::map<QAbstractButton*, QAction*> actions_;
};

}  // namespace

// The adapter is made first because the collaboration object receives a reference to it; the
// destructor releases them in the opposite order. Without a factory both stay null, which the rest
// of the window reads as no collaboration.
void MainWindow::build_cowork() {
  if (!services_.panels.cowork) return;
  cowork_window_ = std::make_unique<CoworkWindow>(*this);
  cowork_ = services_.panels.cowork(*session_, *cowork_window_);
}

// ---- title ----------------------------------------------------------------------

void MainWindow::setWindowTitle(const QString& title) {
  // Names the base class, as a plain call would come back here without end. Qt's function is not
  // virtual, so code that holds only a QWidget pointer changes the system title and leaves the bar
  // as it was.
  QMainWindow::setWindowTitle(title);
  // Null until _build_titlebar has run, and the constructor sets a title before that.
  if (title_bar_) title_bar_->mirror_title(title);
}

// ---- display refresh ------------------------------------------------------------

void MainWindow::_refresh_ui() {
  if (!layout_ || !toolbars_) return;  // a report that came during construction
  // The table goes first, because _update_pause_btn then reads the selected cue from it.
  layout_->_cuelist_widget->refresh();
  _update_next_label();
  _refresh_timeline();
  _update_pause_btn();
}

// The engine changes statuses, never a cue's content: the table's rows stay as built
// and take their live state, the rest as in _refresh_ui.
void MainWindow::_show_engine_state() {
  // Same guard as in _refresh_ui: reports are ignored until both the layout and the toolbars
  // exist.
  if (!layout_ || !toolbars_) return;
  layout_->_cuelist_widget->refresh_live();
  _update_next_label();
  _refresh_timeline();
  _update_pause_btn();
}

// A playhead move changes no row and no block: the marks move, the rest stays as built.
void MainWindow::_show_playhead() {
  if (!layout_ || !toolbars_) return;
  layout_->_cuelist_widget->_update_playhead_indicator();
  _update_next_label();
  // A hidden timeline is skipped; it is refreshed whole when it is shown again.
  if (layout_->_timeline && services_.settings.timeline_visible) layout_->_timeline->show_playhead();
  _update_pause_btn();
}

void MainWindow::_update_next_label() { layout_->update_next_bar(); }

void MainWindow::_refresh_timeline() {
  // Saves the work while the timeline is hidden. _set_timeline_visible makes up for it with a
  // refresh on showing.
  if (layout_->_timeline && services_.settings.timeline_visible) layout_->_timeline->refresh();
}

// Works out the two flags afresh from the shown list, so no pause state is stored here that could
// go stale.
void MainWindow::_update_pause_btn() {
  bool selected_paused = false;
  // Having no selection, an empty id, and an id no longer in the list all count as not paused.
  if (const auto id = layout_->_cuelist_widget->selected_cue_id(); id && !id->isEmpty()) {
    if (CuePtr cue = session_->cuelist()->get_by_id(id->toStdString())) {
      selected_paused = cue->status.load() == CueStatus::PAUSED;
    }
  }
  const CueVector& cues = session_->cuelist()->cues;
  // Looks at every cue of the active list, the selected one included; paused cues of other lists
  // do not count.
  const bool some_paused = std::any_of(cues.begin(), cues.end(),
                                       [](const CuePtr& c) { return c->status.load() == CueStatus::PAUSED; });
  toolbars_->update_pause_buttons(selected_paused, some_paused);
}

// ---- cues ---------------------------------------------------------------------

void MainWindow::_add_cue(CueType cue_type) {
  CuePtr cue = create_cue(cue_type);
  CueListWidget* table = layout_->_cuelist_widget;
  // With no current row this is -1, and insertion_position then gets an empty id.
  const int row = table->currentRow();
  // A reference to the table's own rows, so it is read before the edit below, which can cause them
  // to be rebuilt.
  const auto& rows = table->virtual_rows();
  // After the current row: inside its group for a child, never at the front.
  const InsertPosition place = insertion_position(
      *session_->cuelist(), row >= 0 && row < static_cast<int>(rows.size()) ? std::string_view(rows[row].cue->id) : "");
  // Opened before the edit, so that the rows built as a result include the new child and
  // select_added_cues can find it.
  if (!place.group_id.empty()) table->_expanded_groups.insert(place.group_id);
  // One record and one undo step; the views follow the session, the table selects it.
  if (session_->edits().add_cue(cue, place.index, place.group_id)) table->select_added_cues({cue->id});
}

// Without a collaboration object the window is never a client.
bool MainWindow::collaboration_client() const { return cowork_ && cowork_->is_client(); }

bool MainWindow::_lecture_depuis_permise() const { return !collaboration_client(); }

void MainWindow::_on_lire_depuis(const std::string& cue_id, double t) {
  // Asked again: the panel's hook is public, and a client never runs the show.
  if (!_lecture_depuis_permise()) return;
  // The engine answers false when it did not start, and then nothing is announced.
  if (!session_->engine()->lire_depuis(cue_id, t)) return;
  // Time zero reads "0.0s": the duration text leaves zero empty, which reads as a fault here.
  const QString when = t > 0.0 ? fmt_time(t) : QStringLiteral("0.0s");
  // The text is translated with its {t} mark still in it and filled in afterwards, so each
  // language can place the time where it needs it.
  statusBar()->showMessage(i18n::tr("Lecture depuis {t}").replace(QStringLiteral("{t}"), when), 5000);
}

// ---- actions and shortcuts ----------------------------------------------------------

ActionMap MainWindow::_actions_raccourcis() const { return shortcut_binding_->_actions_raccourcis(); }
// Runs at start and after each change of settings, so the tooltip set at construction is only
// provisional.
void MainWindow::_apply_shortcuts() {
  shortcut_binding_->_apply_shortcuts();
  // The tip names the inspector's keys as they are now.
  toolbars_->_inspector_btn->setToolTip(shortcuts::with_keys(i18n::tr("Afficher / Masquer l'inspector"),
                                                             "toggle_inspector", services_.settings.shortcuts));
}
void MainWindow::_start_midi_inputs() { midi_input_->_start_midi_inputs(); }
void MainWindow::_poll_midi_shortcuts() { midi_input_->_poll_midi_shortcuts(); }
void MainWindow::_dispatch_midi_action(const std::string& action) { midi_input_->_dispatch_midi_action(action); }

// The dialog gets functions instead of objects, so it sees live server states and never holds the
// window's parts itself. jump_to is passed on as given.
void MainWindow::_open_settings(const std::string& jump_to) {
  if (!services_.panels.settings_dialog) return;
  SettingsDialogLinks links;
  links.jump_to = jump_to;
  links.applied = [this] { _on_settings_applied(); };
  links.osc_server = [this] {
    // Looked up at each call, not when the dialog opens, so a restart of the server shows in the
    // open dialog.
    const OscServer& osc = session_->osc_server();
    return ServerStatus{osc.is_running(), osc.start_error()};
  };
  links.osc_transport = [this] {
    const OscServer& osc = session_->osc_server();
    // A port of 0 stands for no query port.
    return OscTransportStatus{osc.tcp_error(), osc.query_error(), osc.query_port().value_or(0)};
  };
  links.mcp_server = [this] {
    AssistantServerInterface* mcp = session_->assistant_server();
    // This server hands over no error text here, so the second field stays empty.
    return ServerStatus{mcp && mcp->is_running(), {}};
  };
  links.mcp_set_token = [this](const std::string& token) {
    // Only a running server is handed the token; with none running, nothing happens here.
    if (AssistantServerInterface* mcp = session_->assistant_server(); mcp && mcp->is_running()) mcp->set_token(token);
  };
  // Captures the session and not the window, then reads the engine at each call, since opening a
  // show replaces it.
  links.av_offset = [&session = session()](const std::string& input_id, int offset_ms) {
    if (PlaybackEngine* engine = session.engine()) engine->apply_av_offset_for_input(input_id, offset_ms);
  };
  links.external_routing = [this](std::function<void(const Json& op)> listener) {
    // Registers the listener that _note_external_routing will call.
    return external_routing_.add(std::move(listener));
  };
  // Kept so that the destructor can close a dialog still open when the window goes.
  _settings_window = services_.panels.settings_dialog(this, links);
}

// Carries a routing change made through collaboration to the open preferences: it arrives from
// CoworkWindow and leaves through the listeners added by external_routing.
void MainWindow::_note_external_routing(const Json& op) { external_routing_.notify(op); }

// The steps read services_.settings, so the dialog must have stored the new values before it calls
// this. They run on every apply, whichever settings changed.
void MainWindow::_on_settings_applied() {
  _apply_shortcuts();
  session_->start_osc_server_if_needed();
  _start_midi_inputs();
  session_->start_mcp_server_if_needed();
  _apply_theme();
}

// ---- panels ---------------------------------------------------------------------

void MainWindow::_toggle_inspector() {
  if (!layout_->_inspector) return;
  // Indices start at 0, so this is the third pane of the splitter; moving the panes in the layout
  // means changing this number.
  QWidget* w = layout_->_splitter->widget(2);
  w->setVisible(!w->isVisible());
}

// The stored setting is the state being flipped, not the widget's visibility.
void MainWindow::_toggle_timeline() { _set_timeline_visible(!services_.settings.timeline_visible); }

void MainWindow::_toggle_mixer_console() {
  if (!services_.panels.mixer_console) return;
  // A console that exists but is hidden does not count as open: it falls through and is shown
  // again instead of being rebuilt.
  if (_mixer_console && _mixer_console->widget()->isVisible()) {
    // Its close stores the gains and lets go of the engine; closed then drops it.
    _mixer_console->widget()->close();
    // The close may already have emptied the pointer through on_closed, and a reset of an empty
    // pointer does nothing. The button is switched off either way, while cowork_ hears of the
    // closing only from _on_console_closed.
    _mixer_console.reset();
    MainToolbars::set_switch(toolbars_->_console_btn, false, _console_btn_style);
    return;
  }
  if (!_mixer_console) {
    _mixer_console = services_.panels.mixer_console(*session_, this);
    // Set right after creation, so that closing the window by its own controls also switches the
    // button off.
    _mixer_console->on_closed = [this] { _on_console_closed(); };
  }
  QWidget* console = _mixer_console->widget();
  // Left to the window system it opens at the screen's corner, over GO and Stop All.
  if (!console->isVisible()) place_side_window(console, this);
  console->show();
  console->raise();
  console->activateWindow();
  MainToolbars::set_switch(toolbars_->_console_btn, true, _console_btn_style);
  if (cowork_) cowork_->console_window_changed(true);
}

// Reached from the console's own closing, whether the user or the toolbar started it.
void MainWindow::_on_console_closed() {
  _mixer_console.reset();
  if (toolbars_) MainToolbars::set_switch(toolbars_->_console_btn, false, _console_btn_style);
  if (cowork_) cowork_->console_window_changed(false);
}

void MainWindow::_toggle_preview() {
  if (!services_.panels.preview_monitor) return;
  // Same scheme as the mixer console, except that the collaboration object is not told.
  if (_preview_monitor && _preview_monitor->widget()->isVisible()) {
    // Its close lets go of the engines; closed then drops it.
    _preview_monitor->widget()->close();
    _preview_monitor.reset();
    MainToolbars::set_switch(toolbars_->_preview_btn, false, _preview_btn_style);
    return;
  }
  if (!_preview_monitor) {
    _preview_monitor = services_.panels.preview_monitor(*session_, this);
    _preview_monitor->on_closed = [this] { _on_preview_closed(); };
  }
  QWidget* monitor = _preview_monitor->widget();
  // Placed while still hidden, so that it does not appear in one spot and jump to another.
  if (!monitor->isVisible()) place_side_window(monitor, this);
  monitor->show();
  monitor->raise();
  monitor->activateWindow();
  MainToolbars::set_switch(toolbars_->_preview_btn, true, _preview_btn_style);
}

void MainWindow::_on_preview_closed() {
  _preview_monitor.reset();
  if (toolbars_) MainToolbars::set_switch(toolbars_->_preview_btn, false, _preview_btn_style);
}

void MainWindow::_set_timeline_visible(bool show) {
  if (!layout_->_timeline) return;
  // Read before the visibility changes, because the splitter shares out its space again when a
  // pane appears or goes. Both size calculations start from the earlier layout.
  const QList<int> avant = layout_->_left_splitter->sizes();
  layout_->_timeline->widget()->setVisible(show);
  MainToolbars::set_switch(toolbars_->_timeline_btn, show, &_timeline_btn_style);
  // Written before the refreshes below, as the other refresh methods use this flag to decide
  // whether the timeline is drawn.
  services_.settings.timeline_visible = show;
  (void)services_.settings.save();  // a failure is logged by the settings
  if (show) {
    // An empty result means that the sizes can stay as the splitter has set them.
    if (auto sizes = sizes_showing_timeline(avant, _TIMELINE_H, _CUELIST_MIN_H)) layout_->_left_splitter->setSizes(*sizes);
    // Makes up for the changes skipped while it was hidden.
    layout_->_timeline->refresh();
    // Lengths reported afterwards through on_media_lengths redraw the timeline and the table.
    session_->probe_media_durations();
  } else if (auto sizes = sizes_hiding_timeline(avant)) {
    layout_->_left_splitter->setSizes(*sizes);
  }
}

// The button and the shortcut both end here, so this is the one place where the lock is stored.
void MainWindow::_on_drag_lock_toggled(bool checked) {
  services_.settings.cuelist_drag_locked = checked;
  (void)services_.settings.save();
  if (layout_->_timeline) layout_->_timeline->refresh();
}

void MainWindow::_apply_theme() {
  const std::string theme = services_.settings.theme;
  // Every apply of the settings comes through here, so an unchanged theme skips the application
  // sheet and the rebuilding of the inspector page.
  if (theme != current_theme()) {
    set_theme(theme);
    qApp->setStyleSheet(get_stylesheet(theme));
    // The shown page baked the previous theme's colours into its widgets: built again.
    if (InspectorPanelInterface* inspector = layout_->_inspector.get())
      if (const auto shown = inspector->current_cue_id()) inspector->load_cue(*shown);
  }
  // Must follow set_theme: the theme name picks the set of kind colours, but the disabled text
  // colour is read from the active palette.
  toolbars_->_refresh_cue_btn_styles(theme);
  layout_->_cuelist_widget->refresh();
  if (layout_->_timeline) layout_->_timeline->refresh_theme();
}

// ---- media lengths --------------------------------------------------------------

void MainWindow::_refresh_after_probe() {
  // Unlike _refresh_timeline, this does not look at the visibility setting.
  if (layout_->_timeline) layout_->_timeline->refresh();
  layout_->_cuelist_widget->refresh();
}

// ---- show file ------------------------------------------------------------------
// Project commands: new, open, save, autosave, undo, list switching, bundle, subtitles.

void MainWindow::_load_project(const QString& path) { session_->file().load_project(path); }
// Once the cleanup has run there is nothing left to keep, so a close that comes later is accepted
// without a question.
bool MainWindow::confirm_close() { return _shutdown_done || session_->file().confirm_discard(); }

void MainWindow::export_diagnostic(QWidget* parent, std::function<void()> finished) {
  // The message boxes open over the given parent, or over this window when it is null.
  run_diagnostic_export(program_diagnostic_request(services_.settings), services_.prompts.prompts(),
                        parent ? parent : this, this, services_.support.email, std::move(finished));
}

void MainWindow::_show_shortcuts_help() { help_->_show_shortcuts_help(); }
void MainWindow::_show_osc_help() { help_->_show_osc_help(); }
void MainWindow::_show_help_dialog() { help_->_show_help_dialog(); }
void MainWindow::_show_about() { help_->_show_about(); }
void MainWindow::_show_logs() { help_->_show_logs(); }
void MainWindow::_open_support() { help_->_open_support(); }

void MainWindow::_import_srt(const QString& path) {
  // After the top-level cue of the current row (a child row counts as its group's).
  std::optional<int> index;
  CueListWidget* table = layout_->_cuelist_widget;
  const auto& rows = table->virtual_rows();
  // Walks up from a child to its top-level row. With depths 0, 1, 1 and the last row current, it
  // goes from row 2 to row 0; if that cue is first in the list, the import goes in at index 1.
  // With no current row, or a cue the list does not know, the index stays empty and the choice is
  // left to import_srt.
  if (int row = table->currentRow(); row >= 0 && row < static_cast<int>(rows.size())) {
    while (row > 0 && rows[row].depth > 0) --row;
    if (const int at = session_->cuelist()->get_index(rows[row].cue->id); at >= 0) index = at + 1;
  }
  // The records of the import reach every view through the session.
  session_->file().import_srt(path, index);
}

std::shared_ptr<const ResultatImport> MainWindow::_import_conduite(const QString& chemin,
                                                                  const std::optional<QString>& dossier_medias) {
  ShowFile::WorkspaceImportView view;
  view.busy = [](bool on) {
    if (on) {
      // Override cursors stack up, so each call with true needs exactly one with false or the wait
      // cursor stays.
      QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
      QGuiApplication::restoreOverrideCursor();
    }
  };
  view.report = [this](const std::shared_ptr<const ResultatImport>& res) {
    // The previous report goes first, even when no new one can be made.
    _rapport_import.reset();
    if (!services_.panels.import_report) return;
    _rapport_import = services_.panels.import_report(res, this);
    // The factory may return null, in which case nothing is shown.
    if (_rapport_import) _rapport_import->run();
  };
  return session_->file().import_conduite(chemin, dossier_medias, view);
}

// ---- closing --------------------------------------------------------------------

void MainWindow::closeEvent(QCloseEvent* event) {
  // Asked before anything is released: a refusal leaves the window open with its session still
  // running.
  if (!confirm_close()) {
    event->ignore();
    return;
  }
  // The accepted close then deletes the window, and the destructor's own call to the cleanup finds
  // the flag set.
  _shutdown_cleanup();
  event->accept();
}

void MainWindow::showEvent(QShowEvent* event) {
  // The base handler goes first. The step after it runs at every show, a return from hiding
  // included, so it must bear being repeated.
  FramelessMainWindow::showEvent(event);
  setup_frameless_post_show();
}

// Reached from closeEvent, from the application's aboutToQuit and from the destructor, in whatever
// order they come.
void MainWindow::_shutdown_cleanup() {
  if (_shutdown_done) return;
  // Set before the work and not after it, so that a call arriving while the panels close returns
  // at once instead of starting over.
  _shutdown_done = true;
  // Each release stands alone: one that fails never keeps the next from running
  // (ports would stay bound otherwise).
  if (cowork_) release_step("session de coworking", [this] { cowork_->stop_cowork(); });
  // After the collaboration has stopped, since that object works on this session.
  session_->shutdown();
  if (_mixer_console) {
    release_step("console de sortie", [this] {
      _mixer_console->widget()->close();
      // The panel's closing may already have emptied this through on_closed; if it did not, the
      // panel is released here.
      _mixer_console.reset();
    });
  }
  if (_preview_monitor) {
    release_step("moniteur", [this] {
      _preview_monitor->widget()->close();
      _preview_monitor.reset();
    });
  }
  release_step("entrées MIDI", [this] {
    // The shortcut input stops before the inputs it listens to are closed.
    midi_input_->stop();
    // A caller that supplies its own closing function replaces the default, and the shared hub is
    // then left alone.
    if (services_.close_midi_inputs) {
      services_.close_midi_inputs();
    } else {
      HUB().fermer();
    }
  });
}

}  // namespace tvx::ui
