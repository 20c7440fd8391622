/*
 * Fronts the shared PlaybackCore: the methods here keep no state of their own beyond the pointer
 * to it. Most transport commands are wrapped in a lambda and given to run_command, which executes
 * it at once on the GUI thread or posts it there, so such a call from another thread returns
 * before its effect. Play from cursor and shutdown call the core directly on the caller's thread.
 * Live changes skip the command path too: they pick the engine slot matching the cue's type and
 * call it directly, doing nothing when the slot is empty. Destruction stops the core first and
 * silences the observers last.
 */
#include "playback/playback_engine.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>

#include "core/logging.h"
#include "core/models/cue_control.h"
#include "core/models/cue_media.h"
#include "core/models/cuelist.h"
#include "core/settings.h"
#include "playback/cue_kinds.h"
#include "playback/engine_core.h"

namespace tvx {

std::string _libelle_cue(const Cue& cue) { return CueList::label(cue); }

// ---------------------------------------------------------------- the engine object

PlaybackEngine::PlaybackEngine(CueListPtr cuelist, EngineSet engines, PlaybackTiming timing,
                               SettingsProvider settings, QObject* parent)
    : QObject(parent) {
  Dispatcher::instance();  // made here, on the GUI thread
  core_ = std::make_shared<PlaybackCore>(std::move(cuelist), std::move(engines), std::move(timing),
                                         std::move(settings));
}

PlaybackEngine::~PlaybackEngine() {
  // Runs while the observers are still registered, so changes made during the stop can still be
  // reported to them.
  shutdown();
  // A thread left running by shutdown, or an engine's late on_finish, must not call
  // into an owner that may go with the engine.
  core_->observers.silence();
}

const CueListPtr& PlaybackEngine::cuelist() const { return core_->cuelist(); }
void PlaybackEngine::set_cuelist(CueListPtr cuelist) { core_->set_cuelist(std::move(cuelist)); }
CueListMap* PlaybackEngine::all_cuelists() const { return core_->all_cuelists(); }
void PlaybackEngine::set_all_cuelists(CueListMap* cuelists) { core_->set_all_cuelists(cuelists); }

Subscription PlaybackEngine::add_state_observer(std::function<void()> observer) {
  return core_->observers.add(std::move(observer));
}

// These accessors return references to the pointers held inside the core, null for an empty slot.
// Copy the shared_ptr to keep an engine beyond the life of this object.
const std::shared_ptr<AudioEngineContract>& PlaybackEngine::audio() const { return core_->engines.audio; }
const std::shared_ptr<CommandEngine>& PlaybackEngine::midi() const { return core_->engines.midi; }
const std::shared_ptr<CommandEngine>& PlaybackEngine::osc() const { return core_->engines.osc; }
const std::shared_ptr<VideoEngineContract>& PlaybackEngine::video() const { return core_->engines.video; }
const std::shared_ptr<MediaEngine>& PlaybackEngine::image() const { return core_->engines.image; }
const std::shared_ptr<EngineNotices>& PlaybackEngine::notices() const { return core_->engines.notices; }
const std::shared_ptr<LiveInputEngineContract>& PlaybackEngine::invideo() const { return core_->engines.invideo; }
const std::shared_ptr<LiveInputEngineContract>& PlaybackEngine::inaudio() const { return core_->engines.inaudio; }
const std::shared_ptr<MediaEngine>& PlaybackEngine::text() const { return core_->engines.text; }
const std::shared_ptr<NetworkEngine>& PlaybackEngine::pjlink() const { return core_->engines.pjlink; }
const std::shared_ptr<NetworkEngine>& PlaybackEngine::http() const { return core_->engines.http; }
const std::shared_ptr<NetworkEngine>& PlaybackEngine::visca() const { return core_->engines.visca; }
const std::shared_ptr<NetworkEngine>& PlaybackEngine::onvif() const { return core_->engines.onvif; }
const std::shared_ptr<NetworkEngine>& PlaybackEngine::tcp_udp() const { return core_->engines.tcp_udp; }
const std::shared_ptr<NetworkEngine>& PlaybackEngine::mqtt() const { return core_->engines.mqtt; }

namespace {

// Every command runs on the GUI thread: a call from elsewhere is queued there.
template <class Command>
void run_command(const std::shared_ptr<PlaybackCore>& core, Command command) {
  // On the GUI thread the command has finished when this returns, so a caller there can read the
  // result straight away. From another thread it is only queued.
  if (core->on_gui()) {
    command(*core);
  } else {
    // The closure owns a reference to the core, so a command still queued when the PlaybackEngine
    // is destroyed runs on a live object. It is not mutable, so a command must be callable as
    // const, and it must capture by value because the caller's arguments may be gone by then.
    core->post([core, command = std::move(command)] { command(*core); });
  }
}

}  // namespace

// The operator's GO: the anti-bounce guard applies and no anchor is given.
void PlaybackEngine::go() { go(true, std::nullopt); }

void PlaybackEngine::go(bool manuel, std::optional<ChaineTemps> chaine) {
  // The shown list is read inside the lambda, when the command runs. A GO queued from another
  // thread therefore acts on the list shown at that moment, not at the time of the call.
  run_command(core_,
              [manuel, chaine = std::move(chaine)](PlaybackCore& c) { c.go().go_list(c.cuelist(), manuel, chaine); });
}

void PlaybackEngine::prepare_playhead() {
  run_command(core_, [](PlaybackCore& c) {
    // A queued call can arrive after the core has closed; without this test it would ready a cue
    // that nothing is going to start.
    if (!c.closed()) c.go().prepare_playhead(c.cuelist());
  });
}

void PlaybackEngine::go_cue(const CuePtr& cue) {
  // The shared pointer is captured by copy, which keeps the cue alive until a queued command has
  // used it.
  run_command(core_, [cue](PlaybackCore& c) { c.go().go_cue(cue); });
}

void PlaybackEngine::go_to_cue(const std::string& cue_id) {
  run_command(core_, [cue_id](PlaybackCore& c) { c.control().go_to_cue(c.cuelist(), cue_id); });
}

// The short form stops without a fade, through the same path as the full one.
void PlaybackEngine::stop_cue(const std::string& cue_id) { stop_cue(cue_id, 0.0, ""); }

void PlaybackEngine::stop_cue(const std::string& cue_id, double fade, const std::string& cuelist_id) {
  run_command(core_, [cue_id, fade, cuelist_id](PlaybackCore& c) { c.transport().stop_cue(cue_id, fade, cuelist_id); });
}

void PlaybackEngine::stop_all() { stop_all(0.0); }

void PlaybackEngine::stop_all(double fade) {
  run_command(core_, [fade](PlaybackCore& c) { c.transport().stop_all(fade); });
}

bool PlaybackEngine::lire_depuis(const std::string& cue_id, double t, bool rejouer_commandes) {
  // Not passed through run_command, because the bool must reach the caller and a queued command
  // could not return it. Call it on the GUI thread: the core answers false elsewhere, as it does
  // for an unknown cue or a negative t.
  return core_->late_start().lire_depuis(cue_id, t, rejouer_commandes);
}

// Made directly on the calling thread, so the stop is not left waiting in the GUI queue behind
// other work.
void PlaybackEngine::shutdown() { core_->transport().shutdown(); }

void PlaybackEngine::pause_all() {
  run_command(core_, [](PlaybackCore& c) { c.transport().pause_all(); });
}

void PlaybackEngine::resume_all() {
  run_command(core_, [](PlaybackCore& c) { c.transport().resume_all(); });
}

void PlaybackEngine::toggle_pause_all() {
  run_command(core_, [](PlaybackCore& c) { c.transport().toggle_pause_all(); });
}

void PlaybackEngine::pause_cue(const std::string& cue_id) { pause_cue(cue_id, ""); }

void PlaybackEngine::pause_cue(const std::string& cue_id, const std::string& cuelist_id) {
  run_command(core_, [cue_id, cuelist_id](PlaybackCore& c) { c.transport().pause_cue(cue_id, cuelist_id); });
}

void PlaybackEngine::resume_cue(const std::string& cue_id) {
  run_command(core_, [cue_id](PlaybackCore& c) { c.transport().resume_cue(cue_id); });
}

// ---------------------------------------------------------------- live changes

namespace {

// A stream is served by the video engine, so rate, effect and preview calls treat both types
// alike. The switch in update_mix names the two types itself, so a new video type has to be added
// in both places.
bool is_video(CueType type) { return type == CueType::VIDEO || type == CueType::STREAM; }

}  // namespace

void PlaybackEngine::update_mix(const Cue& cue, double master_db, const OrderedMap<double>& faders) {
  const EngineSet& e = core_->engines;
  // The levels go to the one engine that plays this type's sound. An IN_VIDEO cue, for example,
  // reaches only the invideo slot even when audio and video engines are present; types without a
  // case are ignored.
  switch (cue.cue_type) {
    case CueType::AUDIO:
      if (e.audio) e.audio->update_faders(cue.id, master_db, faders);
      break;
    case CueType::VIDEO:
    case CueType::STREAM:
      if (e.video) e.video->update_video_faders(cue.id, master_db, faders);
      break;
    case CueType::IN_VIDEO:
      if (e.invideo) e.invideo->update_audio_mix(cue.id, master_db, faders);
      break;
    case CueType::IN_AUDIO:
      if (e.inaudio) e.inaudio->update_audio_mix(cue.id, master_db, faders);
      break;
    default:
      break;
  }
}

void PlaybackEngine::update_rate(const Cue& cue, double rate) {
  const EngineSet& e = core_->engines;
  // A cue has a single type, so at most one of these two tests passes and at most one engine is
  // called.
  if (cue.cue_type == CueType::AUDIO && e.audio) e.audio->update_rate(cue.id, rate);
  if (is_video(cue.cue_type) && e.video) e.video->update_playback_rate(cue.id, rate);
}

void PlaybackEngine::update_effect(const Cue& cue, const EffectChoice& effect) {
  const EngineSet& e = core_->engines;
  if (cue.cue_type == CueType::AUDIO && e.audio) e.audio->update_effect(cue.id, effect);
  if (is_video(cue.cue_type) && e.video) e.video->update_video_effect(cue.id, effect);
}

void PlaybackEngine::update_geometry(const CuePtr& cue) {
  if (!cue) return;
  const CueKind& kind = cue_kind(cue->cue_type);
  // Two separate nulls are handled: a kind with no media function is dropped here, and a kind
  // whose engine slot is empty is dropped on the next line. Calling kind.media without this test
  // would fail for the first sort.
  if (!kind.media) return;
  if (const auto engine = kind.media(core_->engines)) engine->update_geometry(cue);
}

void PlaybackEngine::refresh(const CuePtr& cue) {
  if (!cue) return;
  const CueKind& kind = cue_kind(cue->cue_type);
  if (!kind.media) return;
  if (const auto engine = kind.media(core_->engines)) engine->refresh(cue);
}

void PlaybackEngine::preview(const CuePtr& cue) {
  // The null test must stay first, since the type test dereferences the cue.
  if (cue && is_video(cue->cue_type) && core_->engines.video) core_->engines.video->preview(cue);
}

void PlaybackEngine::stop_preview(const Cue& cue) {
  if (is_video(cue.cue_type) && core_->engines.video) core_->engines.video->stop_preview(cue.id);
}

void PlaybackEngine::apply_av_offset_for_input(const std::string& input_id, int offset_ms) {
  // Addressed by input rather than by cue, so the engine itself finds the players concerned.
  if (core_->engines.invideo) core_->engines.invideo->apply_av_offset_for_input(input_id, offset_ms);
}

void PlaybackEngine::open_persistent_streams() {
  if (core_->engines.audio) core_->engines.audio->open_persistent_streams();
}

std::set<std::string> PlaybackEngine::cues_en_prewait() const {
  // The ids are copied out inside the callback, so the returned set is a snapshot that stays valid
  // while waits begin and end.
  return core_->runs.with_waits([](const WaitRegistry& w) {
    std::set<std::string> ids;
    for (const auto& [id, cue] : w._cues_en_prewait) ids.insert(id);
    return ids;
  });
}

CueVector PlaybackEngine::started_cues() { return core_->runs.started_cues(); }

std::uint64_t PlaybackEngine::generation() const { return core_->runs.generation(); }

const PlaybackTiming& PlaybackEngine::timing() const { return core_->timing; }

}  // namespace tvx
