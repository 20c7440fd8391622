// The shared state and the worker code of the playback engine. Internal to the engine.
//
// Ownership: PlaybackEngine (GUI thread) holds the core; every thread the engine
// starts and every call it queues on the GUI thread holds it too, so nothing they
// touch is ever freed under them. Fields marked "GUI" are only used on the GUI
// thread; the others are atomics or guarded by `m`.
//
// Runs: every worker, group runner, fade and positioning thread carries the run
// (generation) it was started in. Stop All, play from cursor and shutdown begin a new
// one; a thread of an older run never waits on, chains or touches cues again: its
// writes to cues go through `toucher`, which checks the run under the lock that the
// change of run takes.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <shared_mutex>
#include <stop_token>
#include <string>
#include <vector>

#include "playback/dispatcher.h"
#include "contract/engine_contract.h"
#include "playback/horloge_cue.h"
#include "playback/playback_engine.h"
#include "playback/playback_threads.h"
#include "core/models/cue.h"
#include "core/project.h"

namespace tvx {

class FadeCue;
class GroupCue;

// Cancellation of one group run or fade ramp, and of everything under it.
struct Annulation {
  explicit Annulation(std::shared_ptr<Annulation> parent_ = nullptr) : parent(std::move(parent_)) {}
  std::atomic<bool> drapeau{false};
  const std::shared_ptr<Annulation> parent;
  bool annulee() const { return drapeau.load() || (parent && parent->annulee()); }
};

// Where a chain goes on: the list whose GO started it (its playhead then moves), or
// the list of the cue that ended, by position, when the cue was started by id.
struct Origine {
  CueListPtr liste;
  bool par_go = false;
};

// What a thread of the engine carries.
struct RunCtx {
  std::uint64_t generation = 0;
  std::stop_token stop;
  std::shared_ptr<Annulation> annulation;  // enclosing group run or fade ramp; null at top level
  Origine origine;
  // The surtitle run of a group: its token, and whether the playhead was moved past it.
  std::shared_ptr<const int> jeton_surtitres;
  std::shared_ptr<std::atomic<bool>> surtitres_avances;
};

// One cue's run by the worker: its own clock, and where its launch and its real end
// fall on that clock.
struct Execution {
  std::shared_ptr<HorlogeCue> horloge;
  double lancement = 0.0;
  std::optional<double> fin_reelle;
};

class PlaybackCore : public std::enable_shared_from_this<PlaybackCore> {
 public:
  PlaybackCore(CueListPtr cuelist, EngineSet engines, PlaybackTiming timing);

  const EngineSet engines;
  const PlaybackTiming timing;
  Dispatcher& dispatcher;

  // GUI.
  CueListPtr cuelist;
  CueListMap* all_cuelists = nullptr;
  std::optional<double> _last_go_time;
  bool _ferme = false;  // shutdown ran
  std::map<std::string, std::shared_ptr<const int>> _surtitres_en_cours;  // group id -> newest run

  std::atomic<std::uint64_t> generation{1};
  std::atomic<std::shared_ptr<const std::function<void()>>> on_state_change;
  std::atomic<bool> muet{false};  // the engine is gone: on_state_change is never called again
  ThreadRegistry threads;

  // Launches hold it shared; a change of run holds it alone, so that no cue is
  // handed to an engine by a run that has just ended.
  std::shared_mutex porte_lancement;
  // Guarded by m.
  mutable std::mutex m;
  std::set<std::string> _cancelled_cues;
  std::map<std::string, CuePtr> _cues_en_prewait;
  std::map<std::string, CuePtr> _post_waits;
  std::map<std::string, std::shared_ptr<const int>> _fade_holders;
  std::multimap<std::string, std::weak_ptr<Annulation>> _annulations;
  std::map<std::string, std::uint64_t> _lancements;  // cue id -> run of its latest launch
  std::set<std::string> _media_en_pause;  // paused in post-wait while their media played

  // --- core (playback_engine.cpp) ---
  void _notify();
  std::shared_ptr<HorlogeCue> _nouvelle_horloge(double decalage = 0.0,
                                               const std::shared_ptr<HorlogeCue>& parent = nullptr,
                                               double ecoule = 0.0, std::optional<double> lecture = std::nullopt);
  CueListPtr _resolve_cuelist(const std::string& cuelist_id) const;
  CuePtr _find_cue_anywhere(const std::string& cue_id) const;
  bool sur_gui() const { return dispatcher.on_main_thread(); }
  // Queues `fn` on the GUI thread; dropped once the engine is shut down.
  void poster(std::function<void()> fn);
  // Runs `fn` on the GUI thread and waits for it, unless the run ends first; `fn` is
  // never run for an ended run. True when it ran.
  bool executer_sur_gui(const std::function<void()>& fn, const RunCtx& ctx);
  bool vivant(const RunCtx& ctx) const;
  // Applies `f` (which may use the fields guarded by m) when the run is still live.
  template <class F>
  bool toucher(const RunCtx& ctx, F&& f) {
    std::lock_guard verrou(m);
    if (!vivant(ctx)) return false;
    f();
    return true;
  }
  RunCtx ctx_courant(Origine origine) const;
  // Begins a new run. With `nettoyer`, the wait fields of the cues the old run was
  // waiting for are reset as their workers would have (statuses of cues in pre-wait
  // become idle). Returns the new run.
  std::uint64_t nouvelle_generation(bool nettoyer);
  bool est_annulee(const std::string& cue_id) const;
  // The context of a cue that runs others or a ramp (a group, a fade): its own
  // cancellation under the run's, registered for the cue so that stopping it stops
  // all under it; no surtitle token passes into it.
  RunCtx contexte_annulable(const std::string& cue_id, const RunCtx& ctx);
  void annuler_runs(const std::string& cue_id);
  std::uint64_t dernier_lancement(const std::string& cue_id) const;
  // Waits for the flag, at most `borne_s` real seconds; false when the run ends first.
  bool attendre_evenement(Evenement& ev, const RunCtx& ctx, double borne_s = -1.0);
  // Sleeps `secondes` of the time source; false when the run ends first.
  bool dormir(double secondes, const RunCtx& ctx);
  bool lancer_worker(const CuePtr& cue, std::optional<ChaineTemps> chaine, RunCtx ctx);
  static bool est_groupe_surtitres(const Cue& cue);

  // GO (GUI).
  void go_liste(const CueListPtr& liste, bool manuel, std::optional<ChaineTemps> chaine);
  void go_cue(const CuePtr& cue);
  void _go_chaine(const RunCtx& ctx, const CuePtr& fini, std::optional<ChaineTemps> suite);
  void lancer_surtitres(const std::shared_ptr<GroupCue>& groupe, Origine origine);
  void _avancer_apres_surtitres(const CuePtr& groupe, const RunCtx& ctx);
  void preparer(const CuePtr& cue);

  // --- worker (playback_worker.cpp) ---
  void _execute_cue(const CuePtr& cue, bool enfant, const std::optional<ChaineTemps>& chaine, const RunCtx& ctx);
  void _execute_cue_inner(const CuePtr& cue, bool enfant, const std::optional<ChaineTemps>& chaine,
                          const RunCtx& ctx);
  void _handle_auto(const CuePtr& cue, const ChaineTemps& chaine, const RunCtx& ctx);
  void _lancer_et_attendre(const CuePtr& cue, Execution& ex, const RunCtx& ctx,
                           const std::function<void(CueCallback)>& lancer);
  void _dispatcher(const CuePtr& cue, Execution& ex, const RunCtx& ctx, std::optional<ChaineTemps>& ancre,
                   const std::optional<ChaineTemps>& base);

  // --- executors (playback_executors.cpp) ---
  void _exec_audio(const CuePtr& cue, Execution& ex, const RunCtx& ctx);
  void _exec_image(const CuePtr& cue, Execution& ex, const RunCtx& ctx);
  void _exec_text(const CuePtr& cue, Execution& ex, const RunCtx& ctx);
  void _exec_inaudio(const CuePtr& cue, Execution& ex, const RunCtx& ctx);
  void _exec_invideo(const CuePtr& cue, Execution& ex, const RunCtx& ctx);
  void _exec_video(const CuePtr& cue, Execution& ex, const RunCtx& ctx);
  void _exec_commande(const CuePtr& cue, const std::shared_ptr<CommandEngine>& moteur, const char* famille,
                      const RunCtx& ctx);
  void _exec_reseau(const CuePtr& cue, const std::shared_ptr<NetworkEngine>& moteur, const char* famille,
                    bool rappel, const RunCtx& ctx);
  void moteur_absent(const CuePtr& cue, const char* famille, const RunCtx& ctx);
  void en_erreur(const CuePtr& cue, const RunCtx& ctx);
  void _exec_media(const CuePtr& cue, Execution& ex, const RunCtx& ctx, const std::shared_ptr<MediaEngine>& moteur,
                   const char* famille, bool duree);

  // --- control cues (playback_control_cues.cpp) ---
  void go_to_cue(const CueListPtr& liste, const std::string& cue_id);
  void _exec_group(const CuePtr& cue, const RunCtx& ctx);
  void _run_playlist(const std::shared_ptr<GroupCue>& groupe, const CueVector& enfants, const RunCtx& ctx,
                     Evenement& fini);
  void _exec_play(const CuePtr& cue, const RunCtx& ctx);
  void _exec_pause_cue(const CuePtr& cue, const RunCtx& ctx);
  void _exec_stop(const CuePtr& cue, const RunCtx& ctx);
  ChaineTemps _exec_wait(const CuePtr& cue, std::optional<ChaineTemps> base, const RunCtx& ctx);
  void _exec_goto(const CuePtr& cue, const RunCtx& ctx);

  // --- fades (playback_fades.cpp) ---
  void _exec_fade(const CuePtr& cue, const RunCtx& ctx);
  void _exec_fade_body(const std::shared_ptr<FadeCue>& fade, double retard, const RunCtx& ctx);

  // --- late start (playback_late_start.cpp) ---
  bool lire_depuis(const std::string& cue_id, double t, bool rejouer_commandes);
  bool _lecteur_pret(const Cue& cue) const;
  void _positionner_apres_lancement(const CuePtr& cue, double retard, const RunCtx& ctx);

  // --- transport commands (playback_transport_commands.cpp), GUI ---
  void stop_cue(const std::string& cue_id, double fade, const std::string& cuelist_id);
  // Stops the players every media engine has for that id.
  void _arreter_lecteurs(const std::string& id, double fade);
  void _arreter_une(const CuePtr& cue, double fade);
  void stop_all(double fade);
  void _reset_waits(const CuePtr& cue);
  void _arret_net();
  int _nb_cues_en_lecture() const;
  void pause_all();
  void resume_all();
  void toggle_pause_all();
  void pause_cue(const std::string& cue_id, const std::string& cuelist_id);
  void resume_cue(const std::string& cue_id);
  void _mettre_en_pause(const CuePtr& cue, bool seulement_en_lecture);
  void _reprendre(const CuePtr& cue);
  void shutdown();
};

// Visits each cue of the tree, a group before its children.
void pour_chaque(const CueVector& cues, const std::function<void(const CuePtr&)>& visite);

// Enumerator name of a status, as log lines print it ("IDLE", "PLAYING"...).
const char* nom_statut(CueStatus status);

}  // namespace tvx
