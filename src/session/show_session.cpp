#include "session/show_session.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

#include <algorithm>
#include <exception>
#include <utility>

#include <spdlog/spdlog.h>

#include "bus/ops.h"
#include "core/settings.h"
#include "i18n/i18n.h"
#include "osc/osc_server.h"
#include "session/assistant_server_interface.h"
#include "session/autosave.h"
#include "session/engine_state_handover.h"
#include "session/media_durations.h"
#include "session/show_commands.h"
#include "session/show_edits.h"
#include "session/show_file.h"
#include "session/show_prompts.h"
#include "session/show_records.h"
#include "session/undo_history.h"

namespace tvx {

namespace {

CueListPtr list_of(const Project& project, const std::string& id) {
  const CueListPtr* list = project.cuelists.find(id);
  return list ? *list : nullptr;
}

bool holds(const Project& project, const CueListPtr& list) {
  return std::any_of(project.cuelists.begin(), project.cuelists.end(),
                     [&](const auto& entry) { return entry.second == list; });
}

// Runs `f` on the GUI thread at its next turn, unless the session is gone by then.
template <class F>
void on_gui_thread(ShowSession* session, F f) {
  QPointer<ShowSession> self(session);
  QMetaObject::invokeMethod(
      qApp,
      [self, f = std::move(f)]() mutable {
        if (self) f(*self);
      },
      Qt::QueuedConnection);
}

}  // namespace

ShowSession::ShowSession(SessionServices services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {
  // Engine reports reach the listeners through one coalesced call per loop turn.
  handover_ = new EngineStateHandover([this] { engine_state_.notify(); }, this);
  cuelist_ = list_of(project_, project_.main_cuelist_id);
  engine_ = make_engine();
  op_bus_ = std::make_unique<OpBus>();
  records_ = std::make_unique<ShowRecords>(*op_bus_);
  point_bus();
  make_doors();

  connect(op_bus_.get(), &OpBus::op_applied, this, [this](const Json& op, qint64 revision) {
    file_->note_applied(op, revision);
    check_files_of_op(op);
    edits_->note_applied(op);
    prepare_playhead(&op);
    records_->published(op, revision);
  });
  replaced_hook_ = op_bus_->set_on_cuelist_replaced([this](const CueListPtr& list) { on_bus_cuelist_replaced(list); });
  library_hook_ = op_bus_->set_on_library_changed([this] { on_bus_library_changed(); });
  // The collaborators' snapshot takes the history's records of the shown list, which
  // an edit that names no cue has just taken again, rather than writing them twice.
  // The shown list's rest state serves a save too, with only the cues edited since it
  // was taken written again.
  cue_records_hook_ = op_bus_->set_cue_records([this](const CueList& list, std::vector<UndoState::Record>& records) {
    if (&list != cuelist_.get()) return;
    if (const std::optional<UndoState> state = undo_->records_as_they_stand()) {
      records.clear();
      records.reserve(state->size());
      for (const auto& run : state->runs) records.insert(records.end(), run->begin(), run->end());
    }
  });

  osc_server_ = services_.make_osc_server ? services_.make_osc_server() : std::make_unique<OscServer>();
  commands_->wire_osc(*osc_server_);
  make_assistant_server();
  prober_ = services_.read_media_header ? std::make_unique<MediaDurationProber>(services_.read_media_header)
                                         : std::make_unique<MediaDurationProber>();
  undo_->reset();
}

ShowSession::~ShowSession() {
  shutdown();
  handover_->watch(nullptr);
}

void ShowSession::make_doors() {
  UndoHistory::Hooks undo_hooks;
  undo_hooks.shown = [this]() -> CueList& { return *cuelist_; };
  undo_hooks.refused = [this](const QString& action) {
    if (!role_.is_client()) return false;
    status(i18n::tr("Coworking : {action} indisponible en mode client").replace(QStringLiteral("{action}"), action));
    return true;
  };
  undo_hooks.restoring = [this] { edits_->note_live_before_restore(); };
  undo_hooks.restored = [this] { op_bus_->record_replace_cuelist(); };
  undo_hooks.refresh = [this] {
    // What plays hears the restored values before the views draw them.
    edits_->push_live_after_restore();
    history_restored_.notify();
    // Restored cues whose file length no cue knew learn it in the background.
    probe_lengths_of(cuelist_->cues);
  };
  undo_ = std::make_unique<UndoHistory>(std::move(undo_hooks));

  const auto shown = [this]() -> const CueListPtr& { return cuelist_; };
  const auto project = [this]() -> const Project& { return project_; };
  const auto engine = [this] { return engine_.get(); };
  const auto status = [this](const QString& text, int timeout_ms) { this->status(text, timeout_ms); };

  ShowEdits::Hooks edit_hooks;
  edit_hooks.bus = op_bus_.get();
  edit_hooks.undo = undo_.get();
  edit_hooks.role = &role_;
  edit_hooks.shown = shown;
  edit_hooks.project = project;
  edit_hooks.engine = engine;
  edit_hooks.status = status;
  edits_ = std::make_unique<ShowEdits>(std::move(edit_hooks));

  ShowCommands::Hooks command_hooks;
  command_hooks.edits = edits_.get();
  command_hooks.shown = shown;
  command_hooks.project = project;
  command_hooks.released = [this] { return _shutdown_done; };
  commands_ = std::make_unique<ShowCommands>(std::move(command_hooks));

  ShowFile::Hooks file_hooks;
  file_hooks.prompts = &services_.prompts;
  file_hooks.settings = &services_.settings;
  file_hooks.edits = edits_.get();
  file_hooks.undo = undo_.get();
  file_hooks.role = &role_;
  file_hooks.project = [this]() -> Project& { return project_; };
  file_hooks.shown = shown;
  file_hooks.file_parts = [this] {
    ShowFileParts parts;
    std::vector<const CueList*> lists;
    lists.reserve(project_.cuelists.size());
    for (const auto& [id, list] : project_.cuelists) lists.push_back(list.get());
    // Kept from one save (or collaborators' snapshot) to the next: only the cues
    // changed since are written again.
    std::vector<std::vector<UndoState::Record>> records = op_bus_->cue_records(lists);
    parts.lists.reserve(lists.size());
    std::size_t at = 0;
    for (const auto& [id, list] : project_.cuelists) {
      parts.lists.push_back({id, list->to_dict_without_cues(), std::move(records[at++])});
    }
    parts.name = project_.name;
    parts.notes = project_.notes;
    parts.main_cuelist_id = project_.main_cuelist_id;
    return parts;
  };
  file_hooks.engine = engine;
  file_hooks.install = [this](Project loaded) { install(std::move(loaded)); };
  file_hooks.show_installed = [this] {
    installing_ = false;
    cuelist_changed_.notify(cuelist_, ShownListChange::Show);
    // Now that the file side has resolved the media paths.
    prepared_head_.clear();
    prepare_playhead();
  };
  file_hooks.show_list = [this](const std::string& id) { switch_active_cuelist(id); };
  file_hooks.replace_shown = [this](const CueListPtr& list) {
    on_bus_cuelist_replaced(list);
    point_bus();
  };
  file_hooks.library_changed = [this] {
    point_bus();
    on_bus_library_changed();
  };
  file_hooks.show_replaced = [this](const QString& path) { show_replaced_.notify(path); };
  file_hooks.file_changed = [this](const QString& path) { file_changed_.notify(path); };
  file_hooks.probe = [this](const CueVector& cues) { probe_lengths_of(cues); };
  file_hooks.probe_all = [this] { probe_media_durations(); };
  file_hooks.playing = [this] { return playing(); };
  file_hooks.released = [this] { return _shutdown_done; };
  file_hooks.status = status;
  file_hooks.assets = services_.assets;
  file_ = std::make_unique<ShowFile>(std::move(file_hooks));
}

void ShowSession::make_assistant_server() {
  if (!services_.make_assistant_server) return;
  mcp_server_ = services_.make_assistant_server(*this);
  // Either may come from the server's thread: the status line is told on the GUI thread.
  mcp_server_->on_error = [this](const std::string& text) {
    on_gui_thread(this, [text](ShowSession& s) {
      s.status(i18n::tr("Serveur MCP : {erreur}").replace(QStringLiteral("{erreur}"), QString::fromStdString(text)));
    });
  };
  mcp_server_->on_started = [this](const std::string& host, int port) {
    on_gui_thread(this, [host, port](ShowSession& s) {
      s.status(i18n::tr("Serveur MCP : en écoute sur {adresse}")
                   .replace(QStringLiteral("{adresse}"),
                            QString::fromStdString(host) + QLatin1Char(':') + QString::number(port)));
    });
  };
}

std::unique_ptr<PlaybackEngine> ShowSession::make_engine() {
  EngineSet engines = services_.make_engines ? services_.make_engines() : EngineSet{};
  auto engine = std::make_unique<PlaybackEngine>(cuelist_, std::move(engines), services_.timing);
  engine->set_all_cuelists(&project_.cuelists);
  handover_->watch(engine.get());
  // Posted from the engines' threads: the line is shown on the GUI thread, and dropped
  // with the session.
  notices_hook_.reset();
  if (const auto& notices = engine->notices()) {
    notices_hook_ = notices->subscribe([this](const std::string& text) {
      QMetaObject::invokeMethod(
          this, [this, line = QString::fromStdString(text)] { status(line, NOTICE_MS); }, Qt::QueuedConnection);
    });
  }
  return engine;
}

void ShowSession::point_bus() {
  op_bus_->set_context(cuelist_, engine_.get(), &project_.cuelists, project_.main_cuelist_id);
}

std::string ShowSession::shown_cuelist_id() const {
  const std::string id = project_.id_of(cuelist_.get());
  return id.empty() ? project_.main_cuelist_id : id;
}

void ShowSession::status(const QString& text, int timeout_ms) { status_.notify(text, timeout_ms); }

// ---- listeners ----------------------------------------------------------------------

Subscription ShowSession::on_show_replaced(std::function<void(const QString&)> listener) {
  return show_replaced_.add(std::move(listener));
}
Subscription ShowSession::on_cuelist_changed(std::function<void(const CueListPtr&, ShownListChange)> listener) {
  return cuelist_changed_.add(std::move(listener));
}
Subscription ShowSession::on_library_changed(std::function<void()> listener) {
  return library_changed_.add(std::move(listener));
}
Subscription ShowSession::on_file_changed(std::function<void(const QString&)> listener) {
  return file_changed_.add(std::move(listener));
}
Subscription ShowSession::on_engine_state(std::function<void()> listener) {
  return engine_state_.add(std::move(listener));
}
Subscription ShowSession::on_history_restored(std::function<void()> listener) {
  return history_restored_.add(std::move(listener));
}
Subscription ShowSession::on_media_lengths(std::function<void()> listener) {
  return media_lengths_.add(std::move(listener));
}
Subscription ShowSession::on_status(std::function<void(const QString&, int)> listener) {
  return status_.add(std::move(listener));
}

// ---- the show -----------------------------------------------------------------------

void ShowSession::install(Project loaded) {
  // The old engine releases its devices before the new one opens them.
  handover_->watch(nullptr);
  try {
    engine_->shutdown();
  } catch (const std::exception& e) {
    spdlog::error("[MainWindow] arrêt du moteur en échec : {}", e.what());
  }
  engine_.reset();
  project_ = std::move(loaded);
  cuelist_ = list_of(project_, project_.main_cuelist_id);
  engine_ = make_engine();
  point_bus();
  // Prepared once the file side has resolved its media paths (show_installed): read
  // now, a relative path would name a file beside the program, not beside the show.
  installing_ = true;
  op_bus_->record_replace_cuelist();
}

void ShowSession::prepare_playhead(const Json* op) {
  // A client's GO is the host's: nothing plays here to be readied.
  if (_shutdown_done || installing_ || !cuelist_ || role_.is_client()) return;
  const CuePtr head = cuelist_->get_playhead_cue();
  const std::string id = head ? head->id : std::string();
  // An edit of another cue leaves the head's preparation as it was; anything else may
  // have moved the head or changed its cue (a GO moves it unseen from here, so the
  // engine, not this, tells a cue already prepared).
  bool other_cue = false;
  if (op && id == prepared_head_) {
    const auto cue_id = op->find("cue_id");
    other_cue = cue_id != op->end() && cue_id->is_string() && cue_id->get<std::string>() != id;
  }
  prepared_head_ = id;
  if (head && !other_cue) engine_->prepare_playhead();
}

bool ShowSession::playing() const {
  // What the engine started, not every cue of the show: a big show asks this every
  // 2 s while it plays.
  return lecture_en_cours(engine_->cues_en_prewait(), engine_->started_cues());
}

void ShowSession::switch_active_cuelist(const std::string& cuelist_id) {
  file_->finish_opening();  // its show notice would show the main list again
  const CueListPtr list = list_of(project_, cuelist_id);
  if (!list) return;
  cuelist_ = list;
  // The same engine: what plays from the previous list goes on.
  engine_->set_cuelist(list);
  point_bus();
  undo_->reset();
  cuelist_changed_.notify(cuelist_, ShownListChange::Switched);
  probe_media_durations();
  prepare_playhead();
}

void ShowSession::on_bus_cuelist_replaced(const CueListPtr& new_cl) {
  // The project's table of lists holds the new object under the shown list's id, so
  // the engine, the library and the next save see the list that is shown.
  for (const auto& [id, list] : project_.cuelists) {
    if (list == cuelist_) {
      const std::string key = id;
      project_.cuelists.set(key, new_cl);
      break;
    }
  }
  cuelist_ = new_cl;
  cuelist_changed_.notify(cuelist_, ShownListChange::Replaced);
  engine_->set_cuelist(new_cl);
  undo_->renew_rest_state();
  prepare_playhead();
}

void ShowSession::on_bus_library_changed() {
  if (!holds(project_, cuelist_)) {
    // The shown list was deleted: the main list is shown in its place.
    switch_active_cuelist(project_.main_cuelist_id);
  }
  library_changed_.notify();
}

// ---- media lengths ------------------------------------------------------------------

void ShowSession::probe_media_durations() { probe_lengths_of(project_._cues_de_toutes_les_listes()); }

void ShowSession::probe_lengths_of(const CueVector& cues) {
  // A client's media live on the host: a file missing here keeps the host's length.
  prober_->set_keep_unreadable_lengths(role_.is_client());
  try {
    prober_->probe_cues_async(cues, media_report());
  } catch (...) {
    // Lengths stay unknown until played, files unchecked until GO; nothing else depends on them.
  }
}

void ShowSession::check_media_files(const CueVector& cues) {
  prober_->set_keep_unreadable_lengths(role_.is_client());
  try {
    prober_->check_cues_async(cues, media_report());
  } catch (...) {
    // The file stays as last found; GO still reports what it cannot play.
  }
}

std::function<void(int)> ShowSession::media_report() {
  QPointer<ShowSession> self(this);
  // Runs on the probing thread: it only posts the notice, dropped with the session.
  return [self](int changed) {
    if (changed == 0) return;
    QMetaObject::invokeMethod(qApp, [self] {
      if (self) self->media_lengths_.notify();
    }, Qt::QueuedConnection);
  };
}

void ShowSession::check_files_of_op(const Json& op) {
  const auto type = op.find("type");
  if (type == op.end() || !type->is_string()) return;
  const std::string& kind = type->get_ref<const std::string&>();
  const Json* id = nullptr;
  if (kind == "update_cue") {
    if (const auto found = op.find("cue_id"); found != op.end()) id = &*found;
  } else if (kind == "add_cue") {
    if (const auto cue = op.find("cue"); cue != op.end() && cue->is_object()) {
      if (const auto found = cue->find("id"); found != cue->end()) id = &*found;
    }
  }
  if (!id || !id->is_string() || !cuelist_) return;
  // A file chosen in a page, dropped on the table or added to a group is read once
  // it is in the cue; a cue whose file is known to play costs nothing.
  if (CuePtr cue = edits_->find_cue(id->get_ref<const std::string&>())) probe_lengths_of({cue});
}

// ---- servers ------------------------------------------------------------------------

void ShowSession::start_osc_server_if_needed(bool at_launch) {
  const Settings& s = services_.settings;
  const bool should_run = s.osc_server_enabled && (!at_launch || s.osc_server_autostart);
  if (should_run) {
    osc_server_->start(s.osc_server_interface, s.osc_server_port, s.osc_tcp_enabled);
  } else {
    osc_server_->stop();
  }
}

void ShowSession::start_mcp_server_if_needed(bool at_launch) {
  if (!mcp_server_) return;
  const Settings& s = services_.settings;
  const bool should_run = s.mcp_server_enabled && (!at_launch || s.mcp_server_autostart);
  if (should_run) {
    mcp_server_->start(s.mcp_server_interface, s.mcp_server_port, s.mcp_server_token);
  } else {
    mcp_server_->stop();
  }
}

// ---- shut-down ----------------------------------------------------------------------

void release_step(const char* what, const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& e) {
    spdlog::error("[MainWindow] fermeture : {} en échec : {}", what, e.what());
  } catch (...) {
    spdlog::error("[MainWindow] fermeture : {} en échec", what);
  }
}

void ShowSession::shutdown() {
  if (_shutdown_done) return;
  _shutdown_done = true;
  release_step("moteur de lecture", [this] { engine_->shutdown(); });
  release_step("serveur OSC", [this] { osc_server_->stop(); });
  if (mcp_server_) release_step("serveur MCP", [this] { mcp_server_->stop(); });
  release_step("sondage des durées", [this] { prober_->stop(); });
  release_step("bundle", [this] { file_->release(); });
}

}  // namespace tvx
