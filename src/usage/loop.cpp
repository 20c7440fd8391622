/*
 * Runs the passes of the usage signal and the user-side operations that touch the same state. A
 * pass takes one settings snapshot, purges or waits according to the consent, and otherwise
 * flushes, rotates, sends and confirms. Loads and saves of the state file here happen under
 * _verrou(), which is released during the network exchange. The loop drops a pass's exception and
 * goes on to the next wait, so a failure costs that pass alone.
 */
#include "usage/loop.h"

#include <spdlog/spdlog.h>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <stdexcept>

#include "usage/payload.h"
#include "usage/state_file.h"

namespace tvx::usage {

std::string PassOutcome::line() const {
  switch (kind) {
    case Kind::off: return "désactivé";
    case Kind::not_asked: return "consentement pas encore donné";
    case Kind::not_due: return "rien à envoyer aujourd'hui";
    case Kind::sent:
      if (send.accepted) return "accepté (204)";
      // "statut" and "corps" come with an HTTP status, so they fall through to the refusal that
      // shows it: a 500 gives "refusé (500)", while a timeout gives "échec : délai".
      if (!send.error.empty() && send.error != "statut" && send.error != "corps") return "échec : " + send.error;
      return "refusé (" + std::to_string(send.status) + ")";
  }
  return {};
}

void purge(PendingFamilies& pending, const std::filesystem::path& chemin, const Clock& clock) noexcept {
  // Memory goes first, so the noted families are dropped even when the file cannot be loaded or
  // saved below.
  pending.clear();
  try {
    std::lock_guard lock(_verrou());
    UsageState etat = charger_etat(chemin, clock());
    // With sending off, each pass comes here; this return spares a rewrite of the file when there
    // is nothing to remove.
    if (etat.familles.empty() && etat.releve.empty()) return;
    etat.familles.clear();
    etat.releve.clear();
    etat.releve_mois.clear();
    enregistrer_etat(etat, chemin);
  } catch (...) {
    // The next pass purges again.
  }
}

PassContext process_context() {
  // Made now, on the GUI thread: a settings object publishes itself.
  built_in_defaults();
  PassContext context;
  context.lire_reglages = published_settings();
  // Only the address is kept: the store must outlive the context and the thread that uses it.
  context.pending = &process_families();
  context.chemin = fichier_etat();
  context.clock = local_clock();
  context.facts = [] { return read_platform_facts(); };
  context.defauts = [] { return built_in_defaults(); };
  return context;
}

std::string signal_preview(const PassContext& context) {
  const std::shared_ptr<const SettingsValues> reglages = context.lire_reglages();
  if (!reglages) throw std::runtime_error("réglages");
  const LocalDate maintenant = context.clock();
  UsageState etat;
  {
    std::lock_guard lock(_verrou());
    etat = charger_etat(context.chemin, maintenant);
  }
  // Rotates the local copy only. It is not saved, so a preview leaves the file as it was.
  tourner_mois(etat, month_text(maintenant));
  return signal_body(construire_signal(etat, maintenant, *reglages, *context.defauts(), context.facts()));
}

bool sending_allowed(const SettingsValues& reglages) {
  return reglages.usage_stats_enabled && reglages.usage_stats_consent == CONSENT_YES;
}

void set_sending(SettingsValues& reglages, bool send) {
  reglages.usage_stats_enabled = send;
  if (send) {
    reglages.usage_stats_consent = std::string(CONSENT_YES);
  } else if (reglages.usage_stats_consent == CONSENT_YES) {
    // Only a recorded yes becomes a no; a question not yet answered stays unanswered.
    reglages.usage_stats_consent = std::string(CONSENT_NO);
  }
}

void purge_now() noexcept { purge(process_families(), fichier_etat(), local_clock()); }

PassOutcome _un_tour(const PassContext& context, const Sender& envoi, std::stop_token stop) {
  const std::shared_ptr<const SettingsValues> reglages = context.lire_reglages();
  if (!reglages) throw std::runtime_error("réglages");
  // Tested before the unanswered case, so statistics switched off are purged even when the consent
  // was never given or refused.
  if (!reglages->usage_stats_enabled || reglages->usage_stats_consent == CONSENT_NO) {
    purge(*context.pending, context.chemin, context.clock);
    return {};
  }
  // Not asked yet: the families wait in memory, nothing is written or sent.
  if (reglages->usage_stats_consent != CONSENT_YES) return PassOutcome{PassOutcome::Kind::not_asked, {}};
  // Must come before the load below, which would otherwise miss the families just flushed.
  vider_familles(*context.pending, context.chemin, context.clock);
  const LocalDate maintenant = context.clock();
  UsageState etat;
  {
    std::lock_guard lock(_verrou());
    etat = charger_etat(context.chemin, maintenant);
    tourner_mois(etat, month_text(maintenant));
    // Saved before the due test, so the rotation is kept even on a day with nothing to send.
    enregistrer_etat(etat, context.chemin);
  }
  if (!doit_envoyer(etat, maintenant)) return PassOutcome{PassOutcome::Kind::not_due, {}};
  const std::shared_ptr<const SettingsValues> defauts = context.defauts();
  const UsageSignal signal = construire_signal(etat, maintenant, *reglages, *defauts, context.facts());
  // The lock is not held here, so a purge from another thread does not wait for the network.
  PassOutcome outcome{PassOutcome::Kind::sent, envoi(signal_body(signal), stop)};
  if (outcome.send.accepted) {
    std::lock_guard lock(_verrou());
    // Loaded again because the file may have changed during the exchange: saving `etat` would
    // bring back families purged meanwhile. `maintenant` stays the pass's own, so an exchange that
    // crosses midnight confirms the day the signal was built for.
    UsageState frais = charger_etat(context.chemin, maintenant);
    confirmer(frais, maintenant, signal);
    enregistrer_etat(frais, context.chemin);
  }
  return outcome;
}

void _boucle(const PassContext& context, const Sender& envoi, const Wait& attendre, std::stop_token stop) {
  try {
    if (attendre(DELAI_DEMARRAGE_S)) return;
    for (;;) {
      // The inner try keeps the thread alive after a failed pass; the outer one catches only what
      // the waits or the logging throw.
      try {
        const PassOutcome outcome = _un_tour(context, envoi, stop);
        spdlog::info("[torvaline.usage] passage : {}", outcome.line());
      } catch (const std::exception&) {
        spdlog::info("[torvaline.usage] passage : erreur interne");
      } catch (...) {
        spdlog::info("[torvaline.usage] passage : erreur interne");
      }
      if (attendre(PAS_S)) return;
    }
  } catch (...) {
    // A wait that fails ends the thread, silently.
  }
}

bool wait_on(std::stop_token stop, double seconds) {
  std::mutex mutex;
  std::condition_variable_any cond;
  std::unique_lock lock(mutex);
  // Nothing notifies this local condition and its predicate is always false, so the wait ends only
  // on the timeout or on the stop token. The answer is therefore read from the token, not from the
  // wait's result.
  cond.wait_for(lock, stop, std::chrono::duration<double>(seconds), [] { return false; });
  return stop.stop_requested();
}

}  // namespace tvx::usage
