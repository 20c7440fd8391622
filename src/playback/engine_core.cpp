#include "playback/engine_core.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace tvx {

const char* nom_statut(CueStatus status) {
  static constexpr const char* noms[] = {"IDLE", "LOADING", "READY", "PLAYING", "PAUSED", "DONE", "ERROR", "BROKEN"};
  const auto i = static_cast<std::size_t>(status);
  return i < std::size(noms) ? noms[i] : "?";
}

PlaybackCore::PlaybackCore(CueListPtr liste, EngineSet moteurs, PlaybackTiming temps, SettingsProvider reglages)
    : engines(std::move(moteurs)), timing(std::move(temps)), dispatcher(Dispatcher::instance()), runs(timing),
      settings_(std::move(reglages)), cuelist_(std::move(liste)) {}

std::shared_ptr<const SettingsValues> PlaybackCore::settings() const {
  std::shared_ptr<const SettingsValues> valeurs = settings_ ? settings_() : Settings::get().published();
  return valeurs ? valeurs : std::make_shared<const SettingsValues>();
}

std::shared_ptr<HorlogeCue> PlaybackCore::_nouvelle_horloge(double decalage, const std::shared_ptr<HorlogeCue>& parent,
                                                           double ecoule, std::optional<double> lecture) {
  return std::make_shared<HorlogeCue>(timing.maintenant, decalage, parent ? parent->rejouer_commandes : true,
                                      timing.pas_attente, ecoule, lecture);
}

CueListPtr PlaybackCore::_resolve_cuelist(const std::string& cuelist_id) const {
  if (!cuelist_id.empty() && all_cuelists_) {
    if (const CueListPtr* liste = all_cuelists_->find(cuelist_id); liste && *liste) return *liste;
  }
  return cuelist_;
}

CuePtr PlaybackCore::_find_cue_anywhere(const std::string& cue_id) const {
  return find_cue_anywhere(cuelist_, all_cuelists_, cue_id);
}

void PlaybackCore::poster(std::function<void()> fn) {
  dispatcher.call_in_main([core = shared_from_this(), fn = std::move(fn)] {
    if (!core->_ferme) fn();
  });
}

namespace {

// A call handed to the GUI thread by a worker that waits for it. The worker may give
// up (its run ended); the GUI side then skips the call, which refers to its stack.
struct AppelGui {
  std::mutex mutex;
  std::condition_variable cond;
  bool abandonne = false;
  bool fait = false;
  bool execute = false;
};

}  // namespace

bool PlaybackCore::executer_sur_gui(const std::function<void()>& fn, const RunCtx& ctx) {
  if (sur_gui()) {
    if (!vivant(ctx) || _ferme) return false;
    fn();
    return true;
  }
  auto appel = std::make_shared<AppelGui>();
  dispatcher.call_in_main([core = shared_from_this(), appel, &fn, ctx] {
    std::lock_guard verrou(appel->mutex);
    if (!appel->abandonne && !core->_ferme && core->vivant(ctx)) {
      appel->execute = true;
      try {
        fn();
      } catch (...) {
        appel->fait = true;
        appel->cond.notify_all();
        throw;
      }
    }
    appel->fait = true;
    appel->cond.notify_all();
  });
  std::unique_lock verrou(appel->mutex);
  while (!appel->fait) {
    appel->cond.wait_for(verrou, std::chrono::duration<double>(timing.pas_attente));
    if (!appel->fait && (ctx.stop.stop_requested() || !vivant(ctx))) {
      appel->abandonne = true;
      return false;
    }
  }
  return appel->execute;
}

}  // namespace tvx
