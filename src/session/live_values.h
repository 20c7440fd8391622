// The live values of a cue handed to the engine that plays it: an edit made while the
// cue plays (in this window's inspector or by a collaborator) is seen and heard at
// once. Each engine ignores a cue it holds no player for.
//
// GUI thread (the picture and text calls are GUI-thread calls of the engines).
#pragma once

#include <cstdint>

#include "core/models/cue.h"

namespace tvx {

class PlaybackEngine;

// Which part of a cue changed; a drag pushes only its own part.
enum LivePart : std::uint32_t {
  LIVE_MIX = 1u << 0,       // master and channel levels
  LIVE_EFFECT = 1u << 1,    // the sound effect
  LIVE_PICTURE = 1u << 2,   // placement and picture effect, on the cue's window and its preview's
  LIVE_GEOMETRY = 1u << 3,  // surface, sphere and placement as the window's geometry
  LIVE_RATE = 1u << 4,      // playback rate
  LIVE_TEXT = 1u << 5,      // a text cue's shown text, drawn again while it plays
  LIVE_ALL = LIVE_MIX | LIVE_EFFECT | LIVE_PICTURE | LIVE_GEOMETRY | LIVE_RATE | LIVE_TEXT,
};
using LiveParts = std::uint32_t;

// The window of a cue's preview is registered under the cue's id with this suffix.
inline constexpr const char* PREVIEW_SUFFIX = "_preview";

// Pushes the `parts` of `cue` that its kind has to `engine`. A part the kind lacks is
// skipped. Throws what an engine throws; callers that must not fail catch.
void push_live_values(PlaybackEngine& engine, const CuePtr& cue, LiveParts parts = LIVE_ALL);

}  // namespace tvx
