// Per-cue clocks: every wait that counts from a cue's start (pre-waits of the cues it
// chains, its post-wait, a chained Wait cue) is a deadline on one of these clocks, so
// pausing the clock stretches them all and advancing it releases them in deadline order.
//
// Threads: any thread may call any operation. Waits block on the clock's condition
// variable; `arret` and `tick` are called without the clock's lock held.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace tvx {

// Wake-up step of a wait, in seconds: a waiting thread looks at its stop test at least this often.
inline constexpr double PAS_ATTENTE = 0.05;

// A time source: seconds on a monotonic counter.
using TimeSource = std::function<double()>;

// The system's steady high-resolution clock, in seconds.
double monotonic_seconds();

class HorlogeCue {
 public:
  // Born `decalage_initial` seconds late (never early): temps() starts there and the
  // seconds count as skipped (avance). `elapsed_initial` is real time that already went
  // by for the cue before `reading`, a reading of the time source (the clock's birth
  // when unset), such as a hand-over delay: temps() includes it, avance does not.
  // `wait_slice` is the longest real sleep of one pass of a wait.
  explicit HorlogeCue(TimeSource maintenant = monotonic_seconds, double decalage_initial = 0.0,
                      bool rejouer_commandes = true, double wait_slice = PAS_ATTENTE,
                      double elapsed_initial = 0.0, std::optional<double> reading = std::nullopt);
  HorlogeCue(const HorlogeCue&) = delete;
  HorlogeCue& operator=(const HorlogeCue&) = delete;

  // Whether external commands whose deadline is past are still sent; fixed at birth.
  const bool rejouer_commandes;

  double temps() const;
  void pause();
  void reprendre();
  bool paused() const;
  double avance() const;
  // Makes `delta` seconds pass at once; 0 or less is ignored. Returns what was applied.
  double avancer(double delta);

  // Blocks until the clock reads `echeance` (true) or `arret()` holds first (false).
  // `tick(t)` is called at every pass with the clock's time. Among due waits, the
  // nearest deadline is released first. Errors of `arret` or `tick` propagate after
  // the wait has been unregistered.
  bool attendre(double echeance, const std::function<bool()>& arret = {},
                const std::function<void(double)>& tick = {});

 private:
  double time_locked() const;  // with cond_mutex_ held
  void wake_all();

  TimeSource _maintenant;
  double _pas;
  double _depart;
  double _decalage;
  double _avance;
  mutable std::mutex cond_mutex_;
  std::condition_variable _cond;
  std::map<std::uint64_t, double> _attentes;  // token -> deadline
  std::uint64_t next_token_ = 0;
  bool _paused = false;
  double _pause_debut_reel = 0.0;
};

// A chain anchor: the clock that counts and the date on it at which the chained cue triggers.
struct ChaineTemps {
  std::shared_ptr<HorlogeCue> horloge;
  double t = 0.0;
  // Triggered by the real end of the predecessor's media, with no wait between: the
  // chained cue's sound joins that end's frame.
  bool at_media_end = false;
};

}  // namespace tvx
