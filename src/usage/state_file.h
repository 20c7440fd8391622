// The usage state file: what the statistics endpoint accepted last (day, first of
// month, first of year), since when this machine is followed, the families of the
// current month and the pending report of the month just ended. One small JSON object
// on one line, read whole and replaced whole.
//
// Threads: the usage-signal thread. Every load-modify-save holds _verrou() from before
// the load until after the save; these functions take no lock themselves.
#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/models/json_values.h"
#include "usage/calendar.h"
#include "usage/families.h"

namespace tvx::usage {

// The state's eight members, in the order of the file. Calendar members hold a
// calendar text of their kind or, where the table allows it, an empty text; the lists
// hold families only. Members this version does not know ride along in `others`.
struct UsageState {
  std::string jour_confirme;    // day text of the last accepted signal, or ""
  std::string mois_confirme;    // month text of the last accepted first-of-month signal, or ""
  std::string annee_confirmee;  // year text of the last accepted first-of-year signal, or ""
  std::string suivi_depuis;     // month text of the state's creation; never changed
  std::string familles_mois;    // month text that `familles` describes
  std::vector<Family> familles;  // each once, in the order first recorded
  std::string releve_mois;      // month text of the pending report, or ""
  std::vector<Family> releve;  // the pending report, in ascending order of the names
  Json others = Json::object();  // unknown members, in the file's order
  friend bool operator==(const UsageState&, const UsageState&) = default;
};

// The state file's name, in the program's data folder.
inline constexpr std::string_view STATE_FILE_NAME = "usage.json";
// Bytes read of a state file: a real one holds a few hundred.
inline constexpr std::size_t MAX_STATE_FILE_BYTES = 64 * 1024;

// The state file the program uses: "usage.json" in the data folder, which follows
// TVX_DATA_DIR (FICHIER_ETAT).
std::filesystem::path fichier_etat();
// The user's own state file, in the user's data folder whatever TVX_DATA_DIR says.
std::filesystem::path _fichier_defaut();

// The lock of every load-modify-save of the state file; never held with the memory
// lock of the pending families.
std::mutex& _verrou();

// A new state for the month text `mois`.
UsageState _etat_vide(std::string_view mois);

// The state read from `chemin`, over a new state for the month of `maintenant`: a
// missing, unreadable or broken file, or one that holds no object, reads as a new
// state; a member of the wrong type or form reads as absent (the next save repairs
// it). Reads only; no message.
UsageState charger_etat(const std::filesystem::path& chemin, LocalDate maintenant);

// The record as the file holds it: the eight members in order, then the unknown ones.
Json state_record(const UsageState& etat);

// Replaces the file with the record, atomically, making its folder. Any failure (a
// folder that cannot be made, a file without write permission) leaves the old file as
// it was, silently.
void enregistrer_etat(const UsageState& etat, const std::filesystem::path& chemin) noexcept;

// The month text before a month text. Throws std::invalid_argument for a text that is
// not a month text, or for a month before year 0000.
std::string _mois_precedent(std::string_view mois);

// Brings the state to the month text `mois`: the families of the month just ended
// become the pending report when that month was followed from its first day, else the
// report is emptied; the families start again empty. A state already at `mois` is
// left as it is.
UsageState& tourner_mois(UsageState& etat, std::string_view mois);

}  // namespace tvx::usage
