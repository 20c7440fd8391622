// The open show's file: new, open, save, save as, autosave, the recent list, the
// bundle, the subtitle and workspace imports, a collaboration client's adoption of the
// host's show, and what the operator is told when one of them fails. The show itself
// (its project, engine and shown list) stays the session's: this side reads and checks
// files, asks the operator, and hands a checked show to the session to install.
//
// GUI thread only.
#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "core/models/cue.h"
#include "core/models/cuelist.h"
#include "core/models/json_fwd.h"
#include "core/project.h"
#include "session/show_writer.h"

namespace tvx {

struct ResultatImport;

class Autosave;
class CollaborationRole;
class PlaybackEngine;
class Settings;
class ShowBundle;
class ShowEdits;
class ShowPrompts;
class ShowSession;
class UndoHistory;

// What the operator is about to do when the show has unsaved changes: the question
// names it.
enum class DiscardFor {
  Closing,  // the window closes or the program quits
  Opening,  // another show file replaces this one
  NewShow,  // an empty show replaces this one
};

class ShowFile {
 public:
  static constexpr int RECENT_KEPT = 10;

  // What the file side reaches of the session; every member is set, and outlives it.
  struct Hooks {
    ShowPrompts* prompts = nullptr;
    Settings* settings = nullptr;
    ShowEdits* edits = nullptr;
    UndoHistory* undo = nullptr;
    const CollaborationRole* role = nullptr;
    std::function<Project&()> project;
    std::function<const CueListPtr&()> shown;
    // The show's file in pieces as it stands, for the writer (see ShowFileParts).
    std::function<ShowFileParts()> file_parts;
    std::function<PlaybackEngine*()> engine;
    // Makes `loaded` the open show, its main list shown, with a new engine; the views
    // hear of it by show_installed, once the file side has bound and prepared it.
    std::function<void(Project loaded)> install;
    std::function<void()> show_installed;
    // Shows another list of the show.
    std::function<void(const std::string& cuelist_id)> show_list;
    // The shown list becomes `list` as a "replace_cuelist" record makes it.
    std::function<void(const CueListPtr& list)> replace_shown;
    // The show's lists were added, renamed or removed.
    std::function<void()> library_changed;
    // A new or opened show is in place; the file is bound to another path.
    std::function<void(const QString& path)> show_replaced;
    std::function<void(const QString& path)> file_changed;
    // Lengths of these cues' media, or of every list's, are learnt in the background.
    std::function<void(const CueVector& cues)> probe;
    std::function<void()> probe_all;
    std::function<bool()> playing;
    std::function<bool()> released;  // the session was shut down
    std::function<void(const QString& text, int timeout_ms)> status;
    std::filesystem::path assets;  // the bundle's folder icon
  };

  explicit ShowFile(Hooks hooks);
  ~ShowFile();
  ShowFile(const ShowFile&) = delete;
  ShowFile& operator=(const ShowFile&) = delete;

  // The file the show is bound to, "" for none.
  const QString& path() const { return path_; }
  // The window title for a show bound to `path` ("" for none).
  static QString title_for(const QString& path);
  // A path ending in ".tvx" (any case) as it is; otherwise its last extension
  // replaced by ".tvx", or ".tvx" appended.
  static QString with_tvx_extension(const QString& path);

  void new_project();
  void open_project();
  // Opens a show file; the running show is replaced only once the file was read and
  // checked, and, when it has unsaved changes, the operator agreed to save or drop
  // them. Reports a failure to the operator and keeps the show. Never throws.
  void load_project(const QString& path);
  // Save writes to the file the show is bound to, or will be once the writes handed
  // over end; without one, it is Save As.
  bool save_project();
  bool save_project_as();
  // The one write of the show file; `interactif` false for the autosave (reported in
  // the status line and the log instead of a box). The show as it stands is handed to
  // the writer, behind any write under way; once written, the status line says so,
  // the changes made up to the save count as saved, and the show is bound to the file
  // unless the operator has chosen another one since (a Save As still on its way).
  // True when handed over; false when refused at once (said as a failed write is).
  bool enregistrer_projet(const QString& path, bool interactif = true);
  // The same write to the file the show is bound to once the writes handed over
  // before it have ended (the one a Save As on its way chose, or the previous one when
  // that Save As fails): Ctrl+S, and the autosave with `interactif` false.
  bool save_bound(bool interactif);
  // The show has a file, or a save on its way gives it one.
  bool will_have_file() const;
  // A write is handed over and not yet reported.
  bool writing() const;
  // Waits, the window's events going on but the operator's input held, until the
  // writes handed over so far have ended, and reports them; true when the last one
  // wrote its file (or there was none).
  bool finish_writes();
  // Tests: called with the file's path before each write of the show file, on the
  // thread that writes it (to hold a write while the show goes on).
  void set_write_hook_for_tests(std::function<void(const std::filesystem::path&)> hook) {
    write_hook_ = std::move(hook);
  }
  void add_to_recent(const QString& path);
  // Unsaved changes: a document operation since the show was last written or opened.
  bool has_unsaved_changes() const { return doc_revision_ != saved_revision_; }
  void mark_saved() { saved_revision_ = doc_revision_; }
  // Save, discard or cancel when the show has unsaved changes, the question naming
  // what comes next; false: keep the show. Waits first for the writes under way, and
  // for the save it makes. Nothing of the show is written while the question is open;
  // after "Ne pas enregistrer", nothing until another show replaces it (or, for an
  // opening given up, until the show is kept again). A client's show is the host's:
  // nothing is asked. One question at a time: asked again meanwhile, false (true for
  // a closing once the edits are dropped already).
  bool confirm_discard(DiscardFor next = DiscardFor::Closing);

  // An opened show's list is shown first; the rest of the opening (the show notice, the
  // length probes, the recent list) waits for `defer`'s call of finish_opening(), so
  // that a large show's table paints first. Without it, it runs at once.
  void set_opening_deferral(std::function<void()> defer) { defer_opening_ = std::move(defer); }
  // Runs what the last opening left, if anything is left.
  void finish_opening();

  // A collaboration client takes the host's show, read and checked already: `shown`
  // becomes the shown list as a "replace_cuelist" record makes it (every view and the
  // engine re-point, a new undo baseline), a remote change never sent back. With
  // `lists` (not empty), the show's lists follow the host's, in its order: a list both
  // have keeps its object here, its content copied in, so that whoever holds it stays
  // valid; lists the host lacks go; `shown_id` names the shown list among them (none
  // or an unknown one: the main list is shown); `main_id` becomes the main list's id
  // when not empty. The media lengths no cue knows yet are then probed at once.
  void adopt_host_show(CueListPtr shown, const CueListMap* lists, const std::optional<std::string>& shown_id,
                       const std::string& main_id);

  // Copies the show and its media into a folder of their own (one copy at a time).
  void make_bundle();
  ShowBundle& bundle() const { return *bundle_; }
  Autosave& autosave() const { return *autosave_; }

  // Imports a SubRip file (asked when `path` is empty) as one group of text cues put at
  // `insert_index` (none: at the end), an undo step of its own. The number of
  // subtitles imported and the group's id, if any.
  struct SubtitlesImported {
    int count = 0;
    std::string group_id;
  };
  std::optional<SubtitlesImported> import_srt(const QString& path, std::optional<int> insert_index);
  // Imports a workspace file (asked when `path` is empty) as new lists of the show,
  // each one record that carries its cues, the first shown; one undo removes them.
  // Media are looked for in `media_folder` too, asked for when none and some are
  // missing. The result the lists were made from, or null when the command stopped
  // before converting.
  struct WorkspaceImportView {
    std::function<void(bool)> busy;
    std::function<void(const std::shared_ptr<const ResultatImport>&)> report;
  };
  std::shared_ptr<const ResultatImport> import_conduite(const QString& path, const std::optional<QString>& media_folder,
                                                        const WorkspaceImportView& view);

 private:
  // The session hands over what the bus applied and its release.
  friend class ShowSession;

  // Every record the bus applied, with its revision.
  void note_applied(const Json& op, std::int64_t revision);
  // The session is released: nothing more of an opening runs, a bundle stops, the
  // writes under way end.
  void release();
  // Reads and checks `path`, then, when `ask` and the show has unsaved changes, asks
  // before it replaces the show.
  void open_show_file(const QString& path, bool ask);
  // What becomes of the show's unsaved edits while another show is on its way.
  enum class Fate {
    Kept,     // the show's own: written by its saves and its countdown
    Asked,    // the question is open: nothing of it is written
    Saving,   // "Enregistrer": the answer's save alone is written
    Dropped,  // "Ne pas enregistrer": nothing of it is written until it is replaced
  };
  // True, logged, while the show's writes are refused (asked, or dropped).
  bool write_refused() const;
  // The replacement was given up (a cancelled dialog, a failed opening): the show is
  // as it was before the question, its edits unsaved, its countdown its own again.
  void keep_show();
  // Makes `loaded` the open show, bound to `path` ("" for a new show).
  void install(Project loaded, const QString& path);
  void bind(const QString& path);
  void preload_all_audio();
  // True, after saying so in the status line, when this program is a collaboration client.
  bool client_refuses(const QString& action);
  // Where the writes that follow the show's file go: the file it is bound to once the
  // writes before them have ended. The writer's thread moves it as each write lands;
  // the GUI thread sets it only while no write is on its way.
  struct Destination {
    std::mutex mutex;
    QString path;
  };
  // A write handed over, until its outcome is reported.
  struct PendingWrite {
    QString chosen;  // the file the operator named; "" for one that follows the show's
    bool interactif = true;
    std::int64_t revision = 0;  // the document's at the save
    // The file written, set on the writer's thread before the write ("" when a write
    // that follows found no file), read once its outcome is taken.
    std::shared_ptr<QString> target;
  };
  bool hand_over(const QString& chosen, bool interactif);
  // The file the operator named for the latest write still on its way ("" when none).
  const QString& last_choice() const;
  // A write the operator named a file for is still on its way.
  bool choice_pending() const;
  // The show follows its writes once no later choice of the operator is on its way.
  void follow_writes();
  // Reports the writes that ended (GUI thread).
  void deliver();
  void written(const PendingWrite& write, const QString& path);
  void report_failure(const QString& path, bool interactif, const std::exception& e);

  Hooks hooks_;
  QString path_;
  std::int64_t doc_revision_ = 0;
  std::int64_t saved_revision_ = 0;
  std::function<void(const std::filesystem::path&)> write_hook_;
  bool last_write_ok_ = true;
  Fate fate_ = Fate::Kept;
  std::map<std::uint64_t, PendingWrite> pending_;
  // Outcomes taken from the writer and not told yet, oldest first: a box that runs the
  // loop while one is told lets the later ones be told after it, never before.
  std::deque<ShowWriter::Outcome> untold_;
  QString landed_;  // the file the writes reported so far leave the show bound to
  std::shared_ptr<Destination> destination_ = std::make_shared<Destination>();
  std::function<void()> defer_opening_;
  std::function<void()> opening_tail_;
  std::unique_ptr<Autosave> autosave_;
  std::unique_ptr<ShowBundle> bundle_;
  QObject context_;  // where the writer's news reach the GUI thread
  std::unique_ptr<ShowWriter> writer_;  // after context_: ended first
};

}  // namespace tvx
