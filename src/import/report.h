// The outcome of one workspace import: the new cue lists, one report line per imported
// cue and the media that were not found. Reasons are kept as French templates with
// named parameters and translated only when shown, so no French text escapes the
// translation.
//
// Threads: built by the import's worker and handed whole to the GUI thread; no locking.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/models/cue.h"

namespace tvx {

// Statuses: the stored French value is also the translation key.
inline constexpr std::string_view IMPORTEE = "Importée";
inline constexpr std::string_view PARTIELLE = "Partielle";
inline constexpr std::string_view NON_IMPORTEE = "Non importée";
inline constexpr std::array<std::string_view, 3> STATUTS{IMPORTEE, PARTIELLE, NON_IMPORTEE};

// Templates: French translation keys whose {placeholders} keep their names in every
// language.
inline constexpr std::string_view MSG_MEDIA_INTROUVABLE = "Média introuvable : {chemin}";
inline constexpr std::string_view MSG_SURFACE = "Surface de projection à choisir";
inline constexpr std::string_view MSG_FONDU_MEDIA = "Fondu d'entrée ou de sortie de QLab non repris";
inline constexpr std::string_view MSG_OSC_DESTINATION = "Destination réseau inconnue";
inline constexpr std::string_view MSG_OSC_VIDE = "Message OSC vide";
inline constexpr std::string_view MSG_MIDI_VERIFIER =
    "Message MIDI repris de QLab (commande {commande}, canal {canal}, {octet1}, {octet2}) : "
    "vérifier le type et la sortie MIDI";
inline constexpr std::string_view MSG_MIDI_INCONNU =
    "Message MIDI de QLab non pris en charge (type {type}, commande {commande})";
inline constexpr std::string_view MSG_FADE_VIDE = "Aucun niveau ni opacité à faire varier";
inline constexpr std::string_view MSG_CIBLE = "Cible introuvable";
inline constexpr std::string_view MSG_MEMO = "Note de QLab reprise en séparateur";
inline constexpr std::string_view MSG_SANS_EQUIVALENT = "Cue QLab « {type} » sans équivalent dans Torvaline";
inline constexpr std::string_view MSG_GROUPE_DEPLIE = "Groupe déplié : ses cues prennent sa place, un GO chacune";
inline constexpr std::string_view MSG_GROUPE_MODE =
    "Mode de groupe QLab {mode} repris en lecture enchaînée : à vérifier";
// Media found in an operator's folder under a name that differs only by letter case
// (workspaces come from a file system that ignores case).
inline constexpr std::string_view MSG_MEDIA_CASE =
    "Média trouvé sous un nom qui ne diffère que par la casse : {chemin}";
// A play count above MAX_LOOP_COUNT, brought down to it.
inline constexpr std::string_view MSG_PLAY_COUNT_CLAMPED = "Nombre de lectures QLab {nombre} ramené à {limite}";
// A MIDI channel or data value outside what the wire carries, brought within it.
inline constexpr std::string_view MSG_MIDI_CLAMPED = "Valeur MIDI de QLab {valeur} ramenée à {limite}";

// The show's caps (MAX_SHOW_CUES, MAX_CUE_DEPTH) reached: on the line of the first cue
// left out, and on the line of the group whose children are left out.
inline constexpr std::string_view MSG_SHOW_CUE_CAP =
    "Plafond de {limite} cues du show atteint : cette cue et toutes les suivantes ne sont pas reprises";
inline constexpr std::string_view MSG_GROUP_DEPTH_CAP =
    "Groupes imbriqués sur plus de {limite} niveaux : les cues de ce groupe ne sont pas reprises";
// A text past its field's bound (MAX_CUE_NAME_CHARS...), cut.
inline constexpr std::string_view MSG_NAME_CUT = "Nom de plus de {limite} caractères, coupé";
inline constexpr std::string_view MSG_NUMBER_CUT = "Numéro de plus de {limite} caractères, coupé";
inline constexpr std::string_view MSG_NOTES_CUT = "Notes de plus de {limite} caractères, coupées";
// What a converted cue loses: the placement of a video's picture ({champs}: the
// workspace's own field names), the cues held by a cue that has no equivalent.
inline constexpr std::string_view MSG_VIDEO_GEOMETRY = "Géométrie vidéo de QLab non reprise : {champs}";
inline constexpr std::string_view MSG_HELD_CUES = "Les cues qu'elle contient ne sont pas reprises";

// An OSC message past the cue model's bounds, cut: its address, its arguments (how
// many, how long each text).
inline constexpr std::string_view MSG_OSC_ADDRESS_CUT = "Adresse OSC de plus de {limite} caractères, coupée";
inline constexpr std::string_view MSG_OSC_ARGS_CUT =
    "Message OSC coupé à {nombre} arguments de {limite} caractères au plus";
// A list's name past MAX_LIST_NAME_CHARS, cut, on a line of the list's own.
inline constexpr std::string_view MSG_LIST_NAME_CUT = "Nom de liste de plus de {limite} caractères, coupé";
// An unnumbered cue for which no number after {precedent} fits MAX_CUE_NUMBER_CHARS.
inline constexpr std::string_view MSG_NUMBER_NOT_DERIVED =
    "Aucun numéro après « {precedent} » ne tient en {limite} caractères : cue laissée sans numéro";
// The show file's cap (MAX_SHOW_FILE_BYTES, MAX_SHOW_JSON_VALUES) reached: on the line of
// the first cue left out, so that the show can always be saved.
inline constexpr std::string_view MSG_SHOW_SIZE_CAP =
    "Taille maximale d'un show ({limite} Mo) atteinte : cette cue et toutes les suivantes ne sont pas reprises";

inline constexpr std::array<std::string_view, 28> MESSAGES{
    MSG_MEDIA_INTROUVABLE, MSG_SURFACE,          MSG_FONDU_MEDIA,     MSG_OSC_DESTINATION, MSG_OSC_VIDE,
    MSG_MIDI_VERIFIER,     MSG_MIDI_INCONNU,     MSG_FADE_VIDE,       MSG_CIBLE,           MSG_MEMO,
    MSG_SANS_EQUIVALENT,   MSG_GROUPE_DEPLIE,    MSG_GROUPE_MODE,     MSG_MEDIA_CASE,      MSG_PLAY_COUNT_CLAMPED,
    MSG_MIDI_CLAMPED,      MSG_SHOW_CUE_CAP,     MSG_GROUP_DEPTH_CAP, MSG_NAME_CUT,        MSG_NUMBER_CUT,
    MSG_NOTES_CUT,         MSG_VIDEO_GEOMETRY,   MSG_HELD_CUES,       MSG_OSC_ADDRESS_CUT, MSG_OSC_ARGS_CUT,
    MSG_LIST_NAME_CUT,     MSG_NUMBER_NOT_DERIVED, MSG_SHOW_SIZE_CAP};

// A parameter's value: a text, or a number written in decimal when shown.
using MessageParam = std::variant<std::string, std::int64_t, double>;

struct Message {
  std::string key;  // the template: one of MESSAGES
  std::vector<std::pair<std::string, MessageParam>> params;  // by placeholder name, in no particular order

  Message() = default;
  explicit Message(std::string_view template_key, std::vector<std::pair<std::string, MessageParam>> parameters = {})
      : key(template_key), params(std::move(parameters)) {}

  friend bool operator==(const Message&, const Message&) = default;
};

// French source text to the text in the interface language.
using Translation = std::function<std::string(std::string_view)>;

// The text form of a parameter: texts unchanged, numbers in decimal ("3", "0.5").
std::string param_text(const MessageParam& value);

// `text` with each {name} that `params` holds replaced by its value, in one pass, so a
// value that itself holds braces is never filled again. Other braces stay.
std::string fill_placeholders(std::string_view text,
                              const std::vector<std::pair<std::string, MessageParam>>& params);

struct LigneRapport {
  LigneRapport() = default;
  LigneRapport(std::string numero_, std::string nom_, std::string type_qlab_, std::string_view statut_,
               std::vector<Message> messages_ = {})
      : numero(std::move(numero_)),
        nom(std::move(nom_)),
        type_qlab(std::move(type_qlab_)),
        statut(statut_),
        messages(std::move(messages_)) {}

  std::string numero;     // the number the workspace gave (may be empty)
  std::string nom;        // the name as imported
  std::string type_qlab;  // the workspace's cue kind, shown as is
  std::string statut;     // one of STATUTS
  std::vector<Message> messages;

  // The reasons translated by `traduire` and filled after translation, joined by " ; ".
  // Without a translation, the French templates.
  std::string detail(const Translation& traduire = {}) const;
};

struct ResultatImport {
  ResultatImport() = default;
  ResultatImport(std::string nom_classeur_, std::string version_,
                 std::vector<std::pair<std::string, CueVector>> listes_ = {}, std::vector<LigneRapport> rapport_ = {},
                 std::vector<std::string> medias_manquants_ = {})
      : nom_classeur(std::move(nom_classeur_)),
        version(std::move(version_)),
        listes(std::move(listes_)),
        rapport(std::move(rapport_)),
        medias_manquants(std::move(medias_manquants_)) {}

  std::string nom_classeur;
  std::string version;
  std::vector<std::pair<std::string, CueVector>> listes;  // (list name, top-level cues)
  // Lines in the order written; a later pass reaches a line by its index, which stays
  // valid while lines are added.
  std::vector<LigneRapport> rapport;
  std::vector<std::string> medias_manquants;
  // Play, stop and pause cues whose target lies in another list: that list's index in
  // `listes`, whose new id goes into their target list once the lists exist.
  struct OtherListTarget {
    CuePtr cue;
    std::size_t list_index = 0;
    std::size_t line = 0;  // its line in `rapport`
  };
  std::vector<OtherListTarget> other_list_targets;

  // Lines whose stored status is exactly `statut` (French values, never translations).
  std::size_t compte(std::string_view statut) const;
};

}  // namespace tvx
