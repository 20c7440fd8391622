// GO: on a list's playhead, on a cue by id, chained after a cue that ended, and the
// runs of surtitle groups. Internal to the playback engine.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "core/models/cue.h"
#include "core/project.h"
#include "playback/horloge_cue.h"
#include "playback/run_control.h"
#include "playback/run_token.h"

namespace tvx {

class GroupCue;
class PlaybackCore;

class GoCommands {
 public:
  explicit GoCommands(PlaybackCore& core) : core_(core) {}

  // GUI thread: GO on the list's playhead. `manuel` applies the anti-bounce guard.
  void go_liste(const CueListPtr& liste, bool manuel, std::optional<ChaineTemps> chaine);
  // GUI thread: starts the cue in the current run, without the playhead.
  void go_cue(const CuePtr& cue);
  // GUI thread (posted by the worker of `fini`): the chained GO, while the run is current.
  void _go_chaine(const RunCtx& ctx, const CuePtr& fini, std::optional<ChaineTemps> suite);
  // Worker thread: once a surtitle group's run is over, has the GUI thread move the
  // playhead past it (unless a newer run of it started).
  void _avancer_apres_surtitres(const CuePtr& groupe, const RunCtx& ctx);
  // GUI thread: snapshots the cue (it may be edited while it runs) and starts its
  // worker; false once the engine is shut down.
  bool lancer_worker(const CuePtr& cue, std::optional<ChaineTemps> chaine, RunCtx ctx);
  // A playlist group of text cues only, stepped by GO one text at a time.
  static bool est_groupe_surtitres(const Cue& cue);

 private:
  void lancer_surtitres(const std::shared_ptr<GroupCue>& groupe, Origine origine);
  void preparer(const CuePtr& cue);

  PlaybackCore& core_;
  // GUI thread.
  std::optional<double> _last_go_time;
  std::map<std::string, RunToken> _surtitres_en_cours;  // group id -> newest run
};

}  // namespace tvx
