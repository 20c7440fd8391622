#include "session/show_file.h"

#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <initializer_list>
#include <new>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <spdlog/spdlog.h>

#include "core/atomic_writer.h"
#include "core/models/cue_control.h"
#include "core/models/cue_fields.h"
#include "core/models/record.h"
#include "core/project_bundle.h"
#include "core/settings.h"
#include "i18n/i18n.h"
#include "import/report.h"
#include "playback/playback_engine.h"
#include "session/autosave.h"
#include "session/collaboration_role.h"
#include "session/show_bundle.h"
#include "session/show_edits.h"
#include "session/show_prompts.h"
#include "session/show_read_ahead.h"
#include "session/show_writer.h"
#include "session/subtitle_import.h"
#include "session/undo_history.h"
#include "session/workspace_import.h"

namespace tvx {

namespace {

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
      if (e.line() == 0) return i18n::tr("Le fichier n'est pas un document JSON valide");
      return fill(i18n::tr("Le fichier n'est pas un document JSON valide : ligne {ligne}, colonne {colonne} ({raison})"),
                  {{QStringLiteral("{ligne}"), QString::number(e.line())},
                   {QStringLiteral("{colonne}"), QString::number(e.column())},
                   {QStringLiteral("{raison}"), i18n::tr(e.detail())}});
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

// What the reading of a show file cut, told once as it opens: how many texts, the first
// ones by cue and key, and that a save keeps them cut.
QString cuts_notice(const std::vector<TextCut>& cuts, std::size_t count) {
  constexpr std::size_t NAMED = 10;
  QString text = fill(i18n::tr("{nombre} textes de ce show dépassaient leur longueur maximale et ont été coupés à "
                               "l'ouverture. Le show les gardera coupés quand il sera enregistré :"),
                      {{QStringLiteral("{nombre}"), QString::number(static_cast<qulonglong>(count))}});
  const std::size_t named = std::min(cuts.size(), NAMED);
  for (std::size_t i = 0; i < named; ++i) {
    const TextCut& cut = cuts[i];
    const QString limit = QString::number(static_cast<qulonglong>(cut.limit));
    const QString line = cut.unit == CapUnit::Bytes ? i18n::tr("{cue} : « {champ} » coupé à {limite} octets")
                         : cut.unit == CapUnit::Items ? i18n::tr("{cue} : « {champ} » coupé à {limite} éléments")
                                                      : i18n::tr("{cue} : « {champ} » coupé à {limite} caractères");
    text += QStringLiteral("\n") + fill(line, {{QStringLiteral("{cue}"), cut.record.empty() ? QStringLiteral("?")
                                                                                              : QString::fromStdString(cut.record)},
                                               {QStringLiteral("{champ}"), QString::fromStdString(cut.key)},
                                               {QStringLiteral("{limite}"), limit}});
  }
  if (count > named) {
    text += QStringLiteral("\n") + fill(i18n::tr("... et {n} autres"),
                                        {{QStringLiteral("{n}"), QString::number(static_cast<qulonglong>(count - named))}});
  }
  return text;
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


// Runs its action when the scope ends, however it ends.
template <class F>
class AtScopeEnd {
 public:
  explicit AtScopeEnd(F action) : action_(std::move(action)) {}
  ~AtScopeEnd() { action_(); }
  AtScopeEnd(const AtScopeEnd&) = delete;
  AtScopeEnd& operator=(const AtScopeEnd&) = delete;

 private:
  F action_;
};

std::string first_surface_id(const Settings& settings) {
  const auto& surfaces = settings.video_surfaces;
  return surfaces.empty() ? std::string() : surfaces.front()->id;
}

}  // namespace

ShowFile::ShowFile(Hooks hooks) : hooks_(std::move(hooks)) {
  Autosave::Hooks save_hooks;
  save_hooks.is_client = [this] { return hooks_.role->is_client(); };
  // The countdown writes where Ctrl+S would: a Save As on its way has chosen the file.
  save_hooks.path = [this] {
    const QString& chosen = last_choice();
    return chosen.isEmpty() ? path_ : chosen;
  };
  save_hooks.playing = [this] { return hooks_.playing(); };
  save_hooks.write = [this](const QString&) { return save_bound(false); };
  autosave_ = std::make_unique<Autosave>(*hooks_.settings, std::move(save_hooks));
  bundle_ = std::make_unique<ShowBundle>(*hooks_.prompts, hooks_.assets);
  // Writer thread: its news are reported on the GUI thread, where the show lives.
  writer_ = std::make_unique<ShowWriter>(
      [this] { QMetaObject::invokeMethod(&context_, [this] { deliver(); }, Qt::QueuedConnection); });
}

ShowFile::~ShowFile() = default;

QString ShowFile::title_for(const QString& path) {
  return path.isEmpty() ? QStringLiteral("Torvaline") : QStringLiteral("Torvaline  -  ") + QFileInfo(path).fileName();
}

void ShowFile::bind(const QString& path) {
  path_ = path;
  hooks_.file_changed(path);
}

const QString& ShowFile::last_choice() const {
  static const QString none;
  for (auto it = pending_.rbegin(); it != pending_.rend(); ++it) {
    if (!it->second.chosen.isEmpty()) return it->second.chosen;
  }
  return none;
}

bool ShowFile::choice_pending() const { return !last_choice().isEmpty(); }

bool ShowFile::will_have_file() const { return !path_.isEmpty() || choice_pending(); }

void ShowFile::follow_writes() {
  if (!choice_pending() && landed_ != path_) bind(landed_);
}

void ShowFile::note_applied(const Json& op, std::int64_t revision) {
  const auto type = op.find("type");
  if (type != op.end() && type->is_string() && Autosave::restarts(type->get_ref<const std::string&>())) {
    doc_revision_ = revision;
  }
  autosave_->note(op);
}

void ShowFile::release() {
  opening_tail_ = nullptr;  // nothing more of the show is started
  // A pending countdown ends with the window: closing writes nothing.
  autosave_->cancel();
  autosave_->hold();
  bundle_->cancel();
  // A quit never cuts a write short.
  writer_->wait_idle();
  deliver();
}

bool ShowFile::client_refuses(const QString& action) {
  if (!hooks_.role->is_client()) return false;
  hooks_.status(i18n::tr("Coworking : {action} indisponible en mode client").replace(QStringLiteral("{action}"), action),
                0);
  return true;
}

// ---- opening ------------------------------------------------------------------------

bool ShowFile::confirm_discard(DiscardFor next) {
  // Asked while a question or an opening is on its way (a shortcut from a MIDI
  // controller, the window closed during a reading): that one decides.
  if (fate_ == Fate::Dropped) return next == DiscardFor::Closing;
  if (fate_ != Fate::Kept) return false;
  // The show lives on the host: a client has nothing of its own to save or to drop.
  if (hooks_.role->is_client()) return true;
  // From here, nothing of the show is written but what the answer asks: a countdown
  // that runs out while the question is open (or while the writes before it end) is
  // only remembered.
  fate_ = Fate::Asked;
  autosave_->hold();
  // A save under way decides whether anything is left unsaved.
  finish_writes();
  if (!has_unsaved_changes()) {
    keep_show();
    return true;
  }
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
  switch (hooks_.prompts->ask(q)) {
    case 0: {
      // What comes next needs the file written.
      fate_ = Fate::Saving;
      const bool saved = save_project() && finish_writes();
      keep_show();
      return saved;
    }
    case 1:
      // Until another show replaces it, or the replacement is given up.
      fate_ = Fate::Dropped;
      return true;
    default:
      keep_show();  // cancelled or dismissed: the show stays
      return false;
  }
}

void ShowFile::keep_show() {
  fate_ = Fate::Kept;
  // A countdown that ran out meanwhile runs out now; none after the session's end.
  if (!hooks_.released()) autosave_->resume();
}

void ShowFile::new_project() {
  if (hooks_.released()) return;
  if (client_refuses(i18n::tr("nouveau projet"))) return;
  if (!confirm_discard(DiscardFor::NewShow)) return;
  const AtScopeEnd kept([this] { keep_show(); });  // a failure keeps the show
  install(Project(), QString());
}

void ShowFile::open_project() {
  if (hooks_.released()) return;
  // Asked before the file dialog: a cancelled question shows no dialog.
  if (!confirm_discard(DiscardFor::Opening)) return;
  // While the dialog is open and the chosen show is read, the dropped edits stay
  // unwritten; a cancelled dialog or a failed opening keeps the show as it was.
  const AtScopeEnd kept([this] { keep_show(); });
  const QString path = hooks_.prompts->open_file(i18n::tr("Ouvrir projet"), QString(),
                                                 i18n::tr("Torvaline (*.tvx);;Tous les fichiers (*)"));
  if (path.isEmpty()) return;
  open_show_file(path, false);
}

void ShowFile::load_project(const QString& path) { open_show_file(path, true); }

void ShowFile::open_show_file(const QString& path, bool ask) {
  if (hooks_.released()) return;  // a released session opens no engine again
  if (client_refuses(i18n::tr("ouvrir un projet"))) return;
  auto refuse = [&](const std::exception& e) {
    spdlog::warn("[MainWindow] ouverture refusée : {} ({})", path.toStdString(), e.what());
    const QString text = fill(i18n::tr("Impossible d'ouvrir « {fichier} » :\n{raison}"),
                              {{QStringLiteral("{fichier}"), path}, {QStringLiteral("{raison}"), open_reason(e)}});
    hooks_.prompts->message(ShowQuestion::Icon::Critical, i18n::tr("Erreur"), text);
  };
  // The file is read and checked before anything of the running show is touched, and
  // before the operator is asked: a file that cannot be opened costs no question.
  Project loaded;
  try {
    // The file named on the command line may have been read while the program started.
    if (auto ahead = take_show_read_ahead(path.toStdString())) {
      loaded = ahead->get();
    } else {
      // Read beside the window's loop: a large show, or a hostile one, never holds it.
      run_beside_event_loop([&] { loaded = Project::load(std::filesystem::path(path.toStdString())); });
    }
    if (!loaded.cuelists.find(loaded.main_cuelist_id)) {
      throw ProjectError("liste principale absente", ProjectError::Kind::BadContent, 0, "liste principale absente");
    }
  } catch (const std::exception& e) {
    refuse(e);
    return;
  }
  if (hooks_.released()) return;  // the window closed while the file was read
  if (ask && !confirm_discard(DiscardFor::Opening)) return;
  const AtScopeEnd kept([this, ask] {
    if (ask) keep_show();  // otherwise the caller's
  });
  const std::vector<TextCut> cuts = std::move(loaded.cut_on_reading);
  const std::size_t cut_count = loaded.cuts_on_reading;
  try {
    install(std::move(loaded), path);
  } catch (const std::exception& e) {
    refuse(e);
    return;
  }
  // Said once, as the show opens: the log alone would leave the operator who saves to
  // lose the rest without a word.
  if (cut_count > 0) {
    ShowQuestion notice;
    notice.title = i18n::tr("Textes coupés");
    notice.text = cuts_notice(cuts, cut_count);
    notice.buttons = {{QStringLiteral("OK"), ShowQuestion::Role::Accept}};
    notice.icon = ShowQuestion::Icon::Warning;
    notice.plain_text = true;  // names from the file
    hooks_.prompts->ask(notice);
  }
}

void ShowFile::install(Project loaded, const QString& path) {
  // The writes of this show end, and are told, before another replaces it.
  finish_writes();
  finish_opening();  // the previous show's, before this one replaces it
  hooks_.install(std::move(loaded));
  // Bound at once: the new document is never left bound to the previous file.
  bind(path);
  landed_ = path;
  {
    // No write is on its way: the writes of this show start from its file.
    std::lock_guard lock(destination_->mutex);
    destination_->path = path;
  }
  autosave_->cancel();  // opening a show does not write it back
  mark_saved();
  // The new show's own: the previous one's edits went with it.
  fate_ = Fate::Kept;
  if (!hooks_.released()) autosave_->resume();
  hooks_.status(QString(), 0);  // what the status line said was of the previous show
  if (!path.isEmpty()) resoudre_chemins_relatifs(hooks_.project(), std::filesystem::path(path.toStdString()));
  // Taken after the paths are resolved: the first undo keeps them absolute.
  hooks_.undo->reset_later();
  if (!path.isEmpty()) preload_all_audio();
  hooks_.show_installed();
  opening_tail_ = [this, path] {
    hooks_.undo->settle();
    hooks_.show_replaced(path);
    if (!path.isEmpty()) {
      hooks_.probe_all();
      add_to_recent(path);
    }
  };
  if (defer_opening_) {
    defer_opening_();
  } else {
    finish_opening();
  }
}

void ShowFile::finish_opening() {
  if (!opening_tail_) return;
  const std::function<void()> tail = std::move(opening_tail_);
  opening_tail_ = nullptr;
  tail();
}

void ShowFile::preload_all_audio() {
  PlaybackEngine* engine = hooks_.engine();
  const auto& audio = engine ? engine->audio() : nullptr;
  if (!audio) return;
  engine->open_persistent_streams();
  // Decoding runs on the cache's bounded pool; the main list comes last so that it is
  // what stays when the cache overflows.
  preload_walk(hooks_.project()._cues_de_toutes_les_listes(), *audio);
}

void ShowFile::add_to_recent(const QString& path) {
  auto& recent = hooks_.settings->recent_projects;
  const std::string p = path.toStdString();
  recent.erase(std::remove(recent.begin(), recent.end(), p), recent.end());
  recent.insert(recent.begin(), p);
  if (recent.size() > RECENT_KEPT) recent.resize(RECENT_KEPT);
  (void)hooks_.settings->save();  // a failure is logged by the settings
}

// ---- saving -------------------------------------------------------------------------

QString ShowFile::with_tvx_extension(const QString& path) {
  if (path.toLower().endsWith(QStringLiteral(".tvx"))) return path;
  const QFileInfo info(path);
  const QString name = info.fileName();
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  const QString stem = dot > 0 ? name.left(dot) : name;
  const qsizetype name_at = path.size() - name.size();
  return path.left(name_at) + stem + QStringLiteral(".tvx");
}

bool ShowFile::save_project() {
  if (write_refused()) return false;
  if (will_have_file()) return save_bound(true);
  return save_project_as();
}

bool ShowFile::save_project_as() {
  if (write_refused()) return false;  // with no dialog either
  const QString path = hooks_.prompts->save_file_with_suffix(i18n::tr("Enregistrer sous"), QString(),
                                                             QStringLiteral("Torvaline (*.tvx)"),
                                                             QStringLiteral("tvx"));
  if (path.isEmpty()) return false;
  return enregistrer_projet(path, true);
}

bool ShowFile::enregistrer_projet(const QString& requested, bool interactif) {
  return hand_over(with_tvx_extension(requested), interactif);
}

bool ShowFile::save_bound(bool interactif) { return hand_over(QString(), interactif); }

bool ShowFile::write_refused() const {
  if (fate_ != Fate::Asked && fate_ != Fate::Dropped) return false;
  // A shortcut's save while the operator is asked about the edits, or after they were
  // dropped: nothing of them may reach a file.
  spdlog::info("[MainWindow] enregistrement ignoré : les modifications du show attendent une réponse ou sont "
               "abandonnées");
  return true;
}

bool ShowFile::hand_over(const QString& chosen, bool interactif) {
  if (write_refused()) return false;
  // With no write on its way, a write that follows the show's file knows it already.
  const QString named = !chosen.isEmpty() ? chosen : path_.isEmpty() ? path_ : with_tvx_extension(path_);
  auto parts = std::make_shared<ShowFileParts>();
  try {
    if (!chosen.isEmpty() || (pending_.empty() && !named.isEmpty())) {
      check_show_path(std::filesystem::path(named.toStdString()));
    }
    // What the reader refuses is never written (the file on disk stays one that opens),
    // and a tree deeper than it takes is never walked for its records.
    hooks_.project().check_reopens();
    *parts = hooks_.file_parts();
  } catch (const std::exception& e) {
    last_write_ok_ = false;
    report_failure(named, interactif, e);
    return false;
  }
  auto target = std::make_shared<QString>();
  // The text is made and written beside the window; the pieces are shared and never
  // changed, so the show may be edited and played meanwhile. A write that follows the
  // show's file learns which one it is there, once the writes before it have ended.
  const std::uint64_t serial = writer_->post([parts = std::shared_ptr<const ShowFileParts>(std::move(parts)), chosen,
                                              target, destination = destination_, hook = write_hook_] {
    QString path = chosen;
    if (path.isEmpty()) {
      std::lock_guard lock(destination->mutex);
      path = destination->path.isEmpty() ? QString() : with_tvx_extension(destination->path);
    }
    *target = path;
    if (path.isEmpty()) return;  // the Save As that was to give the show its file failed
    const std::filesystem::path file(path.toStdString());
    if (chosen.isEmpty()) check_show_path(file);
    if (hook) hook(file);
    write_show_file(file, show_document(*parts));
    std::lock_guard lock(destination->mutex);
    destination->path = path;
  });
  pending_.emplace(serial, PendingWrite{chosen, interactif, doc_revision_, std::move(target)});
  return true;
}

bool ShowFile::writing() const { return !pending_.empty(); }

bool ShowFile::finish_writes() {
  if (writer_->busy()) run_beside_event_loop([writer = writer_.get()] { writer->wait_idle(); });
  deliver();
  return last_write_ok_;
}

void ShowFile::deliver() {
  for (ShowWriter::Outcome& outcome : writer_->take_outcomes()) untold_.push_back(std::move(outcome));
  // One at a time from the oldest: a failure's box runs the loop, where the next news
  // of the writer tell what is left in order.
  while (!untold_.empty()) {
    const ShowWriter::Outcome outcome = std::move(untold_.front());
    untold_.pop_front();
    const auto it = pending_.find(outcome.serial);
    if (it == pending_.end()) continue;
    const PendingWrite write = std::move(it->second);
    pending_.erase(it);
    const QString path = *write.target;
    if (!outcome.failure) {
      if (path.isEmpty()) continue;  // nothing was written: the show had no file
      landed_ = path;
      follow_writes();
      written(write, path);
      continue;
    }
    last_write_ok_ = false;
    // A Save As that failed leaves the show where the writes before it had put it.
    follow_writes();
    const QString named = path.isEmpty() ? write.chosen : path;
    try {
      std::rethrow_exception(outcome.failure);
    } catch (const std::exception& e) {
      report_failure(named, write.interactif, e);
    } catch (...) {
      report_failure(named, write.interactif, std::runtime_error("erreur inconnue"));
    }
  }
}

void ShowFile::written(const PendingWrite& write, const QString& path) {
  last_write_ok_ = true;
  if (write.interactif) {
    hooks_.status(i18n::tr("Enregistré : {chemin}").replace(QStringLiteral("{chemin}"), path), 0);
  } else {
    hooks_.status(
        i18n::tr("Sauvegarde automatique : {nom}").replace(QStringLiteral("{nom}"), QFileInfo(path).fileName()),
        5000);
  }
  add_to_recent(path);
  // The changes made up to the save are written; one made since keeps the show
  // modified, and its countdown runs on.
  saved_revision_ = write.revision;
  if (doc_revision_ == write.revision) autosave_->cancel();
  _noter_usage(hooks_.project());
}

void ShowFile::report_failure(const QString& path, bool interactif, const std::exception& e) {
  const QString reason = save_reason(e);
  if (interactif) {
    spdlog::error("[MainWindow] enregistrement de {} en échec : {}", path.toStdString(), e.what());
    // A session shut down asks nothing more: the log keeps it.
    if (hooks_.released()) return;
    hooks_.prompts->message(ShowQuestion::Icon::Critical, i18n::tr("Erreur de sauvegarde"),
                            fill(i18n::tr("Impossible d'enregistrer « {fichier} » :\n{raison}"),
                                 {{QStringLiteral("{fichier}"), path}, {QStringLiteral("{raison}"), reason}}));
  } else {
    spdlog::warn("[torvaline.sauvegarde] sauvegarde automatique impossible : {}", e.what());
    hooks_.status(fill(i18n::tr("Sauvegarde automatique de {nom} impossible : {erreur}"),
                       {{QStringLiteral("{nom}"), QFileInfo(path).fileName()}, {QStringLiteral("{erreur}"), reason}}),
                  10000);
  }
}

// ---- the host's show ----------------------------------------------------------------

void ShowFile::adopt_host_show(CueListPtr shown, const CueListMap* lists, const std::optional<std::string>& shown_id,
                               const std::string& main_id) {
  if (!shown || hooks_.released()) return;
  finish_opening();
  hooks_.replace_shown(shown);
  if (!lists || lists->empty()) {
    hooks_.probe_all();
    return;
  }
  Project& project = hooks_.project();
  const CueListPtr& current = hooks_.shown();
  CueListMap table;
  table.reserve(lists->size());
  for (const auto& [id, fresh] : *lists) {
    if (!fresh) continue;
    if ((shown_id && id == *shown_id) || fresh == current) {
      table.set(id, current);
      continue;
    }
    const CueListPtr* kept = project.cuelists.find(id);
    // The shown list is the host's shown one now, whatever id it stood under here.
    if (kept && *kept && *kept != current) {
      **kept = *fresh;
      table.set(id, *kept);
    } else {
      table.set(id, fresh);
    }
  }
  project.cuelists = std::move(table);
  if (!main_id.empty() && project.cuelists.contains(main_id)) {
    project.main_cuelist_id = main_id;
  } else if (!project.cuelists.contains(project.main_cuelist_id)) {
    project.main_cuelist_id = project.cuelists.begin()->first;
  }
  hooks_.library_changed();
  // Lengths the host did not send are read here at once, for the files this machine
  // has: the views would otherwise wait for the cue to play on the host.
  hooks_.probe_all();
}

// ---- bundle and imports -------------------------------------------------------------

void ShowFile::make_bundle() {
  if (bundle_->running()) return;  // one bundle at a time
  if (write_refused()) return;  // nor into a bundle
  bundle_->run(hooks_.project(), path_);
}

std::optional<ShowFile::SubtitlesImported> ShowFile::import_srt(const QString& path, std::optional<int> insert_index) {
  std::string group_id;
  SubtitleImportHooks hooks;
  hooks.prompts = hooks_.prompts;
  hooks.refused = [this](const QString& action) { return client_refuses(action); };
  hooks.surface_id = [this] { return first_surface_id(*hooks_.settings); };
  hooks.insert_index = [insert_index] { return insert_index; };
  // The import is an undo step of its own.
  hooks.insert = [this](const std::shared_ptr<GroupCue>& group, std::optional<int> index) {
    return hooks_.edits->add_cue(group, index);
  };
  // The group's whole record follows its addition, as every client receives it.
  hooks.refresh = [this, &group_id](const std::string& id) {
    group_id = id;
    hooks_.edits->change_cue(id, [](Cue&) {}, EditOrigin::ThisWindow, UndoStep::Joined);
  };
  hooks.status = [this](const QString& text, int ms) { hooks_.status(text, ms); };
  const std::optional<int> count = import_subtitles(hooks, path);
  if (!count) return std::nullopt;
  return SubtitlesImported{*count, group_id};
}

std::shared_ptr<const ResultatImport> ShowFile::import_conduite(const QString& path,
                                                                const std::optional<QString>& media_folder,
                                                                const WorkspaceImportView& view) {
  const std::string shown_before = hooks_.project().id_of(hooks_.shown().get());
  std::vector<std::string> made;
  WorkspaceImportHooks hooks;
  hooks.prompts = hooks_.prompts;
  // The show lives on the host: a client's lists would be the host's to make.
  hooks.refused = [this] { return hooks_.role->is_client(); };
  hooks.surface_id = [this] { return first_surface_id(*hooks_.settings); };
  hooks.busy = view.busy;
  hooks.cues_in_show = [this] {
    std::size_t count = 0;
    for (const auto& [id, list] : hooks_.project().cuelists) count += cue_tree_size(list->cues);
    return count;
  };
  hooks.show_document = [this] { return hooks_.project().to_dict(); };
  hooks.create_list = [this, &made](const std::string& id, const std::string& name, const CueVector& cues) {
    if (!hooks_.edits->create_list(id, name, cues)) return false;
    made.push_back(id);
    hooks_.probe(cues);
    return true;
  };
  hooks.show_list = [this, &made, shown_before](const std::string& id) {
    hooks_.show_list(id);
    // The import is the first step of the new list's history: one undo takes every
    // list it made away and shows the list shown before.
    hooks_.undo->set_first_step([this, lists = made, shown_before] {
      if (!shown_before.empty()) hooks_.show_list(shown_before);
      for (const std::string& list : lists) hooks_.edits->delete_list(list);
    });
  };
  hooks.report = view.report;
  hooks.run_off_gui = run_beside_event_loop;
  return import_workspace(hooks, path, media_folder);
}

}  // namespace tvx
