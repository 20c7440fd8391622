// The usage signal: a small anonymous object telling the version, the system, the
// architecture, the channel and the language, with two marks (first signal of the
// month, of the year); the first of a month adds the settings census, two sizes in
// brackets and the families of the month before when its report is pending. It is a
// typed record whose every text is one of a closed list (the version is the build's
// own), so that nothing else, not a name, a path or a stray setting, can enter it.
//
// Threads: any; the functions read only their arguments (and the machine facts given).
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/models/json_values.h"
#include "core/settings.h"
#include "usage/calendar.h"
#include "usage/census.h"
#include "usage/families.h"
#include "usage/state_file.h"

namespace tvx::usage {

// The interface languages the signal names; any other is "autre".
inline constexpr std::array<std::string_view, 8> LANGUES{"fr", "en", "ko", "zh", "es", "de", "it", "pt"};

struct Sizes {
  std::string_view sorties_video;  // _tranche of the video outputs
  std::string_view sorties_audio;  // _tranche of the audio outputs
  friend bool operator==(const Sizes&, const Sizes&) = default;
};

// The signal's members in the order they are sent; the optional ones only on the first
// signal of a month ("usages" only when the report of the month before is pending).
struct UsageSignal {
  std::string_view v;
  std::string_view os;
  std::string_view arch;
  std::string_view canal;
  std::string_view langue;
  bool mois = false;
  bool annee = false;
  std::optional<Census> reglages;
  std::optional<Sizes> tailles;
  std::optional<std::array<bool, USAGES.size()>> usages;  // in the order of USAGES
  friend bool operator==(const UsageSignal&, const UsageSignal&) = default;
};

// The day's signal from the state (loaded and rotated to the month of `maintenant`),
// a snapshot of the settings in use, the built-in defaults and the machine's facts.
// Throws std::invalid_argument for a date whose month text has no month before.
UsageSignal construire_signal(const UsageState& etat, LocalDate maintenant, const SettingsValues& reglages,
                              const SettingsValues& defauts, const PlatformFacts& facts);

// Records in the state that the endpoint accepted `signal`, built on `maintenant`: the
// day, and on a first of month or of year that mark (consuming the pending report).
UsageState& confirmer(UsageState& etat, LocalDate maintenant, const UsageSignal& signal);

// Whether a signal is due: none was accepted on the day of `maintenant`.
bool doit_envoyer(const UsageState& etat, LocalDate maintenant);

// The signal as an ordered record, and as the exact text of the request's body.
Json signal_record(const UsageSignal& signal);
std::string signal_body(const UsageSignal& signal);

// The settings the signal reads: the copy the GUI thread published last, never the
// live object (which only the GUI thread may read).
SettingsProvider published_settings();

// The built-in defaults of this version, made once with no file read. The first call
// is made on the GUI thread (a settings object publishes itself); later calls from any.
std::shared_ptr<const SettingsValues> built_in_defaults();

}  // namespace tvx::usage
