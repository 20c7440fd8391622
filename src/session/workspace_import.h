// The workspace import command: a workspace file chosen by the operator becomes new
// cue lists of the open show, one per list of the workspace, then a report of every
// cue. Reading and conversion run on a worker thread while the GUI thread keeps
// serving events; each list is made with its cues by one record of the open show.
//
// GUI thread only.
#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/models/cue.h"
#include "core/models/json_values.h"

namespace tvx {

class ShowPrompts;
struct ResultatImport;

// At most this many missing media are named in the media folder question.
inline constexpr int MAX_NAMED_MISSING_MEDIA = 20;
// Characters of each path named there.
inline constexpr std::size_t MAX_SHOWN_PATH_CHARS = 1024;

struct WorkspaceImportHooks {
  ShowPrompts* prompts = nullptr;
  std::function<bool()> refused;            // joined to a host: the import is refused
  std::function<std::string()> surface_id;  // first projection surface, "" for none
  std::function<void(bool)> busy;           // while reading and converting
  std::function<std::size_t()> cues_in_show;  // the show's cues now, every list and group; 0 when empty
  // The show's document now (what its file would hold), weighed away from the GUI
  // thread; none when empty.
  std::function<Json()> show_document;
  // Makes the list, holding the converted cues, numbered; false when refused.
  std::function<bool(const std::string& id, const std::string& name, const CueVector& cues)> create_list;
  std::function<void(const std::string& id)> show_list;  // the first list made
  std::function<void(const std::shared_ptr<const ResultatImport>&)> report;
  // Runs `work` away from the GUI thread and returns once it ended; inline when empty.
  std::function<void(const std::function<void()>& work)> run_off_gui;
};

// The media folder question: the count, then at most MAX_NAMED_MISSING_MEDIA paths and
// how many more, then the question.
QString missing_media_text(const std::vector<std::string>& missing);

// The list name for a workspace list without one: the file's name without its folder
// and its last extension.
QString workspace_list_name(const QString& path);

// Runs `work` on a new thread while this thread's event loop keeps running; rethrows
// what `work` threw. Inline when no event loop can run.
void run_beside_event_loop(const std::function<void()>& work);

// Runs the command; `path` empty asks for the file, `media_folder` none asks for a
// folder when media are missing. The result the lists were made from, or null when
// the command stopped before converting.
std::shared_ptr<const ResultatImport> import_workspace(const WorkspaceImportHooks& hooks, const QString& path = {},
                                                       const std::optional<QString>& media_folder = std::nullopt);

}  // namespace tvx
