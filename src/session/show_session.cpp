#include "session/show_session.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMetaObject>
#include <QPointer>

#include <algorithm>
#include <exception>
#include <utility>

#include <spdlog/spdlog.h>

#include "audio/audio_engine.h"
#include "bus/ops.h"
#include "core/models/cue_control.h"
#include "core/project_bundle.h"
#include "core/settings.h"
#include "i18n/i18n.h"
#include "osc/osc_server.h"
#include "session/autosave.h"
#include "session/engine_state_handover.h"
#include "session/media_durations.h"
#include "session/show_bundle.h"
#include "session/show_prompts.h"
#include "session/subtitle_import.h"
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

void preload_walk(const CueVector& cues, AudioEngineContract& audio) {
  for (const CuePtr& cue : cues) {
    if (cue->cue_type == CueType::AUDIO) {
      if (const std::string* path = file_path_of(*cue); path && !path->empty()) audio.preload(*path);
    }
    if (cue->cue_type == CueType::GROUP) {
      if (const CueVector* children = children_of(*cue)) preload_walk(*children, audio);
    }
  }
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
  point_bus();

  UndoHistory::Hooks undo_hooks;
  undo_hooks.shown = [this]() -> CueList& { return *cuelist_; };
  undo_hooks.refused = [this](const QString& action) { return cowork_client_blocked(action); };
  undo_hooks.restored = [this] { op_bus_->record_replace_cuelist(); };
  undo_hooks.refresh = [this] {
    history_restored_.notify();
    // Restored cues whose file length no cue knew learn it in the background.
    probe_lengths_of(cuelist_->cues);
  };
  undo_ = std::make_unique<UndoHistory>(std::move(undo_hooks));

  Autosave::Hooks save_hooks;
  save_hooks.is_client = [this] { return is_cowork_client && is_cowork_client(); };
  save_hooks.path = [this] { return _current_project_path; };
  save_hooks.playing = [this] { return playing(); };
  save_hooks.write = [this](const QString& path) { return enregistrer_projet(path, false); };
  autosave_ = std::make_unique<Autosave>(services_.settings, std::move(save_hooks));

  connect(op_bus_.get(), &OpBus::op_applied, this, [this](const Json& op, qint64 revision) {
    const auto type = op.find("type");
    if (type != op.end() && type->is_string() && Autosave::restarts(type->get_ref<const std::string&>())) {
      doc_revision_ = revision;
    }
    autosave_->note(op);
  });
  replaced_hook_ = op_bus_->set_on_cuelist_replaced([this](const CueListPtr& list) { on_bus_cuelist_replaced(list); });
  library_hook_ = op_bus_->set_on_library_changed([this] { on_bus_library_changed(); });

  osc_server_ = services_.make_osc_server ? services_.make_osc_server() : std::make_unique<OscServer>();
  if (services_.make_assistant_server) {
    mcp_server_ = services_.make_assistant_server();
    // Either may come from the server's thread: the status line is told on the GUI thread.
    mcp_server_->on_error = [this](const std::string& text) {
      on_gui_thread(this, [text](ShowSession& s) {
        s.status(QStringLiteral("Serveur MCP : ") + QString::fromStdString(text));
      });
    };
    mcp_server_->on_started = [this](const std::string& host, int port) {
      on_gui_thread(this, [host, port](ShowSession& s) {
        s.status(QStringLiteral("Serveur MCP : en écoute sur ") + QString::fromStdString(host) + QLatin1Char(':') +
                 QString::number(port));
      });
    };
  }
  prober_ = std::make_unique<MediaDurationProber>();
  bundle_ = std::make_unique<ShowBundle>(services_.prompts, services_.assets);
  undo_->reset();
}

ShowSession::~ShowSession() {
  shutdown();
  handover_->watch(nullptr);
}

std::unique_ptr<PlaybackEngine> ShowSession::make_engine() {
  EngineSet engines = services_.make_engines ? services_.make_engines() : EngineSet{};
  auto engine = std::make_unique<PlaybackEngine>(cuelist_, std::move(engines), services_.timing);
  engine->set_all_cuelists(&project_.cuelists);
  handover_->watch(engine.get());
  return engine;
}

void ShowSession::point_bus() {
  op_bus_->set_context(cuelist_, engine_.get(), &project_.cuelists, project_.main_cuelist_id);
}

std::string ShowSession::shown_cuelist_id() const {
  for (const auto& [id, list] : project_.cuelists) {
    if (list == cuelist_) return id;
  }
  return project_.main_cuelist_id;
}

QString ShowSession::title_for(const QString& path) {
  return path.isEmpty() ? QStringLiteral("Torvaline") : QStringLiteral("Torvaline  -  ") + QFileInfo(path).fileName();
}

CueVector ShowSession::_cues_de_toutes_les_listes() const {
  CueVector all;
  const CueListPtr main = list_of(project_, project_.main_cuelist_id);
  for (const auto& [id, list] : project_.cuelists) {
    if (list != main) all.insert(all.end(), list->cues.begin(), list->cues.end());
  }
  if (main) all.insert(all.end(), main->cues.begin(), main->cues.end());
  return all;
}

void ShowSession::status(const QString& text, int timeout_ms) { status_.notify(text, timeout_ms); }

void ShowSession::bind_file(const QString& path) {
  _current_project_path = path;
  file_changed_.notify(path);
}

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

// ---- document -----------------------------------------------------------------------

bool ShowSession::cowork_client_blocked(const QString& action) {
  if (!is_cowork_client || !is_cowork_client()) return false;
  status(QStringLiteral("Coworking : ") + action + QStringLiteral(" indisponible en mode client"));
  return true;
}

bool ShowSession::confirm_discard() {
  if (!has_unsaved_changes()) return true;
  using Role = ShowQuestion::Role;
  ShowQuestion q;
  q.title = i18n::tr("Modifications non enregistrées");
  q.text = i18n::tr("Le projet contient des modifications non enregistrées. Les enregistrer avant de fermer ?");
  q.buttons = {{i18n::tr("Enregistrer"), Role::Accept},
               {i18n::tr("Ne pas enregistrer"), Role::Destructive},
               {i18n::tr("Annuler"), Role::Reject}};
  q.default_button = 0;
  q.icon = ShowQuestion::Icon::Warning;
  switch (services_.prompts.ask(q)) {
    case 0:
      return save_project();
    case 1:
      return true;
    default:
      return false;  // cancelled or dismissed: the show stays
  }
}

void ShowSession::new_project() {
  if (_shutdown_done) return;
  if (cowork_client_blocked(QStringLiteral("nouveau projet"))) return;
  if (!confirm_discard()) return;
  install(Project(), QString());
}

void ShowSession::open_project() {
  if (_shutdown_done) return;
  if (!confirm_discard()) return;
  const QString path = services_.prompts.open_file(QStringLiteral("Ouvrir projet"), QString(),
                                                   QStringLiteral("Torvaline (*.tvx);;Tous (*)"));
  if (path.isEmpty()) return;
  load_project(path);
}

void ShowSession::load_project(const QString& path) {
  if (_shutdown_done) return;  // a released session opens no engine again
  if (cowork_client_blocked(QStringLiteral("ouvrir un projet"))) return;
  auto refuse = [&](const char* what) {
    spdlog::warn("[MainWindow] ouverture refusée : {} ({})", path.toStdString(), what);
    services_.prompts.message(ShowQuestion::Icon::Critical, i18n::tr("Erreur"),
                              i18n::tr("Impossible d'ouvrir:") + QLatin1Char('\n') + QString::fromUtf8(what));
  };
  // The file is read and checked before anything of the running show is touched.
  Project loaded;
  try {
    loaded = Project::load(std::filesystem::path(path.toStdString()));
    if (!list_of(loaded, loaded.main_cuelist_id)) throw ProjectError("liste principale absente");
  } catch (const std::exception& e) {
    refuse(e.what());
    return;
  }
  try {
    install(std::move(loaded), path);
  } catch (const std::exception& e) {
    refuse(e.what());
  }
}

void ShowSession::install(Project loaded, const QString& path) {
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
  // Bound at once: the new document is never left bound to the previous file.
  bind_file(path);
  engine_ = make_engine();
  point_bus();
  op_bus_->record_replace_cuelist();
  autosave_->cancel();  // opening a show does not write it back
  mark_saved();
  if (!path.isEmpty()) resolve_relative_paths(path);
  // Taken after the paths are resolved: the first undo keeps them absolute.
  undo_->reset();
  if (!path.isEmpty()) preload_all_audio();
  cuelist_changed_.notify(cuelist_, ShownListChange::Show);
  show_replaced_.notify(path);
  if (!path.isEmpty()) {
    probe_media_durations();
    add_to_recent(path);
  }
}

void ShowSession::resolve_relative_paths(const QString& project_path) {
  resoudre_chemins_relatifs(project_, std::filesystem::path(project_path.toStdString()));
}

void ShowSession::preload_all_audio() {
  const auto& audio = engine_->audio();
  if (!audio) return;
  if (auto* engine = dynamic_cast<AudioEngine*>(audio.get())) engine->open_persistent_streams();
  // Decoding runs on the cache's bounded pool; the main list comes last so that it is
  // what stays when the cache overflows.
  preload_walk(_cues_de_toutes_les_listes(), *audio);
}

void ShowSession::add_to_recent(const QString& path) {
  auto& recent = services_.settings.recent_projects;
  const std::string p = path.toStdString();
  recent.erase(std::remove(recent.begin(), recent.end(), p), recent.end());
  recent.insert(recent.begin(), p);
  if (recent.size() > RECENT_KEPT) recent.resize(RECENT_KEPT);
  (void)services_.settings.save();  // a failure is logged by the settings
}

// ---- saving -------------------------------------------------------------------------

QString ShowSession::with_tvx_extension(const QString& path) {
  if (path.toLower().endsWith(QStringLiteral(".tvx"))) return path;
  const QFileInfo info(path);
  const QString name = info.fileName();
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  const QString stem = dot > 0 ? name.left(dot) : name;
  const qsizetype name_at = path.size() - name.size();
  return path.left(name_at) + stem + QStringLiteral(".tvx");
}

bool ShowSession::save_project() {
  if (!_current_project_path.isEmpty()) return enregistrer_projet(_current_project_path, true);
  return save_project_as();
}

bool ShowSession::save_project_as() {
  const QString path = services_.prompts.save_file_with_suffix(QStringLiteral("Enregistrer sous"), QString(),
                                                               QStringLiteral("Torvaline (*.tvx)"),
                                                               QStringLiteral("tvx"));
  if (path.isEmpty()) return false;
  return enregistrer_projet(path, true);
}

bool ShowSession::enregistrer_projet(const QString& requested, bool interactif) {
  try {
    const QString path = with_tvx_extension(requested);
    project_.save(std::filesystem::path(path.toStdString()));
    if (path != _current_project_path) bind_file(path);
    if (interactif) {
      status(QStringLiteral("Enregistre : ") + path);
    } else {
      status(i18n::tr("Sauvegarde automatique : {nom}").replace(QStringLiteral("{nom}"), QFileInfo(path).fileName()),
             5000);
    }
    add_to_recent(path);
    autosave_->cancel();
    mark_saved();
    return true;
  } catch (const std::exception& e) {
    const QString error = QString::fromUtf8(e.what());
    if (interactif) {
      spdlog::error("[MainWindow] enregistrement en échec : {}", e.what());
      services_.prompts.message(ShowQuestion::Icon::Critical, i18n::tr("Erreur de sauvegarde"), error);
    } else {
      spdlog::warn("[torvaline.sauvegarde] sauvegarde automatique impossible : {}", e.what());
      status(i18n::tr("Sauvegarde automatique impossible : {erreur}").replace(QStringLiteral("{erreur}"), error),
             10000);
    }
    return false;
  }
}

bool ShowSession::playing() const {
  return lecture_en_cours(engine_->cues_en_prewait(), project_.cuelists, cuelist_.get());
}

// ---- shown cue list -----------------------------------------------------------------

void ShowSession::switch_active_cuelist(const std::string& cuelist_id) {
  const CueListPtr list = list_of(project_, cuelist_id);
  if (!list) return;
  cuelist_ = list;
  // The same engine: what plays from the previous list goes on.
  engine_->set_cuelist(list);
  point_bus();
  undo_->reset();
  cuelist_changed_.notify(cuelist_, ShownListChange::Switched);
  probe_media_durations();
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
}

void ShowSession::on_bus_library_changed() {
  if (!holds(project_, cuelist_)) {
    // The shown list was deleted: the main list is shown in its place.
    switch_active_cuelist(project_.main_cuelist_id);
  }
  library_changed_.notify();
}

// ---- bundle and subtitles -----------------------------------------------------------

void ShowSession::make_bundle() {
  if (bundle_->running()) return;  // one bundle at a time
  bundle_->run(project_, _current_project_path);
}

std::optional<ShowSession::SubtitlesImported> ShowSession::import_srt(const QString& path,
                                                                      std::optional<int> insert_index) {
  std::string group_id;
  SubtitleImportHooks hooks;
  hooks.prompts = &services_.prompts;
  hooks.refused = [this](const QString& action) { return cowork_client_blocked(action); };
  hooks.surface_id = [this] {
    const auto& surfaces = services_.settings.video_surfaces;
    return surfaces.empty() ? std::string() : surfaces.front()->id;
  };
  hooks.insert_index = [insert_index] { return insert_index; };
  hooks.insert = [this](const std::shared_ptr<GroupCue>& group, std::optional<int> index) {
    undo_->before_mutation();  // the import is an undo step of its own
    return op_bus_->add_cue(group, index);
  };
  hooks.refresh = [this, &group_id](const std::string& id) {
    group_id = id;
    if (CuePtr cue = cuelist_->get_by_id(id)) op_bus_->update_cue(*cue);
    undo_->commit();
  };
  hooks.status = [this](const QString& text, int ms) { status(text, ms); };
  const std::optional<int> count = import_subtitles(hooks, path);
  if (!count) return std::nullopt;
  return SubtitlesImported{*count, group_id};
}

// ---- media lengths ------------------------------------------------------------------

void ShowSession::probe_media_durations() { probe_lengths_of(_cues_de_toutes_les_listes()); }

void ShowSession::probe_lengths_of(const CueVector& cues) {
  QPointer<ShowSession> self(this);
  try {
    // on_done runs on the probing thread: it only posts the notice, dropped with the session.
    prober_->probe_cues_async(cues, [self](int changed) {
      if (changed == 0) return;
      QMetaObject::invokeMethod(qApp, [self] {
        if (self) self->media_lengths_.notify();
      }, Qt::QueuedConnection);
    });
  } catch (...) {
    // Lengths stay unknown until played; nothing else depends on them.
  }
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
    mcp_server_->start(*op_bus_, s.mcp_server_interface, s.mcp_server_port, s.mcp_server_token);
  } else {
    mcp_server_->stop();
  }
}

// ---- shut-down ----------------------------------------------------------------------

void ShowSession::release(const char* what, const std::function<void()>& step) {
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
  release("moteur de lecture", [this] { engine_->shutdown(); });
  release("serveur OSC", [this] { osc_server_->stop(); });
  if (mcp_server_) release("serveur MCP", [this] { mcp_server_->stop(); });
  release("sondage des durées", [this] { prober_->stop(); });
  release("bundle", [this] { bundle_->cancel(); });
}

}  // namespace tvx
