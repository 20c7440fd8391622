#include "playback/horloge_cue.h"

#include <algorithm>
#include <chrono>

namespace tvx {

double temps_monotone() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

HorlogeCue::HorlogeCue(SourceTemps maintenant, double decalage_initial, bool rejouer, double pas_attente,
                       double ecoule_initial, std::optional<double> lecture)
    : rejouer_commandes(rejouer),
      _maintenant(maintenant ? std::move(maintenant) : SourceTemps(temps_monotone)),
      _pas(pas_attente > 0.0 ? pas_attente : PAS_ATTENTE),
      _depart((lecture ? *lecture : _maintenant()) - std::max(0.0, ecoule_initial)),
      _decalage(std::max(0.0, decalage_initial)),
      _avance(_decalage) {}

double HorlogeCue::temps_verrouille() const {
  const double maintenant = _paused ? _pause_debut_reel : _maintenant();
  return maintenant - _depart + _decalage;
}

double HorlogeCue::temps() const {
  std::lock_guard verrou(_cond_mutex);
  return temps_verrouille();
}

void HorlogeCue::reveiller_tout() { _cond.notify_all(); }

void HorlogeCue::pause() {
  std::lock_guard verrou(_cond_mutex);
  if (_paused) return;
  _pause_debut_reel = _maintenant();
  _paused = true;
  reveiller_tout();
}

void HorlogeCue::reprendre() {
  std::lock_guard verrou(_cond_mutex);
  if (!_paused) return;
  _depart += _maintenant() - _pause_debut_reel;
  _paused = false;
  reveiller_tout();
}

bool HorlogeCue::paused() const {
  std::lock_guard verrou(_cond_mutex);
  return _paused;
}

double HorlogeCue::avance() const {
  std::lock_guard verrou(_cond_mutex);
  return _avance;
}

double HorlogeCue::avancer(double delta) {
  if (!(delta > 0.0)) return 0.0;
  std::lock_guard verrou(_cond_mutex);
  _decalage += delta;
  _avance += delta;
  reveiller_tout();
  return delta;
}

bool HorlogeCue::attendre(double echeance, const std::function<bool()>& arret,
                          const std::function<void(double)>& tick) {
  std::uint64_t jeton = 0;
  {
    std::lock_guard verrou(_cond_mutex);
    jeton = ++_prochain_jeton;
    _attentes.emplace(jeton, echeance);
  }
  // Unregisters on every exit, errors of tick and arret included, and lets the
  // other waits look again: the next nearest deadline may now be free to leave.
  struct Desinscription {
    HorlogeCue& horloge;
    std::uint64_t jeton;
    ~Desinscription() {
      std::lock_guard verrou(horloge._cond_mutex);
      horloge._attentes.erase(jeton);
      horloge.reveiller_tout();
    }
  } desinscription{*this, jeton};

  for (;;) {
    const double t = temps();
    if (tick) tick(t);
    if (arret && arret()) return false;
    std::unique_lock verrou(_cond_mutex);
    double plus_proche = echeance;
    for (const auto& [autre, date] : _attentes) plus_proche = std::min(plus_proche, date);
    if (t >= echeance && echeance <= plus_proche) return true;
    const double reste = echeance - t;
    const double sommeil = reste <= 0.0 ? _pas : std::min(reste, _pas);
    _cond.wait_for(verrou, std::chrono::duration<double>(sommeil));
  }
}

}  // namespace tvx
