#include "session/show_read_ahead.h"

#include <filesystem>
#include <utility>

namespace tvx {

namespace {

struct ReadAhead {
  std::string path;
  std::future<Project> reading;
};

std::optional<ReadAhead>& waiting() {
  static std::optional<ReadAhead> slot;
  return slot;
}

}  // namespace

void read_show_ahead(const std::string& path) {
  drop_show_read_ahead();
  // The reading thread touches only its own project until the GUI thread takes it.
  waiting() = ReadAhead{path, std::async(std::launch::async, [path] { return Project::load(std::filesystem::path(path)); })};
}

std::optional<std::future<Project>> take_show_read_ahead(const std::string& path) {
  std::optional<ReadAhead>& slot = waiting();
  if (!slot || slot->path != path) return std::nullopt;
  std::future<Project> reading = std::move(slot->reading);
  slot.reset();
  return reading;
}

void drop_show_read_ahead() {
  std::optional<ReadAhead>& slot = waiting();
  if (slot && slot->reading.valid()) slot->reading.wait();
  slot.reset();
}

}  // namespace tvx
