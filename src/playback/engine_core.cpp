/*
 * Gives the playback collaborators their common ground: settings, cue clocks, list look-ups and
 * two ways to reach the GUI thread. post queues a call and returns, while run_on_gui blocks an
 * engine thread until the call has run or its run has ended. Queued calls hold the core through
 * shared_from_this, so a shared_ptr must already own it. They test closed_ when they execute,
 * which also drops calls queued before shutdown.
 */
#include "playback/engine_core.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace tvx {

const char* status_name(CueStatus status) {
  // Indexed by enumerator value, so the order must match CueStatus; a value past the end prints
  // "?".
  static constexpr const char* names[] = {"IDLE", "LOADING", "READY", "PLAYING", "PAUSED", "DONE", "ERROR", "BROKEN"};
  const auto i = static_cast<std::size_t>(status);
  return i < std::size(names) ? names[i] : "?";
}

PlaybackCore::PlaybackCore(CueListPtr list, EngineSet engine_set, PlaybackTiming pacing, SettingsProvider provider)
    : engines(std::move(engine_set)), timing(std::move(pacing)), dispatcher(Dispatcher::instance()), runs(timing),
      settings_(std::move(provider)), cuelist_(std::move(list)) {}

std::shared_ptr<const SettingsValues> PlaybackCore::settings() const {
  // Neither source is trusted to be non-null: defaults stand in, so callers can dereference the
  // result.
  std::shared_ptr<const SettingsValues> values = settings_ ? settings_() : Settings::get().published();
  return values ? values : std::make_shared<const SettingsValues>();
}

std::shared_ptr<HorlogeCue> PlaybackCore::_nouvelle_horloge(double decalage, const std::shared_ptr<HorlogeCue>& parent,
                                                           double ecoule, std::optional<double> reading) {
  return std::make_shared<HorlogeCue>(timing.maintenant, decalage, parent ? parent->rejouer_commandes : true,
                                      timing.wait_slice, ecoule, reading);
}

CueListPtr PlaybackCore::_resolve_cuelist(const std::string& cuelist_id) const {
  if (!cuelist_id.empty() && all_cuelists_) {
    // An unknown id or a null entry falls back to the shown list.
    if (const CueListPtr* list = all_cuelists_->find(cuelist_id); list && *list) return *list;
  }
  return cuelist_;
}

CuePtr PlaybackCore::_find_cue_anywhere(const std::string& cue_id) const {
  return find_cue_anywhere(cuelist_, all_cuelists_, cue_id);
}

void PlaybackCore::post(std::function<void()> fn) {
  dispatcher.call_in_main([core = shared_from_this(), fn = std::move(fn)] {
    if (!core->closed_) fn();
  });
}

namespace {

// A call handed to the GUI thread by a worker that waits for it. The worker may give
// up (its run ended); the GUI side then skips the call, which refers to its stack.
struct GuiCall {
  std::mutex mutex;
  std::condition_variable cond;
  bool abandoned = false;
  bool done = false;
  bool execute = false;
};

}  // namespace

bool PlaybackCore::run_on_gui(const std::function<void()>& fn, const RunCtx& ctx) {
  if (on_gui()) {
    if (!alive(ctx) || closed_) return false;
    fn();
    return true;
  }
  auto call = std::make_shared<GuiCall>();
  // `fn` is captured by reference to the waiting caller's stack. That holds because the mutex is
  // kept while `fn` runs: the worker cannot give up midway, and once it has set `abandoned` the
  // call is skipped.
  dispatcher.call_in_main([core = shared_from_this(), call, &fn, ctx] {
    std::lock_guard lock(call->mutex);
    if (!call->abandoned && !core->closed_ && core->alive(ctx)) {
      call->execute = true;
      try {
        fn();
      } catch (...) {
        // Set before rethrowing, or the worker would wait on until its run ended. The Dispatcher
        // logs the exception, and run_on_gui still returns true.
        call->done = true;
        call->cond.notify_all();
        throw;
      }
    }
    call->done = true;
    call->cond.notify_all();
  });
  std::unique_lock lock(call->mutex);
  while (!call->done) {
    // An ending run does not signal this condition, so the wait wakes every wait_slice to look.
    call->cond.wait_for(lock, std::chrono::duration<double>(timing.wait_slice));
    if (!call->done && (ctx.stop.stop_requested() || !alive(ctx))) {
      call->abandoned = true;
      return false;
    }
  }
  return call->execute;
}

}  // namespace tvx
