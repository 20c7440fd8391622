/*
 * Keeps a pausable clock as a start reading plus an offset, and lets threads block until it
 * reaches a deadline. Changes to the pause state or the offset are made under one mutex and wake
 * the waiters, which then work out the time again. Waits share a map of pending deadlines, so a
 * due wait still holds back while a nearer one is registered.
 */
#include "playback/horloge_cue.h"

#include <algorithm>
#include <chrono>

namespace tvx {

double monotonic_seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Members initialise in declaration order: _depart reads the time through _maintenant and _avance
// copies _decalage, so those two must stay declared ahead of them.
HorlogeCue::HorlogeCue(TimeSource maintenant, double decalage_initial, bool replay, double wait_slice,
                       double elapsed_initial, std::optional<double> reading)
    : rejouer_commandes(replay),
      _maintenant(maintenant ? std::move(maintenant) : TimeSource(monotonic_seconds)),
      _pas(wait_slice > 0.0 ? wait_slice : PAS_ATTENTE),
      _depart((reading ? *reading : _maintenant()) - std::max(0.0, elapsed_initial)),
      _decalage(std::max(0.0, decalage_initial)),
      _avance(_decalage) {}

double HorlogeCue::time_locked() const {
  const double maintenant = _paused ? _pause_debut_reel : _maintenant();
  return maintenant - _depart + _decalage;
}

double HorlogeCue::temps() const {
  std::lock_guard lock(cond_mutex_);
  return time_locked();
}

void HorlogeCue::wake_all() { _cond.notify_all(); }

void HorlogeCue::pause() {
  std::lock_guard lock(cond_mutex_);
  if (_paused) return;
  _pause_debut_reel = _maintenant();
  _paused = true;
  wake_all();
}

void HorlogeCue::reprendre() {
  std::lock_guard lock(cond_mutex_);
  if (!_paused) return;
  // Shifts the start by the length of the pause. With _depart 3, paused at reading 10 and resumed
  // at 14, _depart becomes 7 and the clock still shows 7 plus the offset.
  _depart += _maintenant() - _pause_debut_reel;
  _paused = false;
  wake_all();
}

bool HorlogeCue::paused() const {
  std::lock_guard lock(cond_mutex_);
  return _paused;
}

double HorlogeCue::avance() const {
  std::lock_guard lock(cond_mutex_);
  return _avance;
}

double HorlogeCue::avancer(double delta) {
  // Written as a negation so that NaN is refused too.
  if (!(delta > 0.0)) return 0.0;
  std::lock_guard lock(cond_mutex_);
  _decalage += delta;
  _avance += delta;
  wake_all();
  return delta;
}

bool HorlogeCue::attendre(double echeance, const std::function<bool()>& arret,
                          const std::function<void(double)>& tick) {
  std::uint64_t token = 0;
  {
    std::lock_guard lock(cond_mutex_);
    token = ++next_token_;
    _attentes.emplace(token, echeance);
  }
  // Unregisters on every exit, errors of tick and arret included, and lets the
  // other waits look again: the next nearest deadline may now be free to leave.
  struct Unregistration {
    HorlogeCue& horloge;
    std::uint64_t token;
    ~Unregistration() {
      std::lock_guard lock(horloge.cond_mutex_);
      horloge._attentes.erase(token);
      horloge.wake_all();
    }
  } unregistration{*this, token};

  for (;;) {
    const double t = temps();
    if (tick) tick(t);
    if (arret && arret()) return false;
    // Scoped to one pass, so it is released before the destructor of `unregistration` locks the
    // same mutex.
    std::unique_lock lock(cond_mutex_);
    double nearest = echeance;
    for (const auto& [other, date] : _attentes) nearest = std::min(nearest, date);
    // After a jump to 10, a wait for 6 stays here while one for 4 is registered; equal deadlines
    // may leave together.
    if (t >= echeance && echeance <= nearest) return true;
    const double reste = echeance - t;
    // The cap at _pas makes `arret` polled even if nobody notifies.
    const double sleep_s = reste <= 0.0 ? _pas : std::min(reste, _pas);
    _cond.wait_for(lock, std::chrono::duration<double>(sleep_s));
  }
}

}  // namespace tvx
