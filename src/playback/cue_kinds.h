// One row per cue kind: the engine family that plays it, what it needs to start, how
// a fade moves it, how a late start finds it over, ready and positioned. Internal to
// the playback engine; every per-kind decision of playback reads this table.
#pragma once

#include <memory>
#include <optional>

#include "contract/engine_contract.h"
#include "core/models/cue.h"
#include "playback/horloge_cue.h"

namespace tvx {

class PlaybackCore;
struct Execution;
struct RunCtx;

// How the worker hands the cue over.
enum class Launch {
  NONE,     // nothing to run (a separator)
  MEDIA,    // a player of a media engine, waited for until its real end
  COMMAND,  // a MIDI or OSC send on the worker's thread
  NETWORK,  // an exchange on a thread of the network engine
  CONTROL,  // run by the playback engine itself (group, fade, stop, wait...)
};

// What a fade moves on a target of this kind.
enum class FadeSound { NONE, AUDIO, VIDEO, LIVE };  // levels: audio player, video soundtrack, live input mix
enum class FadeRate { NONE, AUDIO, VIDEO };
enum class FadePicture { NONE, MOVING, STILL };  // STILL: a fullscreen picture starts from the plain placement

struct FadeAdapter {
  FadeSound sound = FadeSound::NONE;
  FadeRate rate = FadeRate::NONE;
  FadePicture picture = FadePicture::NONE;
};

// How a cue started late knows it would already be over.
enum class Ending {
  NONE,      // never over ahead of time
  MEDIA,     // its length, unless it loops
  DURATION,  // its length
};

// A control cue's step on the worker's thread, on the live cue and its snapshot. A wait
// sets `ancre`, the point its chain counts from.
using ControlStep = void (*)(PlaybackCore& core, const CuePtr& cue, const CueSnapshot& saved, Execution& ex,
                             const RunCtx& ctx, std::optional<ChaineTemps>& ancre,
                             const std::optional<ChaineTemps>& base);

struct CueKind {
  Launch launch = Launch::NONE;
  const char* family = "";  // the engine family, as log lines name it
  std::shared_ptr<MediaEngine> (*media)(const EngineSet&) = nullptr;
  std::shared_ptr<CommandEngine> (*command)(const EngineSet&) = nullptr;
  std::shared_ptr<NetworkEngine> (*network)(const EngineSet&) = nullptr;
  // What it needs to start, read from the snapshot; a cue without it ends in error. Null: nothing.
  bool (*can_start)(const Cue&) = nullptr;
  bool reports_duration = false;   // media: the engine reports the media's length
  bool calls_back = false;  // network: the engine calls back when the exchange ends
  FadeAdapter fade;
  Ending ending = Ending::NONE;
  // GUI thread: readies the engine when the cue comes under the playhead. Null: nothing.
  void (*prepare)(const CuePtr&, const EngineSet&) = nullptr;
  // A late media: whether its player can take a seek, and the engine that seeks it.
  bool (*player_ready)(const Cue&, const EngineSet&) = nullptr;
  std::shared_ptr<PausableEngine> (*seeker)(const EngineSet&) = nullptr;
  ControlStep control = nullptr;
};

// The row of a kind (any thread; the table never changes).
const CueKind& cue_kind(CueType type);

}  // namespace tvx
