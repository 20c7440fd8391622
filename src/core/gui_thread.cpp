#include "core/gui_thread.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "core/logging.h"

namespace tvx {
namespace {

std::atomic<std::thread::id> gui_thread_id{};
std::atomic<GuiThreadViolation> violation{GuiThreadViolation::Log};
std::atomic<int> pictures_on_their_way{0};

}  // namespace

void record_gui_thread(GuiThreadViolation on_violation) {
  violation.store(on_violation);
  gui_thread_id.store(std::this_thread::get_id());
}

bool on_gui_thread() noexcept {
  const std::thread::id gui = gui_thread_id.load();
  return gui == std::thread::id{} || gui == std::this_thread::get_id();
}

void first_picture_begins() noexcept { pictures_on_their_way.fetch_add(1); }
void first_picture_ends() noexcept { pictures_on_their_way.fetch_sub(1); }
bool first_pictures_on_their_way() noexcept { return pictures_on_their_way.load() > 0; }

void assert_gui_thread(const char* where) noexcept {
  if (on_gui_thread()) return;
  if (violation.load() == GuiThreadViolation::Abort) {
    std::fprintf(stderr, "%s : appel hors du fil de l'interface\n", where);
    std::fflush(stderr);
    std::abort();
  }
  try {
    spdlog::error("{} : appel hors du fil de l'interface", where);
  } catch (...) {
  }
}

}  // namespace tvx
