/*
 * Moves a target cue's levels, rate and picture from their present values to those saved in a fade
 * cue, then holds them there or stops the target. _exec_fade starts a thread whose body finds the
 * target, decides what its kind lets a fade move, stores the start values in a FadePlan and runs
 * the ramp. Steps go through gui_step, which runs _apply or _hold on the GUI thread. A token per
 * target in _fade_holders settles competing fades: the latest to take the target wins, and an
 * older one ends when it sees it no longer holds it.
 */
#include "playback/fades.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "core/logging.h"
#include "core/models/cue_control.h"
#include "core/models/cue_fields.h"
#include "core/models/cue_media.h"
#include "playback/cue_kinds.h"
#include "playback/engine_core.h"

namespace tvx {
namespace {

// Start values of a picture, as numbers to interpolate.
struct PictureStart {
  // from_window and from_cue fill these members by position, so their order must not change. Scale
  // 100 at position 0 is the plain placement.
  double opacity = 1.0, scale_x = 100.0, scale_y = 100.0, pos_x = 0.0, pos_y = 0.0;
  double rot_x = 0.0, rot_y = 0.0, rot_z = 0.0, fx_amount = 100.0;
};

// An effect with no "amount" parameter counts as 100, the same default as PictureStart.
double fx_amount_of(const OrderedMap<double>& params) {
  const double* amount = params.find("amount");
  return amount ? *amount : 100.0;
}

PictureStart from_window(const PictureFields& f) {
  return {f.opacity, f.scale_x, f.scale_y, static_cast<double>(f.pos_x), static_cast<double>(f.pos_y),
          f.rot_x,   f.rot_y,   f.rot_z,   fx_amount_of(f.fx_params)};
}

// Start values from the saved fields, for when no window can be read. Placement and effect fields
// are separate bases, hence two casts; a cue lacking either keeps the defaults for that part.
PictureStart from_cue(const Cue& cue) {
  PictureStart d;
  if (const auto* p = dynamic_cast<const PlacementFields*>(&cue)) {
    d = {p->opacity, p->scale_x, p->scale_y, static_cast<double>(p->pos_x), static_cast<double>(p->pos_y),
         p->rot_x,   p->rot_y,   p->rot_z,   100.0};
  }
  if (const auto* fx = dynamic_cast<const PictureEffectFields*>(&cue)) d.fx_amount = fx_amount_of(fx->fx_params);
  return d;
}

double lerp(double from, double to, double t) { return from + (to - from) * t; }

// A cue without a media file, or with a saved rate of 0, counts as running at 1.
double cue_rate(const Cue& cue) {
  const auto* media = dynamic_cast<const MediaFileFields*>(&cue);
  return media && media->playback_rate != 0.0 ? media->playback_rate : 1.0;
}

}  // namespace

// Everything one fade run decided before its first step. Read on the GUI thread by
// the steps; never changed after the snapshot.
struct FadePlan {
  std::shared_ptr<const FadeCue> fade;  // the fade's saved fields at its GO
  CuePtr target;                        // the live target: runtime fields only
  CueSnapshot target_saved;             // its saved fields when the fade began
  std::string target_id;
  FadeAdapter adapter;  // what the target's kind lets a fade move
  // Identifies this fade as the target's holder; compared with the entry in _fade_holders before
  // steps are applied.
  RunToken token;
  bool sound = false;  // levels are faded
  bool rate = false;   // the rate is faded
  bool image = false;  // the picture is faded
  std::shared_ptr<MediaEngine> image_engine;
  std::shared_ptr<LiveInputEngineContract> live_engine;  // levels of a live input
  std::optional<MixLevels> audio_levels;                 // the audio player's, when read for a start value
  double sv_master = 0.0;
  // Start level by channel. A channel the fade aims at but that is absent here is ramped from -90.
  OrderedMap<double> sv_faders;
  double sv_rate = 1.0;
  PictureStart sv;
};

// Overwriting the entry is what ends an earlier fade on the same target: its next holds() test
// fails, with no signal sent to its thread.
void FadeRunner::take(const std::string& target_id, const RunToken& token) {
  std::lock_guard lock(mutex_);
  _fade_holders[target_id] = token;
}

bool FadeRunner::holds(const std::string& target_id, const RunToken& token) const {
  std::lock_guard lock(mutex_);
  auto it = _fade_holders.find(target_id);
  return it != _fade_holders.end() && it->second == token;
}

void FadeRunner::_exec_fade(const CuePtr& cue, const CueSnapshot& saved, const RunCtx& ctx) {
  auto saved_fade = std::dynamic_pointer_cast<const FadeCue>(saved);
  if (!saved_fade) return core_.executors().set_error(cue, ctx);  // its row checked its target
  // A fade run again starts its ramp from 0, not from where the last one ended.
  if (!core_.touch(ctx, [&] {
        cue->status = CueStatus::PLAYING;
        cue->_play_progress = 0.0;
      })) {
    return;
  }
  core_._notify();
  // Read here, on the worker, and passed by value, so the ramp's thread works from a fixed
  // lateness; a negative one counts as 0.
  const double retard = std::max(0.0, cue->_retard_depart.load());
  // Stopping the fade cue cancels its ramp and its hold.
  RunCtx fade_ctx = core_.runs.cancellable_ctx(saved_fade->id, ctx);
  // Shared by the worker and the fade's thread, since the worker may stop waiting and leave before
  // the thread sets it.
  auto done = std::make_shared<Event>();
  const bool started = core_.threads.start("fondu", [core = core_.shared_from_this(), fade = cue, saved_fade, retard,
                                                     fade_ctx, done](std::stop_token stop) mutable {
    // The thread's own stop token exists only once it runs, so it is put into the context here;
    // the waits below then react to it.
    fade_ctx.stop = stop;
    const std::string id = saved_fade->id.empty() ? "?" : saved_fade->id;
    // Nothing may escape: an exception leaving the body would skip done->set() and leave a waiting
    // worker blocked until its run ended.
    try {
      core->fades()._exec_fade_body(fade, saved_fade, retard, fade_ctx);
    } catch (const std::exception& e) {
      spdlog::error("[Fade] _exec_fade_body a échoué (cue '{}') : {}", id, e.what());
      if (core->touch(fade_ctx, [&] { fade->status = CueStatus::ERROR; })) core->_notify();
    } catch (...) {
      spdlog::error("[Fade] _exec_fade_body a échoué (cue '{}')", id);
      if (core->touch(fade_ctx, [&] { fade->status = CueStatus::ERROR; })) core->_notify();
    }
    done->set();
  });
  // With no thread to set the event, the wait below would not end by itself.
  if (!started) done->set();
  // With auto_continue the worker moves on while the ramp runs. Otherwise it waits for the whole
  // body, hold included, so a fade that keeps holding its target also keeps the worker here.
  if (!saved_fade->auto_continue) core_.runs.wait_event(*done, ctx);
}

void FadeRunner::_exec_fade_body(const CuePtr& fade, const std::shared_ptr<const FadeCue>& saved, double retard,
                                 const RunCtx& ctx) {
  // About 20 steps a second, with at least one. A 2 s fade gives 40 steps of 0.05 s; 0.12 s gives
  // 2.4, cut to 2 steps of 0.06 s; a duration of 0 becomes a single step of 0.016 s.
  const double dur = std::max(saved->fade_duration, 0.016);
  const int steps = std::max(static_cast<int>(dur * 20.0), 1);
  const double dt = dur / steps;
  // A late start enters the ramp at a later step instead of stretching it: the step count and dt
  // stay those of the full fade.
  const int premier_pas = etape_depart_fondu(retard, dur, steps);

  auto plan = std::make_shared<FadePlan>();
  plan->fade = saved;
  plan->token = RunToken::make();
  // The order matters. The target is taken first, so no further step of an older fade begins while
  // start values are read. The choice of what fades comes next because the snapshots test its
  // flags, and sound precedes rate because the rate can reuse the audio levels already read.
  if (!find_target(*plan, ctx)) return;
  decide_what_fades(*plan);
  if (!snapshot_sound(*plan, ctx)) return;
  snapshot_rate(*plan, ctx);
  snapshot_picture(*plan, ctx);

  const auto pacer = core_._nouvelle_horloge();
  run_ramp(fade, plan, premier_pas, steps, dt, *pacer, ctx);
  // A fade that lost its target must neither stop nor hold it, as it now belongs to another fade.
  // Without a target there is nothing to finish.
  if (core_.alive(ctx) && _still_holds(*plan) && plan->target) end_of_ramp(fade, plan, *pacer, ctx);
  // Reached even when another fade took over, so the fade cue does not stay PLAYING; an ended run
  // leaves the status alone.
  if (core_.touch(ctx, [&] { fade->status = CueStatus::IDLE; })) core_._notify();
}

bool FadeRunner::find_target(FadePlan& plan, const RunCtx& ctx) {
  // Look-up and snapshot share one GUI call because the lists belong to that thread. A false
  // return means the call did not run, and the body then leaves without a ramp.
  if (!core_.run_on_gui(
          [&] {
            plan.target = core_._find_cue_anywhere(plan.fade->target_cue_id);
            if (plan.target) plan.target_saved = plan.target->snapshot();
          },
          ctx)) {
    return false;
  }
  // A target that is not found is not a failure: the ramp still runs its time and reports
  // progress, but moves nothing.
  if (plan.target) {
    plan.adapter = cue_kind(plan.target_saved->cue_type).fade;
    plan.target_id = plan.target_saved->id;
    take(plan.target_id, plan.token);
  }
  return true;
}

// With no target there is no holder entry to lose, so the fade counts as holding and its ramp goes
// on.
bool FadeRunner::_still_holds(const FadePlan& plan) const { return !plan.target || holds(plan.target_id, plan.token); }

void FadeRunner::decide_what_fades(FadePlan& plan) {
  const FadeCue& saved = *plan.fade;
  const FadeAdapter& adapter = plan.adapter;
  const bool has_target = plan.target != nullptr;
  // A master or at least one channel must be given; a fade with neither leaves the levels alone.
  const bool has_sound = saved.target_master.has_value() || !saved.target_faders.empty();
  plan.sound = has_target && has_sound && adapter.sound != FadeSound::NONE;
  plan.rate = has_target && saved.fade_rate && adapter.rate != FadeRate::NONE;
  // Depends on the target's kind alone; the fade's own flags choose the properties later, in
  // _apply and _hold.
  plan.image = has_target && adapter.picture != FadePicture::NONE;
  if (has_target) {
    // A target that no media engine plays (a wait, a group...) has no engine to move.
    const CueKind& kind = cue_kind(plan.target_saved->cue_type);
    const std::shared_ptr<MediaEngine> engine = kind.media ? kind.media(core_.engines) : nullptr;
    if (plan.image) plan.image_engine = engine;
    // The cast gives null if the engine takes no live mix, and send_levels then skips it.
    if (adapter.sound == FadeSound::LIVE) plan.live_engine = std::dynamic_pointer_cast<LiveInputEngineContract>(engine);
  }
}

bool FadeRunner::snapshot_sound(FadePlan& plan, const RunCtx& ctx) {
  if (!plan.sound) return true;
  switch (plan.adapter.sound) {
    case FadeSound::AUDIO:
      // Start levels are the player's current ones, not the saved ones. If it has none to give,
      // the start stays at master 0 with no channels.
      if (core_.engines.audio) plan.audio_levels = core_.engines.audio->levels(plan.target_id);
      if (plan.audio_levels) {
        plan.sv_master = plan.audio_levels->master_db;
        plan.sv_faders = plan.audio_levels->faders;
      }
      break;
    case FadeSound::VIDEO:
      if (core_.engines.video) {
        // Waits for the video's sound only while it is coming: a media without sound
        // has none to wait for.
        for (int attempt = 0; attempt < core_.timing.video_sound_tries; ++attempt) {
          if (core_.engines.video->soundtrack(plan.target_id) != Soundtrack::STARTING) break;
          // The wait lasts at most video_sound_tries times video_sound_step, after which the
          // levels are read whatever the state. Only a run that ends during the sleep makes this
          // method return false and drops the fade.
          if (!core_.runs.sleep(core_.timing.video_sound_step, ctx)) return false;
        }
        const MixLevels snap = core_.engines.video->get_audio_snapshot(plan.target_id);
        plan.sv_master = snap.master_db;
        plan.sv_faders = snap.faders;
      }
      break;
    // A live input's start levels come from the saved fields snapshotted when the fade began, not
    // from its engine.
    default:
      if (const auto* mix = dynamic_cast<const MixerFields*>(plan.target_saved.get())) {
        plan.sv_master = mix->volume;
        plan.sv_faders = mix->faders;
      }
      break;
  }
  return true;
}

void FadeRunner::snapshot_rate(FadePlan& plan, const RunCtx& ctx) {
  if (!plan.rate) return;
  if (plan.adapter.rate == FadeRate::AUDIO) {
    // Levels are read here only when the sound snapshot did not already fetch them, as in a fade
    // of the rate alone.
    if (!plan.audio_levels && core_.engines.audio) plan.audio_levels = core_.engines.audio->levels(plan.target_id);
    plan.sv_rate = plan.audio_levels ? plan.audio_levels->rate : cue_rate(*plan.target_saved);
    return;
  }
  // The saved rate is the fallback. It stays if there is no window or if the GUI call does not
  // run.
  plan.sv_rate = cue_rate(*plan.target_saved);
  core_.run_on_gui(
      [&] {
        if (auto window = core_.engines.video ? core_.engines.video->picture_target(plan.target_id) : nullptr) {
          const double r = window->media_rate();
          // A window reporting a rate of 0 is taken as 1, as cue_rate does for the saved one.
          plan.sv_rate = r != 0.0 ? r : 1.0;
        }
      },
      ctx);
}

void FadeRunner::snapshot_picture(FadePlan& plan, const RunCtx& ctx) {
  if (!plan.image) return;
  const bool is_image = plan.adapter.picture == FadePicture::STILL;
  // Set first so the plan has usable values even if the window is missing; a window's actual
  // picture then replaces all of them.
  plan.sv = from_cue(*plan.target_saved);
  // Read on the GUI thread, where the window lives.
  core_.run_on_gui(
      [&] {
        auto window = plan.image_engine ? plan.image_engine->picture_target(plan.target_id) : nullptr;
        if (!window) return;
        const PictureFields f = window->picture();
        plan.sv = from_window(f);
        // Goes with change_picture, which turns fullscreen off for a scale or position fade: the
        // ramp then leaves from the plain placement, not from stored values that fullscreen was
        // overriding.
        if (is_image && f.fullscreen) {
          plan.sv.scale_x = plan.sv.scale_y = 100.0;
          plan.sv.pos_x = plan.sv.pos_y = 0.0;
        }
      },
      ctx);
}

// Channels are sent as a full map, so callers include those the fade does not move. A missing
// engine makes this a no-op.
void FadeRunner::send_levels(const EngineSet& engines, const FadePlan& plan, double master,
                             const OrderedMap<double>& channels) {
  const std::string& id = plan.target_id;
  switch (plan.adapter.sound) {
    case FadeSound::AUDIO:
      if (engines.audio) engines.audio->update_faders(id, master, channels);
      break;
    case FadeSound::VIDEO:
      if (engines.video) engines.video->update_video_faders(id, master, channels);
      break;
    case FadeSound::LIVE:
      if (plan.live_engine) plan.live_engine->update_audio_mix(id, master, channels);
      break;
    case FadeSound::NONE: break;
  }
}

void FadeRunner::send_rate(const EngineSet& engines, const FadePlan& plan, double rate) {
  const std::string& id = plan.target_id;
  if (plan.adapter.rate == FadeRate::AUDIO && engines.audio) engines.audio->update_rate(id, rate);
  if (plan.adapter.rate == FadeRate::VIDEO && engines.video) engines.video->update_playback_rate(id, rate);
}

void FadeRunner::change_picture(const FadePlan& plan, const std::function<void(PictureFields&)>& change, double amount,
                                bool fx) {
  // Looked up again for each change, because the window can go away between two steps; the step is
  // then skipped.
  auto window = plan.image_engine ? plan.image_engine->picture_target(plan.target_id) : nullptr;
  if (!window) return;
  PictureFields f = window->picture();
  // Scaling or moving takes the picture out of fullscreen; a fade of opacity, rotation or effect
  // alone leaves the flag as it was.
  if (plan.fade->fade_scale || plan.fade->fade_pos) f.fullscreen = false;
  change(f);
  // An effect that is disabled or of type "none" keeps its parameters, even when the fade asks for
  // an amount.
  const bool with_fx = fx && f.fx_enabled && f.fx_type != "none";
  if (with_fx) f.fx_params.set("amount", amount);
  window->set_picture(f);
  // After set_picture, so the refresh works with the new amount.
  if (with_fx) window->refresh_fx();
}

// Computes each value from the fixed start and `t`, never from the current value, so a skipped
// step leaves no error behind and t = 1 lands on the target. Runs on the GUI thread through
// gui_step.
void FadeRunner::_apply(const EngineSet& engines, const FadePlan& plan, double t) {
  const FadeCue& fd = *plan.fade;
  if (plan.sound) {
    // A fade of channels alone resends the master at its start value. From 0 to -20, t = 0.5 gives
    // -10.
    const double master = fd.target_master ? lerp(plan.sv_master, *fd.target_master, t) : plan.sv_master;
    OrderedMap<double> channels = plan.sv_faders;
    for (const auto& [channel, to] : fd.target_faders) {
      const double* from = plan.sv_faders.find(channel);
      // A channel with no start level rises from -90: towards -10, t = 0.5 gives -90 + 80 * 0.5 =
      // -50. Channels the fade does not name keep their start level in the copied map.
      channels.set(channel, lerp(from ? *from : -90.0, to, t));
    }
    send_levels(engines, plan, master, channels);
  }
  if (plan.rate) send_rate(engines, plan, lerp(plan.sv_rate, fd.target_playback_rate, t));
  if (plan.image) {
    const PictureStart& sv = plan.sv;
    change_picture(
        plan,
        [&](PictureFields& f) {
          // Keeps opacity within 0 to 1 even if a saved start or target lies outside.
          if (fd.fade_opacity) f.opacity = std::clamp(lerp(sv.opacity, fd.target_opacity, t), 0.0, 1.0);
          if (fd.fade_scale) {
            f.scale_x = lerp(sv.scale_x, fd.target_scale_x, t);
            f.scale_y = lerp(sv.scale_y, fd.target_scale_y, t);
          }
          if (fd.fade_pos) {
            // Positions are whole numbers, cut towards zero: from 0 to -5, t = 0.5 gives -2.5, so
            // -2.
            f.pos_x = static_cast<int>(std::trunc(lerp(sv.pos_x, fd.target_pos_x, t)));
            f.pos_y = static_cast<int>(std::trunc(lerp(sv.pos_y, fd.target_pos_y, t)));
          }
          if (fd.fade_rot) {
            f.rot_x = lerp(sv.rot_x, fd.target_rot_x, t);
            f.rot_y = lerp(sv.rot_y, fd.target_rot_y, t);
            f.rot_z = lerp(sv.rot_z, fd.target_rot_z, t);
          }
        },
        lerp(sv.fx_amount, fd.target_fx_amount, t), fd.fade_fx);
  }
}

// Sets the final values outright. Unlike _apply, it writes every placement property, putting those
// the fade does not move back to their start value, so changes made to the target's picture
// meanwhile are undone at the next pass.
void FadeRunner::_hold(const EngineSet& engines, const FadePlan& plan) {
  const FadeCue& fd = *plan.fade;
  if (plan.sound) {
    OrderedMap<double> channels = plan.sv_faders;
    for (const auto& [channel, to] : fd.target_faders) channels.set(channel, to);
    send_levels(engines, plan, fd.target_master.value_or(plan.sv_master), channels);
  }
  if (plan.rate) send_rate(engines, plan, fd.target_playback_rate);
  if (plan.image) {
    const PictureStart& sv = plan.sv;
    change_picture(
        plan,
        [&](PictureFields& f) {
          f.opacity = std::clamp(fd.fade_opacity ? fd.target_opacity : sv.opacity, 0.0, 1.0);
          f.scale_x = fd.fade_scale ? fd.target_scale_x : sv.scale_x;
          f.scale_y = fd.fade_scale ? fd.target_scale_y : sv.scale_y;
          f.pos_x = fd.fade_pos ? fd.target_pos_x : static_cast<int>(std::trunc(sv.pos_x));
          f.pos_y = fd.fade_pos ? fd.target_pos_y : static_cast<int>(std::trunc(sv.pos_y));
          f.rot_x = fd.fade_rot ? fd.target_rot_x : sv.rot_x;
          f.rot_y = fd.fade_rot ? fd.target_rot_y : sv.rot_y;
          f.rot_z = fd.fade_rot ? fd.target_rot_z : sv.rot_z;
        },
        fd.fade_fx ? fd.target_fx_amount : sv.fx_amount, true);
  }
}

// Runs `body` on the GUI thread and waits for a limited time. `what` travels as a bare pointer in
// a call that may outlive this one, so pass a string literal.
void FadeRunner::gui_step(const std::shared_ptr<const FadePlan>& plan, std::function<void()> body, const char* what,
                          const RunCtx& ctx) {
  // Shared with the queued call, which can still set it after the worker has timed out and gone.
  auto ev = std::make_shared<Event>();
  core_.dispatcher.call_in_main([core = core_.shared_from_this(), body = std::move(body), ev, ctx, plan, what] {
    try {
      // Tested when the call runs, not when it is queued: a step left in the queue cannot
      // overwrite a newer fade that has since taken the target.
      if (!core->closed() && core->alive(ctx) && core->fades()._still_holds(*plan)) body();
    } catch (const std::exception& e) {
      spdlog::info("[Fade] {} error: {}", what, e.what());
    } catch (...) {
      spdlog::info("[Fade] {} error", what);
    }
    ev->set();
  });
  // Without the timeout a busy GUI thread would stall the ramp; with it, the ramp moves on and the
  // late step still runs if its checks pass.
  core_.runs.wait_event(*ev, ctx, core_.timing.gui_step_timeout);
}

bool FadeRunner::pause_for(HorlogeCue& pacer, double seconds, const RunCtx& ctx) {
  // The deadline counts from the clock's time on entry, and the predicate lets an ended run cut
  // the wait short. Both callers leave their loop on false.
  return pacer.attendre(pacer.temps() + seconds, [&] { return !core_.alive(ctx); });
}

void FadeRunner::run_ramp(const CuePtr& fade, const std::shared_ptr<const FadePlan>& plan, int premier_pas, int steps,
                          double dt, HorlogeCue& pacer, const RunCtx& ctx) {
  const EngineSet& engines = core_.engines;
  for (int step = premier_pas; step < steps; ++step) {
    if (!core_.alive(ctx) || !_still_holds(*plan)) break;
    // Counting from step + 1 makes the first step move at once and the last one reach exactly 1:
    // with 40 steps, step 0 gives 0.025 and step 39 gives 1. Entering late at step 20 starts at
    // 0.525.
    const double t = static_cast<double>(step + 1) / steps;
    core_.touch(ctx, [&] { fade->_play_progress = t; });
    // `engines` may be captured by reference because it lives in the core, which the queued call
    // keeps alive; the plan is held by its shared_ptr.
    gui_step(plan, [&engines, plan, t] { _apply(engines, *plan, t); }, "step", ctx);
    if (!pause_for(pacer, dt, ctx)) break;
  }
}

void FadeRunner::end_of_ramp(const CuePtr& fade, const std::shared_ptr<const FadePlan>& plan, HorlogeCue& pacer,
                             const RunCtx& ctx) {
  // Stopping replaces holding: once the target is asked to stop there are no values left to
  // maintain.
  if (plan->fade->stop_target_when_done) {
    core_.run_on_gui([&] { core_.transport().stop_cue(plan->target_id, 0.0, ""); }, ctx);
    return;
  }
  // The hold lasts until the run ends, another fade takes the target, the fade cue leaves PLAYING,
  // or the target is no longer playing, paused or loading. The caller has checked that the target
  // is not null.
  auto keep_holding = [&] {
    if (!core_.alive(ctx) || !_still_holds(*plan) || fade->status.load() != CueStatus::PLAYING) return false;
    const CueStatus s = plan->target->status.load();
    return s == CueStatus::PLAYING || s == CueStatus::PAUSED || s == CueStatus::LOADING;
  };
  const EngineSet& engines = core_.engines;
  // The final values are sent again every wait_slice, so a target still loading or altered
  // meanwhile gets them on a later pass. The fade cue stays PLAYING throughout.
  while (keep_holding()) {
    gui_step(plan, [&engines, plan] { _hold(engines, *plan); }, "hold", ctx);
    if (!pause_for(pacer, core_.timing.wait_slice, ctx)) break;
  }
}

}  // namespace tvx
