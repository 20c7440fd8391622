/*
 * Provides a flag that threads wait on and a registry that owns background threads. A thread
 * enters through lancer, marks its own entry finished under the mutex, and is joined later, when
 * another launch or arreter reaps it. arreter closes the registry for good: after it, lancer
 * returns false and starts nothing.
 */
#include "playback/playback_threads.h"

#include <chrono>
#include <exception>

#include "core/logging.h"

namespace tvx {

void Evenement::poser() {
  {
    std::lock_guard verrou(mutex_);
    pose_ = true;
  }
  cond_.notify_all();
}

bool Evenement::est_pose() const {
  std::lock_guard verrou(mutex_);
  return pose_;
}

bool Evenement::attendre_pour(double secondes) {
  std::unique_lock verrou(mutex_);
  // A zero or negative duration only polls the flag. The predicate makes an early wake-up go back
  // to waiting for the time left.
  if (secondes > 0.0) cond_.wait_for(verrou, std::chrono::duration<double>(secondes), [this] { return pose_; });
  return pose_;
}

ThreadRegistry::~ThreadRegistry() {
  // Normally empty (arreter ran). A leftover is never joined here: this may run on
  // that very thread, when it held the last reference to the engine.
  std::lock_guard verrou(mutex_);
  for (Fil& f : fils_) {
    if (f.fil.joinable()) f.fil.detach();
  }
}

void ThreadRegistry::recolter() {
  for (auto it = fils_.begin(); it != fils_.end();) {
    if (*it->fini) {
      // Joining with the mutex held cannot block on it: the thread sets fini in its last locked
      // section and needs the mutex no more.
      if (it->fil.joinable()) it->fil.join();
      it = fils_.erase(it);
    } else {
      ++it;
    }
  }
}

bool ThreadRegistry::lancer(const char* nom, std::function<void(std::stop_token)> corps) {
  std::lock_guard verrou(mutex_);
  if (ferme_) return false;
  recolter();
  auto fini = std::make_shared<bool>(false);
  fils_.push_back(Fil{std::jthread([this, nom, fini, corps = std::move(corps)](std::stop_token arret) {
                        try {
                          corps(arret);
                        } catch (const std::exception& e) {
                          spdlog::error("[Playback] fil {} : exception non gérée : {}", nom, e.what());
                        } catch (...) {
                          spdlog::error("[Playback] fil {} : exception non gérée", nom);
                        }
                        {
                          std::lock_guard fin(mutex_);
                          *fini = true;
                        }
                        cond_.notify_all();
                      }),
                      fini});
  return true;
}

std::size_t ThreadRegistry::arreter(double borne_s) {
  std::unique_lock verrou(mutex_);
  ferme_ = true;
  for (Fil& f : fils_) f.fil.request_stop();
  const auto limite = std::chrono::steady_clock::now() + std::chrono::duration<double>(borne_s);
  cond_.wait_until(verrou, limite, [this] {
    for (const Fil& f : fils_) {
      if (!*f.fini) return false;
    }
    return true;
  });
  recolter();
  const std::size_t restants = fils_.size();
  // A jthread still joinable would be joined by its destructor in clear, and the call would
  // outlast borne_s.
  for (Fil& f : fils_) f.fil.detach();
  fils_.clear();
  return restants;
}

}  // namespace tvx
