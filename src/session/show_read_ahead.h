// A show file named on the command line, read and checked on a thread of its own while
// the program starts (fonts, splash, window), so that the main window shows the show
// sooner after it appears. One reading at a time; all calls on the GUI thread.
#pragma once

#include <future>
#include <optional>
#include <string>

#include "core/project.h"

namespace tvx {

// GUI thread: starts reading `path` as Project::load does, on a thread of its own. A
// reading not taken yet is dropped first.
void read_show_ahead(const std::string& path);
// GUI thread: the reading of `path` started ahead (get() waits for it and rethrows its
// error), taken once; nullopt when none was started for that path.
std::optional<std::future<Project>> take_show_read_ahead(const std::string& path);
// GUI thread: drops a reading nobody took, once it has ended.
void drop_show_read_ahead();

}  // namespace tvx
