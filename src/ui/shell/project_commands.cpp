/*
 * Replaces, loads and saves the window's show and changes the list it shows, while keeping the
 * engine, the op bus, the panels, the history and the autosave on the same document. New and
 * opened shows both go through install(), which releases the old engine before it makes the next
 * one. Saves, by hand or automatic, end in ecrire_projet(). The constructor connects the history,
 * the autosave and the bus; wire_panels() needs the layout and the window's own panel callbacks,
 * so it comes after them.
 */
#include "ui/shell/project_commands.h"

#include <QFileInfo>
#include <QStatusBar>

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
#include "session/autosave.h"
#include "ui/shell/bundle_command.h"
#include "ui/cue_table/cue_list_widget.h"
#include "ui/shell/engine_state_handover.h"
#include "ui/shell/main_window.h"
#include "ui/shell/main_window_layout.h"
#include "ui/toolkit/prompts.h"
#include "ui/shell/subtitle_import_command.h"
#include "session/undo_history.h"

namespace tvx::ui {

namespace {

QString title_for(const QString& path) {
  return path.isEmpty() ? QStringLiteral("Torvaline") : QStringLiteral("Torvaline  -  ") + QFileInfo(path).fileName();
}

// Null for an unknown id, which load_project() and switch_active_cuelist() test before they use
// the list.
CueListPtr list_of(const Project& project, const std::string& id) {
  const CueListPtr* list = project.cuelists.find(id);
  return list ? *list : nullptr;
}

// Compares the objects, not the ids: a list replaced by another object under the same id no longer
// counts as held.
bool holds(const Project& project, const CueListPtr& list) {
  return std::any_of(project.cuelists.begin(), project.cuelists.end(),
                     [&](const auto& entry) { return entry.second == list; });
}

// Goes down into groups at any depth and requests the audio cues that have a path, in list order.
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

}  // namespace

ProjectCommands::ProjectCommands(MainWindow& window) : QObject(&window), w_(window) {
  UndoHistory::Hooks undo_hooks;
  // Looked up through the window at each call, because cuelist_ changes with every switch, load or
  // replacement.
  undo_hooks.shown = [this]() -> CueList& { return *w_.cuelist_; };
  undo_hooks.refused = [this](const QString& action) { return cowork_client_blocked(action); };
  undo_hooks.restored = [this] { w_.op_bus_->record_replace_cuelist(); };
  undo_hooks.refresh = [this] {
    // The history exists before the layout does; without panels there is nothing to refresh.
    if (!w_.layout_) return;
    CueListWidget* table = w_.layout_->_cuelist_widget;
    table->refresh();
    w_._update_next_label();
    w_._refresh_timeline();
    // The inspector edits the restored object of the selected cue.
    if (const auto id = table->selected_cue_id(); id && w_.layout_->_inspector) {
      w_.layout_->_inspector->load_cue(id->toStdString());
    }
  };
  undo_ = std::make_unique<UndoHistory>(std::move(undo_hooks));

  Autosave::Hooks save_hooks;
  save_hooks.is_client = [this] { return is_cowork_client && is_cowork_client(); };
  save_hooks.path = [this] { return w_._current_project_path; };
  save_hooks.playing = [this] { return playing(); };
  // The false makes a failed automatic save report in the status bar and the log, where a dialog
  // would interrupt the operator.
  save_hooks.write = [this](const QString& path) { return enregistrer_projet(path, false); };
  autosave_ = std::make_unique<Autosave>(w_.services_.settings, std::move(save_hooks));

  bundle_ = std::make_unique<BundleCommand>(&w_, w_.services_.prompts, w_.services_.assets);

  connect(w_.op_bus_.get(), &OpBus::op_applied, this, [this](const Json& op, qint64 revision) {
    const auto type = op.find("type");
    // get_ref() needs a string, so a missing type or one of another kind is ruled out first. Ops
    // that do not pass leave doc_revision_ alone but still reach the autosave.
    if (type != op.end() && type->is_string() && Autosave::restarts(type->get_ref<const std::string&>())) {
      doc_revision_ = revision;
    }
    autosave_->note(op);
  });
  replaced_hook_ = w_.op_bus_->set_on_cuelist_replaced([this](const CueListPtr& list) { on_bus_cuelist_replaced(list); });
  library_hook_ = w_.op_bus_->set_on_library_changed([this] { on_bus_library_changed(); });
}

ProjectCommands::~ProjectCommands() = default;

void ProjectCommands::wire_panels() {
  MainWindowLayout& layout = *w_.layout_;
  layout._cuelist_widget->on_before_mutation = [this] { undo_->before_mutation(); };
  // Panel edits feed the history after the window has recorded them.
  auto then_undo = [this](std::function<void(const std::string&)> first) {
    return [this, first = std::move(first)](const std::string& id) {
      if (first) first(id);
      undo_->on_change();
    };
  };
  // The callback the window has set is wrapped, not replaced. It must therefore be in place before
  // this runs: one assigned later would drop the history's part, and a second run would feed the
  // history twice per edit.
  if (layout._inspector) layout._inspector->on_cue_changed = then_undo(layout._inspector->on_cue_changed);
  if (layout._timeline) layout._timeline->on_cue_changed = then_undo(layout._timeline->on_cue_changed);
  if (layout._cuelist_library) {
    layout._cuelist_library->on_cuelist_activated = [this](const std::string& id) { switch_active_cuelist(id); };
    layout._cuelist_library->on_library_changed = [this] { on_cuelist_library_changed(); };
  }
}

// ---- document ---------------------------------------------------------------------

bool ProjectCommands::cowork_client_blocked(const QString& action) {
  // True means refused and already reported in the status bar, so callers just return. An unset
  // is_cowork_client counts as not being a client.
  if (!is_cowork_client || !is_cowork_client()) return false;
  w_.statusBar()->showMessage(QStringLiteral("Coworking : ") + action + QStringLiteral(" indisponible en mode client"));
  return true;
}

// True lets the caller go on and drop the current show.
bool ProjectCommands::confirm_discard() {
  if (!has_unsaved_changes()) return true;
  Question q;
  q.title = i18n::tr("Modifications non enregistrées");
  q.text = i18n::tr("Le projet contient des modifications non enregistrées. Les enregistrer avant de fermer ?");
  q.buttons = {{i18n::tr("Enregistrer"), QMessageBox::AcceptRole},
               {i18n::tr("Ne pas enregistrer"), QMessageBox::DestructiveRole},
               {i18n::tr("Annuler"), QMessageBox::RejectRole}};
  q.default_button = 0;
  q.icon = PromptIcon::Warning;
  switch (w_.services_.prompts.ask(&w_, q)) {
    case 0:
      // A failed save, or a cancelled file dialog for an untitled show, gives false, so the
      // unsaved show is kept. The case numbers follow the order of q.buttons.
      return save_project();
    case 1:
      return true;
    default:
      return false;  // cancelled or dismissed: the show stays
  }
}

void ProjectCommands::new_project() {
  if (w_._shutdown_done) return;
  if (cowork_client_blocked(QStringLiteral("nouveau projet"))) return;
  if (!confirm_discard()) return;
  // The empty path marks an untitled show: install() then skips path resolution, preloading,
  // duration probing and the recent list.
  install(Project(), QString());
}

void ProjectCommands::open_project() {
  if (w_._shutdown_done) return;
  if (!confirm_discard()) return;
  const QString path = w_.services_.prompts.open_file(&w_, QStringLiteral("Ouvrir projet"), QString(),
                                                      QStringLiteral("Torvaline (*.tvx);;Tous (*)"));
  if (path.isEmpty()) return;
  load_project(path);
}

void ProjectCommands::load_project(const QString& path) {
  if (w_._shutdown_done) return;  // a released window opens no engine again
  if (cowork_client_blocked(QStringLiteral("ouvrir un projet"))) return;
  auto refuse = [&](const char* what) {
    spdlog::warn("[MainWindow] ouverture refusée : {} ({})", path.toStdString(), what);
    w_.services_.prompts.message(&w_, PromptIcon::Critical, i18n::tr("Erreur"),
                                 i18n::tr("Impossible d'ouvrir:") + QLatin1Char('\n') + QString::fromUtf8(what));
  };
  // The file is read and checked before anything of the running show is touched.
  Project loaded;
  try {
    loaded = Project::load(std::filesystem::path(path.toStdString()));
    // install() takes this list as the shown one without a test, so a file whose main id names no
    // list is turned away while the running show is still whole.
    if (!list_of(loaded, loaded.main_cuelist_id)) throw ProjectError("liste principale absente");
  } catch (const std::exception& e) {
    refuse(e.what());
    return;
  }
  try {
    install(std::move(loaded), path);
  } catch (const std::exception& e) {
    refuse(e.what());
    return;
  }
  // Reached only when both the reading and the installation went through.
  emit w_.project_loaded(path);
}

void ProjectCommands::install(Project loaded, const QString& path) {
  // The old engine releases its devices before the new one opens them.
  w_.handover_->watch(nullptr);
  // A shutdown that throws is logged and the change of show goes on: the old engine is dropped in
  // either case.
  try {
    w_.engine_->shutdown();
  } catch (const std::exception& e) {
    spdlog::error("[MainWindow] arrêt du moteur en échec : {}", e.what());
  }
  w_.engine_.reset();
  w_.project_ = std::move(loaded);
  // Taken from w_.project_ after the move, so that the window and the project's table share one
  // list object.
  w_.cuelist_ = list_of(w_.project_, w_.project_.main_cuelist_id);
  // Bound at once: the new document is never left bound to the previous file.
  w_._current_project_path = path;
  w_.setWindowTitle(title_for(path));
  w_.engine_ = w_.make_engine();
  w_.layout_->show_cuelist(w_.cuelist_, w_.project_);
  if (w_.layout_->_cuelist_library) w_.layout_->_cuelist_library->set_active(w_.project_.main_cuelist_id);
  w_.point_bus();
  w_.op_bus_->record_replace_cuelist();
  // Comes after the replacement is recorded on the bus, so that a save requested by that op is
  // dropped too.
  autosave_->cancel();  // opening a show does not write it back
  mark_saved();
  if (!path.isEmpty()) resolve_relative_paths(path);
  // Taken after the paths are resolved: the first undo keeps them absolute.
  undo_->reset();
  // Preloading reads the cues' file paths, so it has to follow resolve_relative_paths().
  if (!path.isEmpty()) preload_all_audio();
  w_._refresh_ui();
  if (!path.isEmpty()) {
    w_._probe_media_durations();
    add_to_recent(path);
  }
}

void ProjectCommands::resolve_relative_paths(const QString& project_path) {
  resoudre_chemins_relatifs(w_.project_, std::filesystem::path(project_path.toStdString()));
}

void ProjectCommands::preload_all_audio() {
  const auto& audio = w_.engine_->audio();
  if (!audio) return;
  // Persistent streams exist on AudioEngine alone; another implementation of the contract skips
  // this and still preloads.
  if (auto* engine = dynamic_cast<AudioEngine*>(audio.get())) engine->open_persistent_streams();
  // Decoding runs on the cache's bounded pool; the main list comes last so that it is
  // what stays when the cache overflows.
  preload_walk(w_._cues_de_toutes_les_listes(), *audio);
}

void ProjectCommands::add_to_recent(const QString& path) {
  auto& recent = w_.services_.settings.recent_projects;
  const std::string p = path.toStdString();
  // Removing the path first moves a known show to the front without a duplicate: a, b, c with b
  // opened becomes b, a, c. The resize then drops the oldest entries.
  recent.erase(std::remove(recent.begin(), recent.end(), p), recent.end());
  recent.insert(recent.begin(), p);
  if (recent.size() > RECENT_KEPT) recent.resize(RECENT_KEPT);
  (void)w_.services_.settings.save();  // a failure is logged by the settings
}

// ---- saving -----------------------------------------------------------------------

QString ProjectCommands::with_tvx_extension(const QString& path) {
  // Any letter case is accepted, so "Show.TVX" stays as typed.
  if (path.toLower().endsWith(QStringLiteral(".tvx"))) return path;
  const QFileInfo info(path);
  const QString name = info.fileName();
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  // Another extension is replaced: "show.old" gives "show.tvx". A dot in first place is part of
  // the name, so ".show" gives ".show.tvx". Only the file name is searched, so a dot in a folder's
  // name does not count.
  const QString stem = dot > 0 ? name.left(dot) : name;
  const qsizetype name_at = path.size() - name.size();
  return path.left(name_at) + stem + QStringLiteral(".tvx");
}

bool ProjectCommands::save_project() {
  if (!w_._current_project_path.isEmpty()) return enregistrer_projet(w_._current_project_path, true);
  return save_project_as();
}

bool ProjectCommands::save_project_as() {
  const QString path = w_.services_.prompts.save_file_with_suffix(&w_, QStringLiteral("Enregistrer sous"), QString(),
                                                                  QStringLiteral("Torvaline (*.tvx)"),
                                                                  QStringLiteral("tvx"));
  // A cancelled dialog counts as not saved, which makes confirm_discard() keep the show.
  if (path.isEmpty()) return false;
  return enregistrer_projet(path, true);
}

bool ProjectCommands::enregistrer_projet(const QString& path, bool interactif) { return ecrire_projet(path, interactif); }

bool ProjectCommands::ecrire_projet(const QString& requested, bool interactif) {
  try {
    const QString path = with_tvx_extension(requested);
    // Throws on failure, before the path, the title and the saved mark change: the show then stays
    // bound to its earlier file and still counts as unsaved.
    w_.project_.save(std::filesystem::path(path.toStdString()));
    w_._current_project_path = path;
    w_.setWindowTitle(title_for(path));
    if (interactif) {
      w_.statusBar()->showMessage(QStringLiteral("Enregistre : ") + path);
    } else {
      w_.statusBar()->showMessage(
          i18n::tr("Sauvegarde automatique : {nom}").replace(QStringLiteral("{nom}"), QFileInfo(path).fileName()), 5000);
    }
    add_to_recent(path);
    // The file now holds the current state, so a pending automatic save has nothing left to write.
    autosave_->cancel();
    mark_saved();
    return true;
  } catch (const std::exception& e) {
    const QString error = QString::fromUtf8(e.what());
    if (interactif) {
      spdlog::error("[MainWindow] enregistrement en échec : {}", e.what());
      w_.services_.prompts.message(&w_, PromptIcon::Critical, i18n::tr("Erreur de sauvegarde"), error);
    } else {
      spdlog::warn("[torvaline.sauvegarde] sauvegarde automatique impossible : {}", e.what());
      w_.statusBar()->showMessage(
          i18n::tr("Sauvegarde automatique impossible : {erreur}").replace(QStringLiteral("{erreur}"), error), 10000);
    }
    return false;
  }
}

bool ProjectCommands::playing() const {
  // Looks at all the lists, since cues of a list shown earlier go on playing after a switch.
  return lecture_en_cours(w_.engine_->cues_en_prewait(), w_.project_.cuelists, w_.cuelist_.get());
}

// ---- shown cue list ---------------------------------------------------------------

void ProjectCommands::switch_active_cuelist(const std::string& cuelist_id) {
  const CueListPtr list = list_of(w_.project_, cuelist_id);
  // An unknown id changes nothing: the current list stays shown.
  if (!list) return;
  w_.cuelist_ = list;
  w_.layout_->show_cuelist(list, w_.project_);
  // The same engine: what plays from the previous list goes on.
  w_.engine_->set_cuelist(list);
  w_.point_bus();
  // The recorded steps belong to the list shown before and must not be applied to this one.
  undo_->reset();
  w_._refresh_ui();
  w_._probe_media_durations();
}

void ProjectCommands::on_cuelist_library_changed() {
  InspectorPanelInterface* inspector = w_.layout_ ? w_.layout_->_inspector.get() : nullptr;
  if (!inspector) return;
  if (const auto id = inspector->current_cue_id()) inspector->load_cue(*id);
}

void ProjectCommands::on_bus_cuelist_replaced(const CueListPtr& new_cl) {
  // The project's table of lists holds the new object under the shown list's id, so
  // the engine, the library and the next save see the list that is shown.
  for (const auto& [id, list] : w_.project_.cuelists) {
    // Found by object, so w_.cuelist_ must still be the old list here; it takes the new one only
    // after the loop.
    if (list == w_.cuelist_) {
      // Copied because `id` refers into the table that set() changes. The break ends the walk
      // before the changed table is read again.
      const std::string key = id;
      w_.project_.cuelists.set(key, new_cl);
      break;
    }
  }
  w_.cuelist_ = new_cl;
  if (MainWindowLayout* layout = w_.layout_) {
    layout->_cuelist_widget->cuelist = new_cl;
    if (layout->_active_media) layout->_active_media->set_cuelists(new_cl, &w_.project_.cuelists);
    if (layout->_timeline) layout->_timeline->set_cuelist(new_cl);
    if (InspectorPanelInterface* inspector = layout->_inspector.get()) {
      // Read before set_cuelist(), so that the cue can be looked up in the new list whatever that
      // call does to the panel.
      const auto shown = inspector->current_cue_id();
      inspector->set_cuelist(new_cl, &w_.project_.cuelists);
      // The panel edits a cue object, and the one it had belongs to the old list: the same id is
      // loaded from the new list, or the panel is cleared when the cue is gone.
      if (shown && new_cl->get_by_id(*shown)) {
        inspector->load_cue(*shown);
      } else if (shown) {
        inspector->clear();
      }
    }
    if (layout->_cuelist_library) layout->_cuelist_library->refresh();
  }
  w_.engine_->set_cuelist(new_cl);
  // No reset() here, unlike a switch: the same list stays shown, only as a new object.
  undo_->renew_rest_state();
}

void ProjectCommands::on_bus_library_changed() {
  MainWindowLayout* layout = w_.layout_;
  if (!layout) return;
  if (layout->_cuelist_library) layout->_cuelist_library->refresh();
  // The shown list has left the project, so the window falls back to the main one. The switch
  // refreshes the views itself, hence the early return.
  if (!holds(w_.project_, w_.cuelist_)) {
    const std::string main_id = w_.project_.main_cuelist_id;
    switch_active_cuelist(main_id);
    if (layout->_cuelist_library) layout->_cuelist_library->set_active(main_id);
    return;
  }
  layout->_cuelist_widget->refresh();
  if (InspectorPanelInterface* inspector = layout->_inspector.get()) {
    // The cue being edited may have gone with the change; an inspector left on it would edit a cue
    // outside the shown list.
    if (const auto id = inspector->current_cue_id(); id && !w_.cuelist_->get_by_id(*id)) inspector->clear();
  }
}

// ---- bundle and subtitles -----------------------------------------------------------

void ProjectCommands::make_bundle() {
  if (bundle_->running()) return;  // one bundle at a time
  bundle_->run(w_.project_, w_._current_project_path);
}

void ProjectCommands::import_srt(const QString& path) {
  SubtitleImportHooks hooks;
  hooks.parent = &w_;
  hooks.prompts = &w_.services_.prompts;
  hooks.refused = [this](const QString& action) { return cowork_client_blocked(action); };
  hooks.surface_id = [this] {
    // The first configured surface is used; with none configured the id is empty.
    const auto& surfaces = w_.services_.settings.video_surfaces;
    return surfaces.empty() ? std::string() : surfaces.front()->id;
  };
  hooks.insert_index = [this]() -> std::optional<int> {
    // After the top-level cue of the current row (a child row counts as its group's).
    CueListWidget* table = w_.layout_->_cuelist_widget;
    const auto& rows = table->virtual_rows();
    int row = table->currentRow();
    // No current row, or one past the rows: the place is left to add_cue().
    if (row < 0 || row >= static_cast<int>(rows.size())) return std::nullopt;
    while (row > 0 && rows[row].depth > 0) --row;
    // With rows of depth 0, 1, 1, 0 and the third one current, the loop climbs to the first. If
    // its cue has index 0, the new group goes in at 1, right after the whole group.
    const int index = w_.cuelist_->get_index(rows[row].cue->id);
    if (index < 0) return std::nullopt;
    return index + 1;
  };
  hooks.insert = [this](const std::shared_ptr<GroupCue>& group, std::optional<int> index) {
    // Has to precede add_cue(), so that the history sees the list without the imported group.
    undo_->before_mutation();  // the import is an undo step of its own
    return w_.op_bus_->add_cue(group, index);
  };
  hooks.refresh = [this](const std::string& group_id) {
    w_.layout_->_cuelist_widget->refresh();
    w_._refresh_ui();
    w_._on_cue_changed(group_id);
    // Closes the step opened in the insert hook, once the table and the window have taken in the
    // new group.
    undo_->commit();
  };
  hooks.status = [this](const QString& text, int ms) { w_.statusBar()->showMessage(text, ms); };
  import_subtitles(hooks, path);
}

}  // namespace tvx::ui
