/*
 * Builds the day's signal, serialises it and records its acceptance. Confirmation marks in the
 * state are compared with today's texts to decide whether the signal is the first of its month or
 * year; a first of month fills the optional parts, and the record names only the parts that are
 * filled. The marks move in confirmer alone, after acceptance, so a refused signal is built with
 * the same claims at the next attempt.
 */
#include "usage/payload.h"

#include <algorithm>
#include <filesystem>

#include "core/version.h"
#include "usage/json_line.h"

namespace tvx::usage {

UsageSignal construire_signal(const UsageState& etat, LocalDate maintenant, const SettingsValues& reglages,
                              const SettingsValues& defauts, const PlatformFacts& facts) {
  const std::string mois = month_text(maintenant);
  UsageSignal signal;
  signal.v = VERSION;
  signal.os = _os();
  signal.arch = _arch(facts.machine);
  signal.canal = _canal(facts.channel);
  // The signal holds views, so the text is taken from LANGUES and not from the snapshot, whose
  // string may be gone before the signal is.
  const auto langue = std::find(LANGUES.begin(), LANGUES.end(), reglages.language);
  signal.langue = langue == LANGUES.end() ? OTHER : *langue;
  signal.mois = etat.mois_confirme != mois;
  signal.annee = etat.annee_confirmee != year_text(maintenant);
  // Later signals of the month stop here with the optional parts empty, even if the year mark is
  // set.
  if (!signal.mois) return signal;

  signal.reglages = releve_reglages(reglages, defauts);
  signal.tailles = Sizes{_tranche(static_cast<std::int64_t>(reglages.video_outputs.size())),
                           _tranche(static_cast<std::int64_t>(reglages.audio_outputs.size()))};
  // Only the month just before counts: in March, a report of January is left out, and "usages" is
  // then absent rather than all false.
  if (etat.releve_mois == _mois_precedent(mois)) {
    std::array<bool, USAGES.size()> usages{};
    // The enumerator's value is the index into USAGES, so the two orders must agree. A family
    // listed twice changes nothing.
    for (Family family : etat.releve) usages[static_cast<std::size_t>(family)] = true;
    signal.usages = usages;
  }
  return signal;
}

UsageState& confirmer(UsageState& etat, LocalDate maintenant, const UsageSignal& signal) {
  etat.jour_confirme = day_text(maintenant);
  // Follows the flags the signal carried, not a new comparison with the state, which may have been
  // reloaded since.
  if (signal.mois) {
    // The pending report goes with the first accepted signal of the month, sent or not.
    etat.mois_confirme = month_text(maintenant);
    etat.releve_mois.clear();
    etat.releve.clear();
  }
  if (signal.annee) etat.annee_confirmee = year_text(maintenant);
  return etat;
}

// Compares for equality, not order: a clock set back to another day makes a signal due again.
bool doit_envoyer(const UsageState& etat, LocalDate maintenant) { return etat.jour_confirme != day_text(maintenant); }

Json signal_record(const UsageSignal& signal) {
  Json record = Json::object();
  record["v"] = signal.v;
  record["os"] = signal.os;
  record["arch"] = signal.arch;
  record["canal"] = signal.canal;
  record["langue"] = signal.langue;
  record["mois"] = signal.mois;
  record["annee"] = signal.annee;
  // An empty optional leaves its name out of the record; no null is written.
  if (signal.reglages) {
    Json census = Json::object();
    for (const CensusEntry& entry : *signal.reglages) {
      census[std::string(entry.key)] = Json{{"valeur", entry.valeur}, {"change", entry.change}};
    }
    record["reglages"] = std::move(census);
  }
  if (signal.tailles) {
    record["tailles"] = Json{{"sorties_video", signal.tailles->sorties_video},
                             {"sorties_audio", signal.tailles->sorties_audio}};
  }
  if (signal.usages) {
    Json usages = Json::object();
    // Each family is written, false ones included, so the reader can tell "not used" from "not
    // reported".
    for (std::size_t n = 0; n < USAGES.size(); ++n) usages[std::string(USAGES[n])] = (*signal.usages)[n];
    record["usages"] = std::move(usages);
  }
  return record;
}

std::string signal_body(const UsageSignal& signal) { return json_line(signal_record(signal)); }

SettingsProvider published_settings() {
  return [] { return Settings::get().published(); };
}

std::shared_ptr<const SettingsValues> built_in_defaults() {
  // A function-local static is initialised once, even with concurrent callers. The shared pointer
  // keeps the snapshot alive after `fresh` is destroyed.
  static const std::shared_ptr<const SettingsValues> defaults = [] {
    // Paths only: a settings object made this way reads and writes nothing.
    const Settings fresh(SettingsPaths::for_data_dir(std::filesystem::path()));
    return fresh.published();
  }();
  return defaults;
}

}  // namespace tvx::usage
