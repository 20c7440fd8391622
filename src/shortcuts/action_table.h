// The one table of user actions that a key or a MIDI control can fire: what each is
// called, its family and its default keys. What an action does is the main window's
// (its action map uses the same ids). Sequences travel as Qt portable text, several
// joined by ";" in the settings, and are shown as native text joined by ", ".
//
// Built once at first use, then read only. GUI thread (labels are translated and
// standard keys resolved on each call, which needs the application object).
#pragma once

#include <QString>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/models/ordered_map.h"

namespace tvx::shortcuts {

// Family titles (French source texts, translated when shown), in display order.
inline constexpr const char* CONDUITE = "Conduite";
inline constexpr const char* FICHIER = "Fichier";
inline constexpr const char* EDITION = "Édition";
inline constexpr const char* AJOUT = "Ajouter une cue";
inline constexpr const char* AFFICHAGE = "Affichage";
const std::vector<std::string>& FAMILLES();

struct Action {
  std::string id;
  std::string libelle;  // French source text
  std::string famille;  // one of FAMILLES
  std::string defaut;   // portable text, "std:<StandardKey name>", or empty
  std::string suffixe;  // never translated; cue-kind rows only
  friend bool operator==(const Action&, const Action&) = default;

  // The translated label, with " : " and the suffix when there is one.
  QString nom() const;
};

// Every action, families contiguous and in the order of FAMILLES.
const std::vector<Action>& ACTIONS();
// The same actions by id.
const std::map<std::string, const Action*>& PAR_ID();

// The user's sequences by action id (Settings::shortcuts).
using UserSequences = OrderedMap<std::string>;

// The default sequences in portable text; a standard key gives the running platform's
// bindings, primary first. Throws std::invalid_argument for an unknown standard key.
std::vector<QString> sequences_par_defaut(const Action& action);
// The active sequences: the user's entry when there is one (split at ";", trimmed,
// empty pieces dropped; an empty entry means none), else the defaults.
std::vector<QString> sequences(const Action& action, const UserSequences& reglages);
// Native text of each sequence, joined by ", ".
QString texte(const std::vector<QString>& seqs);
// A text that names an action's keys: `text` and " (keys)", the active keys as the
// shortcut tab shows them; `text` alone when the action has none or is unknown.
QString with_keys(const QString& text, const std::string& id, const UserSequences& reglages);
// Sequences (normalised portable text) carried more than once, with the ids carrying
// them in table order; in order of first sight.
std::vector<std::pair<QString, std::vector<std::string>>> doublons(const UserSequences& reglages);

}  // namespace tvx::shortcuts
