#include "session/show_read_ahead.h"

#include <exception>
#include <filesystem>
#include <utility>

#include "core/owned_thread.h"

namespace tvx {

namespace {

struct ReadAhead {
  std::string path;
  std::future<Project> reading;
  OwnedThread reader;  // joined when the slot is emptied
};

std::optional<ReadAhead>& waiting() {
  static std::optional<ReadAhead> slot;
  return slot;
}

}  // namespace

void read_show_ahead(const std::string& path) {
  drop_show_read_ahead();
  // The reading thread touches only its own project until the GUI thread takes it.
  std::promise<Project> promise;
  std::future<Project> reading = promise.get_future();
  OwnedThread reader("tvx-show-read", [path, promise = std::move(promise)]() mutable {
    try {
      promise.set_value(Project::load(std::filesystem::path(path)));
    } catch (...) {
      promise.set_exception(std::current_exception());
    }
  });
  waiting() = ReadAhead{path, std::move(reading), std::move(reader)};
}

std::optional<std::future<Project>> take_show_read_ahead(const std::string& path) {
  std::optional<ReadAhead>& slot = waiting();
  if (!slot || slot->path != path) return std::nullopt;
  std::future<Project> reading = std::move(slot->reading);
  // A reader still running goes on alone with what it holds: the caller's get() waits for it.
  slot.reset();
  return reading;
}

void drop_show_read_ahead() {
  std::optional<ReadAhead>& slot = waiting();
  if (slot && slot->reading.valid()) slot->reading.wait();
  slot.reset();
}

}  // namespace tvx
