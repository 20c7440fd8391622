// Executors: a cue handed to the engine of its kind, by the row of its kind (what it
// needs to start, its engine, how it ends). Internal to the playback engine.
#pragma once

#include <memory>
#include <optional>

#include "contract/engine_contract.h"
#include "core/models/cue.h"
#include "playback/horloge_cue.h"

namespace tvx {

class PlaybackCore;
struct CueKind;
struct Execution;
struct RunCtx;

class ExecutorTable {
 public:
  explicit ExecutorTable(PlaybackCore& core) : core_(core) {}

  // Worker thread: runs the cue as its kind's row says, reading its saved fields from
  // `saved`. A wait sets `ancre`.
  void _dispatcher(const CuePtr& cue, const CueSnapshot& saved, Execution& ex, const RunCtx& ctx,
                   std::optional<ChaineTemps>& ancre, const std::optional<ChaineTemps>& base);
  // Worker thread: the cue ends in error (while its run is live).
  void set_error(const CuePtr& cue, const RunCtx& ctx);

 private:
  void missing_engine(const CuePtr& cue, const CueSnapshot& saved, const char* family, const RunCtx& ctx);
  void _exec_media(const CuePtr& cue, const CueSnapshot& saved, Execution& ex, const RunCtx& ctx,
                   const CueKind& kind);
  void _exec_command(const CuePtr& cue, const CueSnapshot& saved, const CueKind& kind, const RunCtx& ctx);
  void _exec_network(const CuePtr& cue, const CueSnapshot& saved, const CueKind& kind, const RunCtx& ctx);

  PlaybackCore& core_;
};

}  // namespace tvx
