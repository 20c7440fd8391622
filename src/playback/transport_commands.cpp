/*
 * Turns transport commands into calls on the media engines, changes to the run registry and writes
 * to cue statuses. Each command gives up if the core is closed; the ones that act on cues find
 * them, hand them to a per-cue helper that may recurse into children, and notify once at the end.
 * Statuses are shared with engine threads, so pause and resume change them by
 * compare-and-exchange. A fading Stop All opens a new generation, records what is playing, and
 * leaves the ramp to a background thread that posts each step to the GUI thread.
 */
#include "playback/transport_commands.h"

#include <algorithm>
#include <cmath>

#include "core/logging.h"
#include "core/models/cue_control.h"
#include "core/models/cuelist.h"
#include "core/settings.h"
#include "playback/engine_core.h"

namespace tvx {
// Walks the vectors in place and reads a group's children after its own visit, so `visit` must not
// add or remove cues in the tree.
void for_each_cue(const CueVector& cues, const std::function<void(const CuePtr&)>& visit) {
  for (const CuePtr& cue : cues) {
    visit(cue);
    if (const CueVector* children = children_of(*cue)) for_each_cue(*children, visit);
  }
}

namespace {

// LOADING is left out: stop_all has already put loading cues back to idle through _reset_waits
// when it collects running ones.
bool is_running(CueStatus s) { return s == CueStatus::PLAYING || s == CueStatus::PAUSED; }

}  // namespace

void TransportCommands::_stop_players(const std::string& id, double fade) {
  // Only an engine that fades by itself receives the time; the others are cut at once.
  for (const MediaSlot& slot : core_.engines.media()) slot.engine->stop(id, slot.fades_itself ? fade : 0.0);
}

void TransportCommands::_stop_one(const CuePtr& cue, double fade) {
  const std::string& id = cue->id;
  // Stopping a fade also stops the players of its target. The target is handled directly rather
  // than through _stop_one, so a fade aimed at itself or at another fade cannot recurse endlessly.
  if (cue->cue_type == CueType::FADE) {
    const auto* fade_cue = dynamic_cast<const FadeCue*>(cue.get());
    if (fade_cue && !fade_cue->target_cue_id.empty()) {
      if (CuePtr target = core_._find_cue_anywhere(fade_cue->target_cue_id)) {
        _stop_players(fade_cue->target_cue_id, fade);
        target->status = CueStatus::IDLE;
      }
    }
  }
  // A group's runner and a fade's ramp end with the cue.
  core_.runs.cancel_runs(id);
  _stop_players(id, fade);
  core_.runs.with_waits([&](WaitRegistry& w) {
    // Only an id that is in its pre-wait gets the mark, so stopping any other cue leaves no
    // cancellation behind.
    if (w._cues_en_prewait.contains(id)) w._cancelled_cues.insert(id);
  });
  cue->status = CueStatus::IDLE;
  if (const CueVector* children = children_of(*cue)) {
    // Iterating over a copy keeps the loop valid if the group's own list changes during the
    // recursion.
    const CueVector children_copy = *children;
    for (const CuePtr& child : children_copy) _stop_one(child, fade);
  }
}

void TransportCommands::stop_cue(const std::string& cue_id, double fade, const std::string& cuelist_id) {
  if (core_.closed()) return;
  const CueListPtr list = core_._resolve_cuelist(cuelist_id);
  CuePtr cue = list ? list->get_by_id(cue_id) : nullptr;
  // The requested list has priority; the wider search is only a fallback when the id is not found
  // there.
  if (!cue) cue = core_._find_cue_anywhere(cue_id);
  if (!cue) return;
  _stop_one(cue, fade);
  core_._notify();
}

// Counts top-level cues only, for the Stop All log; -1 means no list is shown, as opposed to 0 for
// a list where nothing plays.
int TransportCommands::_nb_cues_en_lecture() const {
  const CueListPtr& cuelist = core_.cuelist();
  if (!cuelist) return -1;
  return static_cast<int>(std::count_if(cuelist->cues.begin(), cuelist->cues.end(), [](const CuePtr& cue) {
    const CueStatus s = cue->status.load();
    return s == CueStatus::PLAYING || s == CueStatus::LOADING;
  }));
}

// A cue that is PLAYING during its post-wait loses the wait but keeps its status, so stop_all can
// still collect it for the fade.
void TransportCommands::_reset_waits(const CuePtr& cue) {
  if (cue->status.load() == CueStatus::LOADING) {
    cue->status = CueStatus::IDLE;
    cue->_play_progress = 0.0;
    cue->_pre_wait_active = false;
  }
  if (cue->_post_wait_active.load()) {
    cue->_post_wait_active = false;
    cue->_post_wait_progress = 0.0;
  }
  if (const CueVector* children = children_of(*cue)) {
    for (const CuePtr& child : *children) _reset_waits(child);
  }
}

namespace {

std::size_t player_count(const std::shared_ptr<MediaEngine>& engine) {
  return engine ? engine->player_ids().size() : 0;
}

// What a fading Stop All found when it began: it fades and stops only that.
struct StopAllSnapshot {
  struct Image {
    std::shared_ptr<MediaEngine> engine;
    std::string id;
    std::shared_ptr<PictureTarget> target;
  };
  std::vector<Image> images;
  // Holds the ids of every engine that does not fade by itself, with or without pictures, for the
  // final stop after the ramp.
  std::vector<std::pair<std::shared_ptr<MediaEngine>, std::string>> players;
  CueVector cues;  // playing or paused cues of the shown list, at any depth
};

}  // namespace

void TransportCommands::stop_all(double fade) {
  if (core_.closed()) return;
  const EngineSet& engines = core_.engines;
  const CueListPtr& cuelist = core_.cuelist();
  // An alignment grid left on a projector is as much on stage as a cue.
  std::size_t closed_patterns = 0;
  if (engines.close_test_patterns) {
    // A failure here is only logged, so that Stop All still goes on to the players.
    try {
      closed_patterns = engines.close_test_patterns();
    } catch (...) {
      spdlog::warn("[Playback] Stop All : les mires n'ont pas pu être fermées");
    }
  }
  // Logged before _reset_waits runs, because that turns the LOADING cues counted here into idle
  // ones.
  spdlog::info(
      "[Playback] Stop All : registres video={} image={} texte={} entree video={} ; cues en lecture={} ; mires={}",
      player_count(engines.video), player_count(engines.image), player_count(engines.text),
      player_count(engines.invideo), _nb_cues_en_lecture(), closed_patterns);
  const std::uint64_t gen = core_.runs.new_generation(true);
  if (cuelist) {
    for (const CuePtr& cue : cuelist->cues) _reset_waits(cue);
  }
  const auto settings = core_.settings();
  // A fade of exactly 0.0 lets the settings choose; an explicit positive time wins over them. The
  // negated test below also sends a negative or NaN time to the immediate stop.
  if (fade == 0.0 && settings->stop_all_mode == "fade_out") fade = settings->stop_all_fade_time;
  if (!(fade > 0.0)) {
    _arret_net();
    return;
  }

  // What is playing now: the engines that do not fade by themselves are stopped at
  // the end of the fade, their windows faded out meanwhile.
  const std::vector<MediaSlot> families = engines.media();
  auto snapshot = std::make_shared<StopAllSnapshot>();
  for (const MediaSlot& slot : families) {
    if (slot.fades_itself) continue;
    for (const std::string& id : slot.engine->player_ids()) {
      if (slot.has_pictures) {
        snapshot->images.push_back({slot.engine, id, slot.engine->picture_target(id)});
        slot.engine->fade_out_sound(id, fade);
      }
      snapshot->players.emplace_back(slot.engine, id);
    }
  }
  if (cuelist) {
    for_each_cue(cuelist->cues, [&](const CuePtr& cue) {
      if (is_running(cue->status.load())) snapshot->cues.push_back(cue);
    });
  }

  // Engines that fade by themselves start now. Those with stops_each are cut now id by id, and
  // those without pictures are cut now as a whole. What remains, with pictures and neither flag,
  // plays on under the opacity ramp until the final stop.
  for (const MediaSlot& slot : families) {
    if (slot.fades_itself) {
      slot.engine->stop_all(fade);
    } else if (slot.stops_each) {
      for (const std::string& id : slot.engine->player_ids()) slot.engine->stop(id, 0.0);
    } else if (!slot.has_pictures) {
      slot.engine->stop_all(0.0);
    }
  }

  RunCtx ctx = core_.runs.current_ctx(Origin{});
  // Pinned to the number this Stop All created, so that the ramp and the launch comparisons at its
  // end refer to the same generation.
  ctx.generation = gen;
  // The thread shares ownership of the core and the snapshot and does not capture `this`, so both
  // outlive the command that started it.
  core_.threads.start("fondu stop all", [core = core_.shared_from_this(), fade, snapshot,
                                         ctx](std::stop_token stop) mutable {
    ctx.stop = stop;
    // Twenty steps per second: a fade of 2.0 s gives 40 steps of 0.05 s, with opacity 0.75 at step
    // 10 and 0.0 at step 40. A fade of 0.03 s truncates to 0 steps and is raised to one.
    const int steps = std::max(1, static_cast<int>(fade * 20.0));
    const double dt = fade / steps;
    for (int k = 1; k <= steps; ++k) {
      if (!core->alive(ctx)) return;
      const double opacity = std::max(0.0, 1.0 - static_cast<double>(k) / steps);
      // Shared because the wait below is bounded: the GUI thread may set the event after this
      // thread has moved on.
      auto ev = std::make_shared<Event>();
      core->dispatcher.call_in_main([core, snapshot, opacity, ev, ctx] {
        try {
          // Checked again here, since the run may have ended while the call sat in the GUI queue.
          if (!core->closed() && core->alive(ctx)) {
            for (const auto& image : snapshot->images) {
              if (!image.target) continue;
              // Starts from the current picture at each step, so changes made to its other fields
              // during the fade are kept.
              PictureFields fields = image.target->picture();
              fields.opacity = opacity;
              image.target->set_picture(fields);
            }
          }
        } catch (...) {
        }
        // Outside the try block, so a step that throws still releases the ramp instead of making
        // it wait for the timeout.
        ev->set();
      });
      core->runs.wait_event(*ev, ctx, core->timing.gui_step_timeout);
      if (!core->runs.sleep(dt, ctx)) return;
    }
    core->run_on_gui(
        [&] {
          // A player started since the Stop All began is not the one it fades: it stays.
          for (const auto& [engine, id] : snapshot->players) {
            // With generation 8, an id last launched in 7 is stopped, while one launched in 8 or
            // later is left alone.
            if (core->runs.latest_launch(id) < ctx.generation) engine->stop(id, 0.0);
          }
          for (const CuePtr& cue : snapshot->cues) {
            if (is_running(cue->status.load()) && core->runs.latest_launch(cue->id) < ctx.generation) {
              cue->status = CueStatus::IDLE;
            }
          }
          core->_notify();
        },
        ctx);
  });
}

void TransportCommands::_arret_net() {
  for (const MediaSlot& slot : core_.engines.media()) slot.engine->stop_all(0.0);
  if (const CueListPtr& cuelist = core_.cuelist()) cuelist->stop_all();
  core_._notify();
}

// Pause and resume write a status only over the one they found: the end of a run
// (its engine writes "idle", "done" or "error" on its own thread) always stands.
void TransportCommands::_pause_one(const CuePtr& cue, bool only_playing) {
  const std::string& id = cue->id;
  // Where the cue stands decides what is paused: in pre-wait only its clock, in post-wait the
  // clock and the media, otherwise the media alone.
  const bool in_prewait = core_.runs.with_waits([&](const WaitRegistry& w) { return w._cues_en_prewait.contains(id); });
  if (in_prewait) {
    if (auto h = cue->_pre_wait_horloge.load()) h->pause();
    CueStatus waiting = CueStatus::LOADING;
    cue->status.compare_exchange_strong(waiting, CueStatus::PAUSED);
  } else if (cue->_post_wait_active.load()) {
    // A cue in auto-continue plays on during its post-wait: its media pauses with it.
    if (auto h = cue->_post_wait_horloge.load()) h->pause();
    CueStatus before = cue->status.load();
    if (before != CueStatus::PAUSED) {
      for (const auto& engine : core_.engines.pausable()) engine->pause(id);
      // Remembers that the media was really playing. A cue whose media had already ended during
      // the post-wait gets no mark, and _resume_one then returns it to IDLE instead of PLAYING.
      if (before == CueStatus::PLAYING) core_.runs.with_waits([&](WaitRegistry& w) { w.paused_media.insert(id); });
      cue->status.compare_exchange_strong(before, CueStatus::PAUSED);
    }
  } else {
    CueStatus s = cue->status.load();
    const auto pausable = [&](CueStatus st) {
      return st == CueStatus::PLAYING || (!only_playing && st == CueStatus::LOADING);
    };
    if (pausable(s)) {
      for (const auto& engine : core_.engines.pausable()) engine->pause(id);
      // A loading cue may have started playing meanwhile: it is paused all the same.
      while (!cue->status.compare_exchange_weak(s, CueStatus::PAUSED)) {
        if (!pausable(s)) break;
      }
    }
  }
}

void TransportCommands::_resume_one(const CuePtr& cue) {
  const std::string& id = cue->id;
  if (cue->status.load() != CueStatus::PAUSED) return;
  const bool in_prewait = core_.runs.with_waits([&](const WaitRegistry& w) { return w._cues_en_prewait.contains(id); });
  CueStatus paused = CueStatus::PAUSED;
  if (in_prewait) {
    if (auto h = cue->_pre_wait_horloge.load()) h->reprendre();
    cue->status.compare_exchange_strong(paused, CueStatus::LOADING);
  } else if (cue->_post_wait_active.load()) {
    if (auto h = cue->_post_wait_horloge.load()) h->reprendre();
    for (const auto& engine : core_.engines.pausable()) engine->resume(id);
    // Erasing both reads the mark and consumes it, so it cannot affect a later pause.
    const bool was_playing = core_.runs.with_waits([&](WaitRegistry& w) { return w.paused_media.erase(id) > 0; });
    cue->status.compare_exchange_strong(paused, was_playing ? CueStatus::PLAYING : CueStatus::IDLE);
  } else {
    for (const auto& engine : core_.engines.pausable()) engine->resume(id);
    cue->status.compare_exchange_strong(paused, CueStatus::PLAYING);
  }
}

void TransportCommands::pause_all() {
  const CueListPtr& cuelist = core_.cuelist();
  if (core_.closed() || !cuelist) return;
  for_each_cue(cuelist->cues, [&](const CuePtr& cue) { _pause_one(cue, true); });
  core_._notify();
}

void TransportCommands::resume_all() {
  const CueListPtr& cuelist = core_.cuelist();
  if (core_.closed() || !cuelist) return;
  for_each_cue(cuelist->cues, [&](const CuePtr& cue) { _resume_one(cue); });
  core_._notify();
}

void TransportCommands::toggle_pause_all() {
  const CueListPtr& cuelist = core_.cuelist();
  if (core_.closed() || !cuelist) return;
  // One paused cue at the top level is enough: with one paused and three playing, the command
  // resumes rather than pausing the other three.
  const bool any_paused = std::any_of(cuelist->cues.begin(), cuelist->cues.end(),
                                      [](const CuePtr& cue) { return cue->status.load() == CueStatus::PAUSED; });
  if (any_paused) {
    resume_all();
  } else {
    pause_all();
  }
}

void TransportCommands::pause_cue(const std::string& cue_id, const std::string& cuelist_id) {
  if (core_.closed()) return;
  const CueListPtr list = core_._resolve_cuelist(cuelist_id);
  CuePtr cue = list ? list->get_by_id(cue_id) : nullptr;
  if (!cue) cue = core_._find_cue_anywhere(cue_id);
  if (!cue) return;
  // The status alone does not tell: a cue can be idle again, its media over, while its post-wait
  // still counts.
  const bool in_prewait =
      core_.runs.with_waits([&](const WaitRegistry& w) { return w._cues_en_prewait.contains(cue_id); });
  const CueStatus s = cue->status.load();
  // Only a cue that runs (in a wait, playing or loading) pauses.
  if (!in_prewait && !cue->_post_wait_active.load() && s != CueStatus::PLAYING && s != CueStatus::LOADING) return;
  _pause_one(cue, false);
  core_._notify();
}

void TransportCommands::resume_cue(const std::string& cue_id) {
  if (core_.closed()) return;
  const CuePtr cue = core_._find_cue_anywhere(cue_id);
  if (!cue || cue->status.load() != CueStatus::PAUSED) return;
  _resume_one(cue);
  core_._notify();
}

void TransportCommands::shutdown() {
  if (core_.closed()) return;
  // Closing comes first, so that later commands and queued fade steps do nothing; the new
  // generation then sets current runs apart as old. Threads are joined last, once the engines have
  // been told to stop.
  core_.close();
  core_.runs.new_generation(false);
  for (const MediaSlot& slot : core_.engines.media()) {
    if (slot.has_resources) {
      slot.engine->shutdown();
    } else {
      slot.engine->stop_all(0.0);
    }
  }
  for (const auto& engine : core_.engines.commands()) engine->close_all();
  const double bound = core_.timing.shutdown_timeout;
  if (const std::size_t remaining = core_.threads.stop_and_join(bound)) {
    spdlog::warn("[Playback] arrêt : {} fil(s) encore occupé(s) après {} s, laissé(s) finir seul(s)", remaining, bound);
  }
}

}  // namespace tvx
