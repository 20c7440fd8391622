// The subtitle import command: a SubRip file chosen by the operator becomes one
// playlist group of text cues, inserted after the current row through the operation
// bus (an undo step of its own).
//
// GUI thread only.
#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tvx {

class GroupCue;
class ShowPrompts;

struct SubtitleImportHooks {
  ShowPrompts* prompts = nullptr;
  std::function<bool(const QString& action)> refused;  // collaboration client
  std::function<std::string()> surface_id;             // first projection surface, "" for none
  // The top-level index after which the group goes, none to append.
  std::function<std::optional<int>()> insert_index;
  // Inserts and records the group; false when the bus refused it.
  std::function<bool(const std::shared_ptr<GroupCue>&, std::optional<int>)> insert;
  std::function<void(const std::string& group_id)> refresh;
  std::function<void(const QString& text, int ms)> status;
};

// The group's name: the file name without its last extension ("acte1.fr.srt" gives
// "acte1.fr"; ".srt" stays whole).
QString subtitle_group_name(const QString& path);

// Runs the command; `path` empty asks for the file. The number of subtitles imported,
// or none when nothing was imported.
std::optional<int> import_subtitles(const SubtitleImportHooks& hooks, const QString& path = QString());

}  // namespace tvx
