/*
 * Turns a GO into a worker thread running one cue, whether it comes from a playhead, a cue id or
 * the end of an earlier cue. Each path ends in start_worker, which freezes the cue in a snapshot
 * and hands it to the worker with its run context. When a cue chains, the worker posts _go_chained
 * back to the GUI thread, which picks the next cue and starts the cycle again. Surtitle groups
 * differ: the playhead stays on them while GO steps their texts, and moves on once their run ends.
 */
#include "playback/go_commands.h"

#include <algorithm>

#include "core/logging.h"
#include "core/models/cue_control.h"
#include "core/models/cuelist.h"
#include "core/stage_order.h"
#include "playback/cue_kinds.h"
#include "playback/engine_core.h"

namespace tvx {

bool GoCommands::is_surtitle_group(const Cue& cue) {
  if (cue.cue_type != CueType::GROUP || cue.auto_continue) return false;
  const auto* group = dynamic_cast<const GroupCue*>(&cue);
  if (!group || group->mode != GroupMode::PLAYLIST || group->children.empty()) return false;
  return std::all_of(group->children.begin(), group->children.end(),
                     [](const CuePtr& child) { return child && child->cue_type == CueType::TEXT; });
}

// A chained start skips the direct send: its due time and lateness are worked out on the upstream
// clock, in the worker.
bool GoCommands::start_worker(const CuePtr& cue, std::optional<ChaineTemps> chaine, RunCtx ctx) {
  CueSnapshot saved = go_snapshot(*cue);
  // A command due now leaves from this thread: its bytes reach the next cycle of the
  // device with no wait for a worker to wake.
  if (!chaine) ctx.sent_at_go = send_now(cue, saved);
  // The thread owns copies of the cue, snapshot and context, and a share of the core, so none of
  // them depends on the caller's lifetime.
  return core_.threads.start("cue", [core = core_.shared_from_this(), cue, saved = std::move(saved),
                                     chaine = std::move(chaine), ctx = std::move(ctx)](std::stop_token stop) mutable {
    ctx.stop = stop;
    core->worker()._execute_cue(cue, saved, false, chaine, ctx, [cue, ctx](PlaybackCore& c) {
      if (ctx.surtitle_token) c.go()._advance_past_surtitles(cue, ctx);
    });
  });
}

bool GoCommands::send_now(const CuePtr& cue, const CueSnapshot& saved) {
  // Only what the worker would send at once: no pre-wait, nothing late, armed, able to start.
  if (!saved || saved->pre_wait > 0.0 || !saved->armed) return false;
  const CueKind& kind = cue_kind(saved->cue_type);
  if (kind.launch != Launch::COMMAND || (kind.can_start && !kind.can_start(*saved))) return false;
  const std::shared_ptr<CommandEngine> engine = kind.command(core_.engines);
  if (!engine || core_.closed()) return false;
  // The gate is held until return, so the send happens entirely under it, as a media launch does
  // in the worker.
  auto gate = core_.runs.launch_gate();
  return engine->send_now(cue, saved);
}

void GoCommands::prepare_cue(const CuePtr& cue) {
  if (!cue) return;
  if (const CueKind& kind = cue_kind(cue->cue_type); kind.prepare) kind.prepare(cue, core_.engines);
}

void GoCommands::go_list(const CueListPtr& list, bool manuel, std::optional<ChaineTemps> chaine) {
  if (core_.closed() || !list) return;
  if (manuel) {
    const auto settings = core_.settings();
    if (settings->tremble_enabled) {
      const double maintenant = core_.timing.maintenant();
      // A rejected GO does not restart the window. With a tremble_time of 0.5 and a GO at 10.0,
      // one at 10.3 is dropped and one at 10.5 passes.
      if (_last_go_time && maintenant - *_last_go_time < settings->tremble_time) return;
      _last_go_time = maintenant;
    }
  }
  CuePtr cue = list->get_playhead_cue();
  if (!cue) return;
  while (cue->cue_type == CueType::SEPARATOR) {
    list->advance_playhead();
    core_._notify();
    CuePtr next_cue = list->get_playhead_cue();
    // An unchanged playhead means the list ends on this separator; without this test the loop
    // would never finish.
    if (!next_cue || next_cue == cue) return;
    cue = std::move(next_cue);
  }
  if (is_surtitle_group(*cue)) {
    auto group = std::static_pointer_cast<GroupCue>(cue);
    if (group->status.load() == CueStatus::PLAYING) {
      // A step: the text shown goes, and the group's run shows the next one.
      for (const CuePtr& child : group->children) {
        const CueStatus s = child->status.load();
        if (s == CueStatus::PLAYING || s == CueStatus::PAUSED || s == CueStatus::LOADING) {
          core_.transport()._stop_one(child, 0.0);
          core_._notify();
          return;
        }
      }
      // The group is playing but no text is up: the GO is used up, and neither restarts the group
      // nor moves the playhead.
      return;
    }
    start_surtitles(group, Origin{list, true});
    core_._notify();
    return;
  }
  // The playhead moves before the start, so the cue prepared below is the one the next GO will
  // take.
  list->advance_playhead();
  core_._notify();
  prepare_cue(list->get_playhead_cue());
  start_worker(cue, std::move(chaine), core_.runs.current_ctx(Origin{list, true}));
}

void GoCommands::start_surtitles(const std::shared_ptr<GroupCue>& group, Origin origin) {
  RunCtx ctx = core_.runs.current_ctx(std::move(origin));
  ctx.surtitle_token = RunToken::make();
  ctx.surtitles_advanced = std::make_shared<std::atomic<bool>>(false);
  // Replaces the token of any earlier run of this group, whose posted advance then no longer
  // matches and leaves the playhead alone.
  surtitle_runs_[group->id] = ctx.surtitle_token;
  start_worker(group, std::nullopt, std::move(ctx));
}

void GoCommands::_advance_past_surtitles(const CuePtr& group, const RunCtx& ctx) {
  // Both _after_dispatch and the worker's final callback can get here for one run; the flag shared
  // by the context's copies lets only the first through.
  if (!ctx.surtitle_token || !ctx.surtitles_advanced || ctx.surtitles_advanced->exchange(true)) return;
  if (!ctx.origin.by_go) return;
  // Also after a Stop All: the playhead leaves the group unless a newer run of it started.
  core_.post([core = core_.shared_from_this(), group, ctx] {
    auto& runs = core->go().surtitle_runs_;
    auto it = runs.find(group->id);
    if (it == runs.end() || it->second != ctx.surtitle_token) return;
    runs.erase(it);
    const CueListPtr& list = ctx.origin.list;
    // The playhead may have been moved elsewhere during the run, and is then left where it is.
    if (list && list->get_playhead_cue() == group) {
      list->advance_playhead();
      core->_notify();
    }
  });
}

void GoCommands::go_cue(const CuePtr& cue) {
  if (core_.closed() || !cue) return;
  spdlog::info("[Playback] go_cue {} (statut avant : {})", _libelle_cue(*cue), status_name(cue->status.load()));
  start_worker(cue, std::nullopt, core_.runs.current_ctx(Origin{}));
}

namespace {

// The list holding the cue at its top level, and its position there: the shown list first.
std::pair<CueListPtr, int> list_of(const CueListPtr& shown, const CueListMap* all, const std::string& cue_id) {
  if (shown) {
    if (int i = shown->get_index(cue_id); i >= 0) return {shown, i};
  }
  if (all) {
    for (const auto& [id, list] : *all) {
      if (!list || list == shown) continue;
      if (int i = list->get_index(cue_id); i >= 0) return {list, i};
    }
  }
  return {nullptr, -1};
}

}  // namespace

void GoCommands::_go_chained(const RunCtx& ctx, const CuePtr& finished, std::optional<ChaineTemps> suite) {
  if (core_.closed() || core_.runs.generation() != ctx.generation) return;
  if (ctx.origin.by_go) {
    // The chain follows the playhead, wherever it now rests, and is exempt from the anti-bounce
    // guard.
    go_list(ctx.origin.list ? ctx.origin.list : core_.cuelist(), false, std::move(suite));
    return;
  }
  // Started by id: the chain goes on after that cue in its own list, and no playhead moves.
  auto [list, index] = list_of(core_.cuelist(), core_.all_cuelists(), finished->id);
  if (!list) return;
  int next_index = index + 1;
  if (finished->cue_type == CueType::GO_TO) {
    const auto* goto_cue = dynamic_cast<const GoToCue*>(finished.get());
    if (goto_cue) {
      // After a GO_TO at index 3 whose target is at 7, the search starts at 7; a target absent
      // from this list leaves it at 4.
      if (int target = list->get_index(goto_cue->target_cue_id); target >= 0) next_index = target;
    }
  }
  const int n = static_cast<int>(list->cues.size());
  while (next_index < n && CueList::_playhead_skips(*list->cues[static_cast<std::size_t>(next_index)])) ++next_index;
  if (next_index >= n) return;
  const CuePtr cue = list->cues[static_cast<std::size_t>(next_index)];
  if (is_surtitle_group(*cue)) {
    // A group already playing is neither restarted nor stepped by a chain, which stops here.
    if (cue->status.load() != CueStatus::PLAYING) {
      start_surtitles(std::static_pointer_cast<GroupCue>(cue), Origin{list, false});
      core_._notify();
    }
    return;
  }
  start_worker(cue, std::move(suite), core_.runs.current_ctx(Origin{list, false}));
}

}  // namespace tvx
