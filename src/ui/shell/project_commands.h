// The show as a document in the main window: new and open (the old show is replaced
// only once the new file has been read and checked), save and save as through one
// write entry, the recent list, the unsaved-changes question, the shown cue list
// switched or replaced by the bus, and the audio preload of an opened show. Owns the
// undo history, the autosave countdown, the bundle and subtitle-import commands.
//
// GUI thread only.
#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/project.h"
#include "core/subscription.h"

namespace tvx {
class Autosave;
class UndoHistory;
}  // namespace tvx

namespace tvx::ui {

class BundleCommand;
class MainWindow;

class ProjectCommands final : public QObject {
  Q_OBJECT

 public:
  static constexpr int RECENT_KEPT = 10;

  // Made once the window's bus exists; `wire_panels` once its layout exists.
  explicit ProjectCommands(MainWindow& window);
  ~ProjectCommands() override;
  void wire_panels();

  // Whether the window is a collaboration client; empty while collaboration is not
  // part of the program (never a client).
  std::function<bool()> is_cowork_client;

  void new_project();
  void open_project();
  void load_project(const QString& path);
  bool save_project();
  bool save_project_as();
  // The one write of the show file; `interactif` false for the autosave (reported in
  // the status bar and the log instead of a box). True when written.
  bool enregistrer_projet(const QString& path, bool interactif = true);
  void add_to_recent(const QString& path);
  void preload_all_audio();
  void resolve_relative_paths(const QString& project_path);
  // True, after saying so in the status bar, when the window is a collaboration client.
  bool cowork_client_blocked(const QString& action);

  // Unsaved changes: a document operation since the show was last written or opened.
  bool has_unsaved_changes() const { return doc_revision_ != saved_revision_; }
  void mark_saved() { saved_revision_ = doc_revision_; }
  // Save, discard or cancel when the show has unsaved changes; false: keep the show.
  bool confirm_discard();

  void switch_active_cuelist(const std::string& cuelist_id);
  void on_cuelist_library_changed();
  void on_bus_cuelist_replaced(const CueListPtr& new_cl);
  void on_bus_library_changed();

  void make_bundle();
  void import_srt(const QString& path = QString());

  UndoHistory& undo() const { return *undo_; }
  Autosave& autosave() const { return *autosave_; }
  BundleCommand& bundle() const { return *bundle_; }

  // A path ending in ".tvx" (any case) as it is; otherwise its last extension
  // replaced by ".tvx", or ".tvx" appended.
  static QString with_tvx_extension(const QString& path);

 private:
  // Makes `loaded` the window's document, bound to `path` ("" for a new show).
  void install(Project loaded, const QString& path);
  bool ecrire_projet(const QString& path, bool interactif);
  bool playing() const;

  MainWindow& w_;
  std::unique_ptr<UndoHistory> undo_;
  std::unique_ptr<Autosave> autosave_;
  std::unique_ptr<BundleCommand> bundle_;
  std::int64_t doc_revision_ = 0;
  std::int64_t saved_revision_ = 0;
  Subscription replaced_hook_;
  Subscription library_hook_;
};

}  // namespace tvx::ui
