/*
 * Runs the cues that act on other cues: the handlers take saved settings from the snapshot and
 * write runtime fields to the live cue. Look-ups, playhead moves and transport calls go through
 * run_on_gui, while waits block the calling thread. A handler changes a status inside touch and
 * notifies when touch accepts the change, so a run that has ended leaves the cue as it is. Groups
 * fan out to further threads, which report back through one shared event.
 */
#include "playback/control_cues.h"

#include <algorithm>

#include "core/models/cue_control.h"
#include "core/models/cuelist.h"
#include "core/stage_order.h"
#include "playback/cue_kinds.h"
#include "playback/engine_core.h"

namespace tvx {

void ControlCues::go_to_cue(const CueListPtr& list, const std::string& cue_id) {
  if (core_.closed() || !list) return;
  list->select_cue_id(cue_id);
  core_._notify();
}

void ControlCues::_exec_group(const CuePtr& cue, const CueSnapshot& saved, const RunCtx& ctx) {
  auto group = std::dynamic_pointer_cast<GroupCue>(cue);
  const auto* saved_group = dynamic_cast<const GroupCue*>(saved.get());
  if (!group || !saved_group) return;
  // The children the group held at its GO; each is snapshotted on the GUI thread
  // when it starts (all at once in a simultaneous group).
  const CueVector children = saved_group->children;
  // With no children nothing would ever count down or set the event, and the wait at the end would
  // hang until the run ended.
  if (children.empty()) {
    if (core_.touch(ctx, [&] { cue->status = CueStatus::IDLE; })) core_._notify();
    return;
  }
  if (!core_.touch(ctx, [&] { cue->status = CueStatus::PLAYING; })) return;
  core_._notify();

  // Stopping the group cancels this run and everything under it.
  RunCtx group_ctx = core_.runs.cancellable_ctx(saved_group->id, ctx);
  // Shared, because an auto_continue group returns at once while its children still need the
  // event.
  auto done = std::make_shared<Event>();

  if (saved_group->mode == GroupMode::PLAYLIST) {
    const bool started = core_.threads.start("playlist", [core = core_.shared_from_this(), group, children, group_ctx,
                                                   done](std::stop_token stop) mutable {
      // This thread's copy of the context takes the thread's own stop token in place of the one
      // copied from the caller.
      group_ctx.stop = stop;
      core->control()._run_playlist(group, children, group_ctx, *done);
    });
    // Without a thread nobody else sets the event, so it is set here to release the wait below.
    if (!started) done->set();
  } else {
    std::vector<CueSnapshot> child_saved_list;
    core_.run_on_gui(
        [&] {
          // Pushed in the order of children, so child_saved_list[i] belongs to children[i].
          for (const CuePtr& child : children) child_saved_list.push_back(go_snapshot(*child));
        },
        ctx);
    // Starts at the full count before any thread runs, so a child that ends at once cannot bring
    // it to zero early.
    auto remaining = std::make_shared<std::atomic<std::size_t>>(children.size());
    // Called at each child's end: the core is passed in, since the end of a playing
    // child is kept by its engine's player.
    auto child_done = [group, remaining, done](PlaybackCore& core, const RunCtx& c) {
      // fetch_sub returns the count before the subtraction: with three children the calls read 3,
      // 2 and 1, and the one that reads 1 closes the group.
      if (remaining->fetch_sub(1) != 1) return;
      if (core.touch(c, [&] { group->status = CueStatus::IDLE; })) core._notify();
      done->set();
    };
    for (std::size_t i = 0; i < children.size(); ++i) {
      if (i >= child_saved_list.size()) {  // the run ended before the snapshots were taken
        child_done(core_, group_ctx);
        continue;
      }
      const bool started = core_.threads.start("enfant", [core = core_.shared_from_this(), child = children[i],
                                                          child_saved = child_saved_list[i], group_ctx,
                                                         child_done](std::stop_token stop) mutable {
        group_ctx.stop = stop;
        core->worker()._execute_cue(child, child_saved, true, std::nullopt, group_ctx,
                                    [child_done, group_ctx](PlaybackCore& c) { child_done(c, group_ctx); });
      });
      // A child that never started must still be counted, or the group would wait for it.
      if (!started) child_done(core_, group_ctx);
    }
  }
  if (!saved->auto_continue) core_.runs.wait_event(*done, ctx);
}

// Plays the children one after another on a single thread. Each way out of the loop leads to the
// same end, where the event is set even if the run is over, so _exec_group is not left waiting.
void ControlCues::_run_playlist(const std::shared_ptr<GroupCue>& group, const CueVector& children, const RunCtx& ctx,
                                 Event& done) {
  // The first child inherits the group's own flag. After a media child with auto_follow, a
  // post_wait of 0.0 keeps the flag on and one of 2.0 turns it off, because the next child then no
  // longer starts right at the end of the media.
  bool follows = ctx.follows_media_end;
  for (const CuePtr& child : children) {
    if (!core_.alive(ctx)) break;
    // A child still running from an earlier start is waited for, never doubled.
    for (;;) {
      const CueStatus s = child->status.load();
      if (s != CueStatus::PLAYING && s != CueStatus::PAUSED && s != CueStatus::LOADING) break;
      if (!core_.runs.sleep(core_.timing.wait_slice, ctx)) break;
    }
    // A failed sleep leaves just the inner loop, so the run is checked again before the child
    // starts.
    if (!core_.alive(ctx)) break;
    CueSnapshot child_saved;
    // Taken at the child's turn, so changes made while earlier children played are included.
    if (!core_.run_on_gui([&] { child_saved = go_snapshot(*child); }, ctx)) break;
    RunCtx child_ctx = ctx;
    child_ctx.follows_media_end = follows;
    auto ended = std::make_shared<Event>();
    core_.worker()._execute_cue(child, child_saved, true, std::nullopt, child_ctx,
                                [ended](PlaybackCore&) { ended->set(); });
    if (!core_.runs.wait_event(*ended, ctx)) break;
    // The next child follows this one's sound when the child ended with it.
    follows = cue_kind(child_saved->cue_type).launch == Launch::MEDIA && !child_saved->auto_continue &&
              !(child_saved->auto_follow && child_saved->post_wait > 0.0);
  }
  if (core_.touch(ctx, [&] { group->status = CueStatus::IDLE; })) core_._notify();
  done.set();
}

// Starts the target as a GO of its own and goes idle without waiting for it to end. A list or cue
// that can't be found is skipped silently.
void ControlCues::_exec_play(const CuePtr& cue, const CueSnapshot& saved, const RunCtx& ctx) {
  const auto* play = dynamic_cast<const PlayCue*>(saved.get());
  if (play && !play->target_cue_id.empty()) {
    core_.run_on_gui(
        [&] {
          const CueListPtr list = core_._resolve_cuelist(play->target_cuelist_id);
          if (CuePtr target = list ? list->get_by_id(play->target_cue_id) : nullptr) core_.go().go_cue(target);
        },
        ctx);
  }
  if (core_.touch(ctx, [&] { cue->status = CueStatus::IDLE; })) core_._notify();
}

void ControlCues::_exec_pause_cue(const CuePtr& cue, const CueSnapshot& saved, const RunCtx& ctx) {
  const auto* pause = dynamic_cast<const PauseCue*>(saved.get());
  core_.run_on_gui(
      [&] {
        if (pause && !pause->target_cue_id.empty()) {
          core_.transport().pause_cue(pause->target_cue_id, pause->target_cuelist_id);
        } else if (const CueListPtr& list = core_.cuelist()) {
          // Iterates over a copy, so a pause that alters the list cannot disturb the loop.
          const CueVector cues = list->cues;
          for_each_cue(cues, [&](const CuePtr& c) {
            if (c->status.load() == CueStatus::PLAYING) core_.transport().pause_cue(c->id, "");
          });
        }
      },
      ctx);
  if (core_.touch(ctx, [&] { cue->status = CueStatus::IDLE; })) core_._notify();
}

void ControlCues::_exec_stop(const CuePtr& cue, const CueSnapshot& saved, const RunCtx& ctx) {
  // Without a target id, everything is stopped rather than nothing, unlike play and go-to, which
  // then do no more than go idle.
  const auto* stop = dynamic_cast<const StopCue*>(saved.get());
  core_.run_on_gui(
      [&] {
        if (stop && !stop->target_cue_id.empty()) {
          core_.transport().stop_cue(stop->target_cue_id, 0.0, stop->target_cuelist_id);
        } else {
          core_.transport().stop_all(0.0);
        }
      },
      ctx);
  // After a Stop All this run is over: the stop cue is left as Stop All left it.
  if (core_.touch(ctx, [&] { cue->status = CueStatus::IDLE; })) core_._notify();
}

// Counts from the chain's point, not from the moment this code runs, so small delays don't add up.
// With a base at 12.0 and a wait of 3.0 the end is 15.0, even if the cue starts at 12.1.
ChaineTemps ControlCues::_exec_wait(const CuePtr& cue, const CueSnapshot& saved, std::optional<ChaineTemps> base,
                                    const RunCtx& ctx) {
  const auto* wait = dynamic_cast<const WaitCue*>(saved.get());
  const double dur = wait ? wait->wait_duration : 0.0;
  // With no base, or one without a clock, the wait begins a new chain at 0.0.
  if (!base || !base->horloge) base = ChaineTemps{core_._nouvelle_horloge(), 0.0};
  const ChaineTemps fin{base->horloge, base->t + std::max(dur, 0.0)};
  // The end point is returned even for a run that is over, so the caller gets a valid clock either
  // way.
  if (!core_.touch(ctx, [&] { cue->status = CueStatus::PLAYING; })) return fin;
  core_._notify();
  if (dur > 0.0) {
    const double t_base = base->t;
    base->horloge->attendre(
        t_base + dur, [&] { return !core_.alive(ctx); },
        [&](double t) {
          // Clamped to the wait: with base 12.0 and duration 3.0, t = 13.5 gives 1.5 s and
          // progress 0.5, and a t before the base gives 0.
          const double ecoule = std::min(std::max(t - t_base, 0.0), dur);
          // The full duration is not written, since the reset below follows directly.
          if (ecoule < dur) {
            core_.touch(ctx, [&] {
              cue->_play_progress = ecoule / dur;
              cue->_elapsed = ecoule;
            });
          }
        });
  }
  if (core_.touch(ctx, [&] {
        cue->_play_progress = 0.0;
        cue->_elapsed = 0.0;
        cue->status = CueStatus::IDLE;
      })) {
    core_._notify();
  }
  return fin;
}

void ControlCues::_exec_goto(const CuePtr& cue, const CueSnapshot& saved, const RunCtx& ctx) {
  const auto* go_to = dynamic_cast<const GoToCue*>(saved.get());
  if (go_to && !go_to->target_cue_id.empty()) {
    // The list whose GO started this run; the shown list otherwise.
    core_.run_on_gui(
        [&] { go_to_cue(ctx.origin.list ? ctx.origin.list : core_.cuelist(), go_to->target_cue_id); }, ctx);
  }
  if (core_.touch(ctx, [&] { cue->status = CueStatus::IDLE; })) core_._notify();
}

}  // namespace tvx
