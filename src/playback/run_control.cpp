/*
 * Decides whether a thread's work is still wanted, and wakes that thread when it is not. A thread
 * carries a context with its run number, stop token and chain of cancellations; it tests them
 * between waits and before it touches cues. Starting a new run changes the number and clears the
 * wait records under one lock, then wakes the sleepers. Cancelling a cue instead raises flags that
 * only the contexts made under that cue can see.
 */
#include "playback/run_control.h"

#include <algorithm>
#include <chrono>

#include "playback/playback_engine.h"

namespace tvx {

namespace {

// Neither playing, loading nor paused (a paused cue goes on where it stopped).
bool at_rest(CueStatus status) {
  return status != CueStatus::PLAYING && status != CueStatus::LOADING && status != CueStatus::PAUSED;
}

}  // namespace

RunControl::RunControl(const PlaybackTiming& timing) : timing_(timing) {}

// Takes no lock, so touch can call it while holding m_ and sleep while holding sleep_mutex_.
bool RunControl::alive(const RunCtx& ctx) const {
  return !ctx.stop.stop_requested() && generation_.load() == ctx.generation &&
         !(ctx.cancellation && ctx.cancellation->cancelled());
}

RunCtx RunControl::current_ctx(Origin origin) const {
  RunCtx ctx;
  ctx.generation = generation_.load();
  ctx.origin = std::move(origin);
  return ctx;
}

std::uint64_t RunControl::new_generation(bool reset_waits) {
  const std::uint64_t next_gen = begin_generation(reset_waits);
  // Done once both locks are released, and after the number has changed, so a woken sleeper finds
  // its run ended.
  wake_sleepers();
  return next_gen;
}

std::uint64_t RunControl::begin_generation(bool reset_waits) {
  // Waits for hand-overs in progress and holds off new ones. The gate comes before m_, because a
  // thread inside the gate may need m_ to finish.
  std::unique_lock gate(launch_gate_);
  std::lock_guard lock(m_);
  const std::uint64_t next_gen = generation_.load() + 1;
  generation_.store(next_gen);
  if (reset_waits) {
    for (const auto& [id, cue] : waits_._cues_en_prewait) {
      const CueStatus status = cue->status.load();
      // A paused pre-wait goes idle too: its worker is leaving and nobody else would bring it out
      // of PAUSED.
      if (status == CueStatus::LOADING || status == CueStatus::PAUSED) cue->status = CueStatus::IDLE;
      cue->_play_progress = 0.0;
      cue->_pre_wait_active = false;
      cue->_pre_wait_horloge.store(nullptr);
    }
    for (const auto& [id, cue] : waits_.post_waits) {
      if (cue->status.load() == CueStatus::PAUSED) cue->status = CueStatus::IDLE;
      cue->_post_wait_active = false;
      cue->_post_wait_progress = 0.0;
      cue->_post_wait_horloge.store(nullptr);
    }
  }
  // No start is half-way (the gate is held): a cue at rest now plays again only
  // through a new start, which registers it again.
  std::erase_if(waits_.started, [](const auto& entry) {
    const CuePtr cue = entry.second.first.lock();
    return !cue || at_rest(cue->status.load());
  });
  // The launches are deliberately not cleared: latest_launch must still tell which run an older
  // player came from.
  waits_._cues_en_prewait.clear();
  waits_.post_waits.clear();
  waits_._cancelled_cues.clear();
  waits_.paused_media.clear();
  cancellations_.clear();
  return next_gen;
}

bool RunControl::is_cancelled(const std::string& cue_id) const {
  std::lock_guard lock(m_);
  return waits_._cancelled_cues.contains(cue_id);
}

RunCtx RunControl::cancellable_ctx(const std::string& cue_id, const RunCtx& ctx) {
  RunCtx inner = ctx;
  // Linked to the enclosing cancellation, so cancelling an outer group reaches this run, while
  // cancelling this one leaves the outer group running.
  inner.cancellation = std::make_shared<Cancellation>(ctx.cancellation);
  inner.surtitle_token = RunToken{};
  inner.surtitles_advanced = nullptr;
  std::lock_guard lock(m_);
  auto [start, end] = cancellations_.equal_range(cue_id);
  // Entries whose run is over are dropped here, so repeated starts of one cue do not pile up.
  for (auto it = start; it != end;) it = it->second.expired() ? cancellations_.erase(it) : std::next(it);
  cancellations_.emplace(cue_id, inner.cancellation);
  return inner;
}

void RunControl::cancel_runs(const std::string& cue_id) {
  {
    std::lock_guard lock(m_);
    auto [start, end] = cancellations_.equal_range(cue_id);
    for (auto it = start; it != end; ++it) {
      if (auto cancellation = it->second.lock()) cancellation->flag = true;
    }
    cancellations_.erase(cue_id);
  }
  wake_sleepers();
}

void RunControl::wake_sleepers() const {
  { std::lock_guard lock(sleep_mutex_); }  // a sleeper is either waiting or yet to look
  sleepers_.notify_all();
}

CueVector RunControl::started_cues() {
  std::lock_guard lock(m_);
  const std::uint64_t current = generation_.load();
  CueVector cues;
  for (auto it = waits_.started.begin(); it != waits_.started.end();) {
    const CuePtr cue = it->second.first.lock();
    // A start of the current run may not have made its cue live yet.
    if (!cue || (it->second.second < current && at_rest(cue->status.load()))) {
      it = waits_.started.erase(it);
      continue;
    }
    cues.push_back(cue);
    ++it;
  }
  return cues;
}

std::uint64_t RunControl::latest_launch(const std::string& cue_id) const {
  std::lock_guard lock(m_);
  auto it = waits_.launches.find(cue_id);
  return it == waits_.launches.end() ? 0 : it->second;
}

bool RunControl::wait_event(Event& ev, const RunCtx& ctx, double bound_s) const {
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    // The event is not signalled when a run ends, so the wait is cut into slices and the run
    // tested after each. A bound of 0.5 with slices of 0.2 waits 0.2, 0.2, then 0.1. A negative
    // bound means no limit.
    double slice = timing_.wait_slice;
    if (bound_s >= 0.0) {
      const double left = bound_s - std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      if (left <= 0.0) return ev.is_set();
      slice = std::min(slice, left);
    }
    if (ev.wait_for(slice)) return true;
    if (!alive(ctx)) return false;
  }
}

bool RunControl::sleep(double seconds, const RunCtx& ctx) const {
  const double end = timing_.maintenant() + seconds;
  // The time source may be another clock than the real one: it is read again after
  // each real slice at most.
  std::stop_callback on_stop(ctx.stop, [this] { wake_sleepers(); });
  std::unique_lock lock(sleep_mutex_);
  for (;;) {
    // Tested with sleep_mutex_ held, so a wake-up that follows the test cannot slip in before the
    // wait begins.
    if (!alive(ctx)) return false;
    const double left = end - timing_.maintenant();
    if (left <= 0.0) return true;
    sleepers_.wait_for(lock, std::chrono::duration<double>(std::min(left, timing_.wait_slice)));
  }
}

}  // namespace tvx
