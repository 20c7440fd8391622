#include "session/show_session.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMetaObject>
#include <QPointer>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <initializer_list>
#include <new>
#include <system_error>
#include <utility>

#include <spdlog/spdlog.h>

#include "bus/ops.h"
#include "core/atomic_writer.h"
#include "core/models/cue_control.h"
#include "core/models/record.h"
#include "core/project_bundle.h"
#include "core/settings.h"
#include "i18n/i18n.h"
#include "osc/osc_server.h"
#include "session/autosave.h"
#include "session/engine_state_handover.h"
#include "session/media_durations.h"
#include "session/show_bundle.h"
#include "session/show_prompts.h"
#include "session/show_read_ahead.h"
#include "session/subtitle_import.h"
#include "session/workspace_import.h"
#include "import/report.h"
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

// A translated template with its placeholders filled in one pass, so that a value
// holding a placeholder's name (a path with braces) is never filled again.
QString fill(const QString& text, std::initializer_list<std::pair<QString, QString>> values) {
  QString out;
  for (qsizetype at = 0; at < text.size();) {
    bool filled = false;
    for (const auto& [name, value] : values) {
      if (QStringView(text).mid(at).startsWith(name)) {
        out += value;
        at += name.size();
        filled = true;
        break;
      }
    }
    if (!filled) out += text[at++];
  }
  return out;
}

// The system's error, in the operator's language: the same words whatever the
// process's own locale, never the C library's English.
QString system_reason(int error) {
  switch (error) {
    case ENOENT:
      return i18n::tr("fichier ou dossier introuvable");
    case ENOTDIR:
      return i18n::tr("un élément du chemin n'est pas un dossier");
    case EACCES:
    case EPERM:
      return i18n::tr("permission refusée");
    case EISDIR:
      return i18n::tr("c'est un dossier");
    case ENOSPC:
    case EDQUOT:
      return i18n::tr("plus de place sur le disque");
    case EROFS:
      return i18n::tr("disque en lecture seule");
    case EIO:
      return i18n::tr("erreur d'entrée-sortie du disque");
    case EBUSY:
    case ETXTBSY:
      return i18n::tr("fichier occupé par un autre programme");
    case ENAMETOOLONG:
      return i18n::tr("nom de fichier trop long");
    case ELOOP:
      return i18n::tr("trop de liens symboliques dans le chemin");
    case EMFILE:
    case ENFILE:
      return i18n::tr("trop de fichiers ouverts");
    case ENOMEM:
      return i18n::tr("mémoire insuffisante");
    default:
      return fill(i18n::tr("erreur du système n° {code}"), {{QStringLiteral("{code}"), QString::number(error)}});
  }
}

// The errno a system error carries, or 0 when it comes from elsewhere.
int errno_of(const std::system_error& e) {
  const std::error_category& category = e.code().category();
  return category == std::generic_category() || category == std::system_category() ? e.code().value() : 0;
}

QString with_reason(const QString& text, int error) {
  return fill(text, {{QStringLiteral("{erreur}"), system_reason(error)}});
}

QString content_reason(const char* detail) {
  return fill(i18n::tr("Contenu du show illisible : {detail}"),
              {{QStringLiteral("{detail}"), QString::fromUtf8(detail)}});
}

// Why a show was not saved: it passes a cap of the reader, named with its figures.
QString reopen_reason(const ProjectError& e) {
  const auto count = [](std::size_t n) { return QString::number(static_cast<qulonglong>(n)); };
  // The show's megabytes rounded up and the cap's down, so that the two never read alike.
  const auto show_mb = [&](std::size_t bytes) { return count((bytes + 999'999) / 1'000'000); };
  const auto cap_mb = [&](std::size_t bytes) { return count(bytes / 1'000'000); };
  switch (e.cap()) {
    case ProjectError::Cap::Bytes:
      return fill(i18n::tr("Le show ferait {taille} Mo, plus que les {max} Mo qu'un show peut avoir pour se rouvrir : "
                           "le fichier sur le disque n'a pas été modifié"),
                  {{QStringLiteral("{taille}"), show_mb(e.amount())}, {QStringLiteral("{max}"), cap_mb(e.limit())}});
    case ProjectError::Cap::Values:
      return fill(i18n::tr("Le show contient {nombre} valeurs, plus que les {max} qu'un show peut contenir pour se "
                           "rouvrir : le fichier sur le disque n'a pas été modifié"),
                  {{QStringLiteral("{nombre}"), count(e.amount())}, {QStringLiteral("{max}"), count(e.limit())}});
    case ProjectError::Cap::Cues:
      break;
  }
  return fill(i18n::tr("Le show contient {nombre} cues, plus que les {max} qu'un show peut contenir pour se rouvrir : "
                       "le fichier sur le disque n'a pas été modifié"),
              {{QStringLiteral("{nombre}"), count(e.amount())}, {QStringLiteral("{max}"), count(e.limit())}});
}

// Why a show could not be read or written, in the operator's language. The French
// detail of a damaged record (list, cue, key) is kept as the core words it.
QString project_reason(const ProjectError& e) {
  using Kind = ProjectError::Kind;
  switch (e.kind()) {
    case Kind::Unreadable:
      if (e.system_error() == 0) break;
      return with_reason(i18n::tr("Lecture du fichier impossible : {erreur}"), e.system_error());
    case Kind::NotRegular:
      return i18n::tr("Ce n'est pas un fichier ordinaire");
    case Kind::TooLarge:
      return i18n::tr("Le fichier est trop grand");
    case Kind::NulInPath:
      return i18n::tr("Le chemin contient un caractère nul");
    case Kind::NotJson:
      return i18n::tr("Le fichier n'est pas un document JSON valide");
    case Kind::NotAShow:
      return i18n::tr("Ce fichier n'est pas un show Torvaline");
    case Kind::NoList:
      return i18n::tr("Ce show ne contient aucune liste de cues");
    case Kind::BadContent:
      return content_reason(e.detail().empty() ? e.what() : e.detail().c_str());
    case Kind::BadText:
      return i18n::tr("Un texte du show n'est pas de l'UTF-8 valide");
    case Kind::WouldNotReopen:
      return reopen_reason(e);
  }
  return QString::fromUtf8(e.what());
}

QString open_reason(const std::exception& e) {
  if (const auto* project = dynamic_cast<const ProjectError*>(&e)) return project_reason(*project);
  if (dynamic_cast<const ReadError*>(&e)) return content_reason(e.what());
  if (dynamic_cast<const std::bad_alloc*>(&e)) return system_reason(ENOMEM);
  if (const auto* system = dynamic_cast<const std::system_error*>(&e); system && errno_of(*system) != 0) {
    return with_reason(i18n::tr("Lecture du fichier impossible : {erreur}"), errno_of(*system));
  }
  return QString::fromUtf8(e.what());
}

QString save_reason(const std::exception& e) {
  if (const auto* write = dynamic_cast<const AtomicWriteError*>(&e)) {
    const int error = errno_of(*write);
    switch (write->step()) {
      case AtomicWriteError::Step::CreateTemporary:
        return with_reason(i18n::tr("Création d'un fichier dans le dossier impossible : {erreur}"), error);
      case AtomicWriteError::Step::Write:
        return with_reason(i18n::tr("Écriture du fichier impossible : {erreur}"), error);
      case AtomicWriteError::Step::Replace:
        return with_reason(i18n::tr("Remplacement de l'ancien fichier impossible : {erreur}"), error);
    }
  }
  if (const auto* project = dynamic_cast<const ProjectError*>(&e)) return project_reason(*project);
  if (dynamic_cast<const std::bad_alloc*>(&e)) return system_reason(ENOMEM);
  if (const auto* system = dynamic_cast<const std::system_error*>(&e); system && errno_of(*system) != 0) {
    return with_reason(i18n::tr("Écriture du fichier impossible : {erreur}"), errno_of(*system));
  }
  return QString::fromUtf8(e.what());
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
  undo_hooks.restoring = [this] { note_live_before_restore(); };
  undo_hooks.restored = [this] { op_bus_->record_replace_cuelist(); };
  undo_hooks.refresh = [this] {
    // What plays hears the restored values before the views draw them.
    push_live_after_restore();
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
    check_files_of_op(op);
    on_record_applied(op);
  });
  replaced_hook_ = op_bus_->set_on_cuelist_replaced([this](const CueListPtr& list) { on_bus_cuelist_replaced(list); });
  library_hook_ = op_bus_->set_on_library_changed([this] { on_bus_library_changed(); });

  osc_server_ = services_.make_osc_server ? services_.make_osc_server() : std::make_unique<OscServer>();
  wire_osc_server();
  if (services_.make_assistant_server) {
    mcp_server_ = services_.make_assistant_server(*this);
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
  prober_ = services_.read_media_header ? std::make_unique<MediaDurationProber>(services_.read_media_header)
                                         : std::make_unique<MediaDurationProber>();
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

bool ShowSession::confirm_discard(DiscardFor next) {
  if (!has_unsaved_changes()) return true;
  using Role = ShowQuestion::Role;
  ShowQuestion q;
  q.title = i18n::tr("Modifications non enregistrées");
  switch (next) {
    case DiscardFor::Closing:
      q.text = i18n::tr("Le projet contient des modifications non enregistrées. Les enregistrer avant de fermer ?");
      break;
    case DiscardFor::Opening:
      q.text = i18n::tr(
          "Le projet contient des modifications non enregistrées. "
          "Les enregistrer avant d'ouvrir un autre projet ?");
      break;
    case DiscardFor::NewShow:
      q.text = i18n::tr(
          "Le projet contient des modifications non enregistrées. "
          "Les enregistrer avant de créer un nouveau projet ?");
      break;
  }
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
  if (!confirm_discard(DiscardFor::NewShow)) return;
  install(Project(), QString());
}

void ShowSession::open_project() {
  if (_shutdown_done) return;
  // Asked before the file dialog: a cancelled question shows no dialog.
  if (!confirm_discard(DiscardFor::Opening)) return;
  const QString path = services_.prompts.open_file(QStringLiteral("Ouvrir projet"), QString(),
                                                   QStringLiteral("Torvaline (*.tvx);;Tous (*)"));
  if (path.isEmpty()) return;
  open_show_file(path, false);
}

void ShowSession::load_project(const QString& path) { open_show_file(path, true); }

void ShowSession::open_show_file(const QString& path, bool ask) {
  if (_shutdown_done) return;  // a released session opens no engine again
  if (cowork_client_blocked(QStringLiteral("ouvrir un projet"))) return;
  auto refuse = [&](const std::exception& e) {
    spdlog::warn("[MainWindow] ouverture refusée : {} ({})", path.toStdString(), e.what());
    const QString text = fill(i18n::tr("Impossible d'ouvrir « {fichier} » :\n{raison}"),
                              {{QStringLiteral("{fichier}"), path}, {QStringLiteral("{raison}"), open_reason(e)}});
    services_.prompts.message(ShowQuestion::Icon::Critical, i18n::tr("Erreur"), text);
  };
  // The file is read and checked before anything of the running show is touched, and
  // before the operator is asked: a file that cannot be opened costs no question.
  Project loaded;
  try {
    // The file named on the command line may have been read while the program started.
    if (auto ahead = take_show_read_ahead(path.toStdString())) {
      loaded = ahead->get();
    } else {
      loaded = Project::load(std::filesystem::path(path.toStdString()));
    }
    if (!list_of(loaded, loaded.main_cuelist_id)) {
      throw ProjectError("liste principale absente", ProjectError::Kind::BadContent, 0, "liste principale absente");
    }
  } catch (const std::exception& e) {
    refuse(e);
    return;
  }
  if (ask && !confirm_discard(DiscardFor::Opening)) return;
  try {
    install(std::move(loaded), path);
  } catch (const std::exception& e) {
    refuse(e);
  }
}

void ShowSession::install(Project loaded, const QString& path) {
  finish_opening();  // the previous show's, before this one replaces it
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
  status(QString());  // what the status line said was of the previous show
  if (!path.isEmpty()) resolve_relative_paths(path);
  // Taken after the paths are resolved: the first undo keeps them absolute.
  undo_->reset_later();
  if (!path.isEmpty()) preload_all_audio();
  cuelist_changed_.notify(cuelist_, ShownListChange::Show);
  opening_tail_ = [this, path] {
    undo_->settle();
    show_replaced_.notify(path);
    if (!path.isEmpty()) {
      probe_media_durations();
      add_to_recent(path);
    }
  };
  if (defer_opening_) {
    defer_opening_();
  } else {
    finish_opening();
  }
}

void ShowSession::finish_opening() {
  if (!opening_tail_) return;
  const std::function<void()> tail = std::move(opening_tail_);
  opening_tail_ = nullptr;
  tail();
}

void ShowSession::resolve_relative_paths(const QString& project_path) {
  resoudre_chemins_relatifs(project_, std::filesystem::path(project_path.toStdString()));
}

void ShowSession::preload_all_audio() {
  const auto& audio = engine_->audio();
  if (!audio) return;
  engine_->open_persistent_streams();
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
    const QString path = with_tvx_extension(requested);
    const QString reason = save_reason(e);
    if (interactif) {
      spdlog::error("[MainWindow] enregistrement de {} en échec : {}", path.toStdString(), e.what());
      services_.prompts.message(ShowQuestion::Icon::Critical, i18n::tr("Erreur de sauvegarde"),
                                fill(i18n::tr("Impossible d'enregistrer « {fichier} » :\n{raison}"),
                                     {{QStringLiteral("{fichier}"), path}, {QStringLiteral("{raison}"), reason}}));
    } else {
      spdlog::warn("[torvaline.sauvegarde] sauvegarde automatique impossible : {}", e.what());
      status(fill(i18n::tr("Sauvegarde automatique de {nom} impossible : {erreur}"),
                  {{QStringLiteral("{nom}"), QFileInfo(path).fileName()}, {QStringLiteral("{erreur}"), reason}}),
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
  finish_opening();  // its show notice would show the main list again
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

void ShowSession::adopt_host_show(CueListPtr shown, const CueListMap* lists, const std::optional<std::string>& shown_id,
                                  const std::string& main_id) {
  if (!shown || _shutdown_done) return;
  finish_opening();
  on_bus_cuelist_replaced(shown);
  point_bus();
  if (!lists || lists->empty()) return;
  CueListMap table;
  table.reserve(lists->size());
  for (const auto& [id, fresh] : *lists) {
    if (!fresh) continue;
    if ((shown_id && id == *shown_id) || fresh == cuelist_) {
      table.set(id, cuelist_);
      continue;
    }
    const CueListPtr* kept = project_.cuelists.find(id);
    // The shown list is the host's shown one now, whatever id it stood under here.
    if (kept && *kept && *kept != cuelist_) {
      **kept = *fresh;
      table.set(id, *kept);
    } else {
      table.set(id, fresh);
    }
  }
  project_.cuelists = std::move(table);
  if (!main_id.empty() && project_.cuelists.contains(main_id)) {
    project_.main_cuelist_id = main_id;
  } else if (!project_.cuelists.contains(project_.main_cuelist_id)) {
    project_.main_cuelist_id = project_.cuelists.begin()->first;
  }
  point_bus();
  on_bus_library_changed();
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

std::shared_ptr<const ResultatImport> ShowSession::import_conduite(const QString& path,
                                                                   const std::optional<QString>& media_folder,
                                                                   const WorkspaceImportView& view) {
  WorkspaceImportHooks hooks;
  hooks.prompts = &services_.prompts;
  hooks.cowork_active = [this, &view] {
    return (view.cowork_active && view.cowork_active()) || (is_cowork_client && is_cowork_client());
  };
  hooks.surface_id = [this] {
    const auto& surfaces = services_.settings.video_surfaces;
    return surfaces.empty() ? std::string() : surfaces.front()->id;
  };
  hooks.busy = view.busy;
  hooks.create_list = [this](const std::string& id, const std::string& name) {
    return op_bus_->create_cuelist(id, name);
  };
  hooks.fill_list = [this](const std::string& id, const CueVector& cues) {
    const CueListPtr* list = project_.cuelists.find(id);
    if (list == nullptr || !*list) return;
    (*list)->cues = cues;
    (*list)->_renumber();
    probe_lengths_of(cues);
  };
  hooks.refresh_library = [this] { library_changed_.notify(); };
  hooks.show_list = [this](const std::string& id) { switch_active_cuelist(id); };
  hooks.report = view.report;
  hooks.run_off_gui = run_beside_event_loop;
  return import_workspace(hooks, path, media_folder);
}

// ---- media lengths ------------------------------------------------------------------

void ShowSession::probe_media_durations() { probe_lengths_of(_cues_de_toutes_les_listes()); }

void ShowSession::probe_lengths_of(const CueVector& cues) {
  try {
    prober_->probe_cues_async(cues, media_report());
  } catch (...) {
    // Lengths stay unknown until played, files unchecked until GO; nothing else depends on them.
  }
}

void ShowSession::check_media_files(const CueVector& cues) {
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
  if (CuePtr cue = cuelist_->get_by_id(id->get_ref<const std::string&>())) probe_lengths_of({cue});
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
  opening_tail_ = nullptr;  // nothing more of the show is started
  release("moteur de lecture", [this] { engine_->shutdown(); });
  release("serveur OSC", [this] { osc_server_->stop(); });
  if (mcp_server_) release("serveur MCP", [this] { mcp_server_->stop(); });
  release("sondage des durées", [this] { prober_->stop(); });
  release("bundle", [this] { bundle_->cancel(); });
}

}  // namespace tvx
