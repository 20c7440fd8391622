/*
 * Builds the fixed list of user actions once, then resolves keys against it on request. Each
 * lookup starts from an Action row: sequences takes the user's entry if there is one and otherwise
 * falls back to sequences_par_defaut, and texte turns the result into what the user reads.
 * with_keys and doublons both go through sequences, so displayed keys and reported conflicts
 * follow the same active settings. PAR_ID points into the vector owned by ACTIONS, so that vector
 * must not change once built.
 */
#include "shortcuts/action_table.h"

#include <QKeySequence>
#include <QMetaEnum>

#include <array>
#include <stdexcept>

#include "core/models/cue.h"
#include "core/models/cue_type_data.h"
#include "i18n/i18n.h"

namespace tvx::shortcuts {

namespace {

// Enumerator names of CueType, in declaration order: the cue-adding ids come from
// them, not from the stored values ("add_go_to", not "add_goto").
constexpr std::array<std::string_view, 23> KIND_NAMES{
    "AUDIO", "VIDEO", "IMAGE", "STREAM", "MIDI",  "OSC",     "GROUP",   "FADE",     "STOP",     "WAIT",  "GO_TO",
    "PLAY",  "PAUSE", "PJLINK", "HTTP",  "VISCA", "ONVIF",   "TCP_UDP", "MQTT",     "IN_VIDEO", "IN_AUDIO", "TEXT",
    "SEPARATOR"};
// _actions_ajout reads both arrays with the same index, so a kind added to CueType goes into
// KIND_NAMES at the same position. This check compares the sizes only, not the order.
static_assert(KIND_NAMES.size() == EnumValues<CueType>::values.size());

// Converts ASCII letters only, whatever the locale, so an id built from a kind name is the same on
// every machine. Underscores pass through: "TCP_UDP" gives "tcp_udp".
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// Looks up by enumerator name, not by stored value. A kind absent from the map gets an empty
// string, which sequences_par_defaut turns into no sequence at all.
std::string default_add_keys(std::string_view kind) {
  static const std::map<std::string_view, std::string> keys{
      {"AUDIO", "Ctrl+1"}, {"VIDEO", "Ctrl+2"}, {"IMAGE", "Ctrl+3"}, {"TEXT", "Ctrl+4"},     {"FADE", "Ctrl+5"},
      {"STOP", "Ctrl+6"},  {"WAIT", "Ctrl+7"},  {"GROUP", "Ctrl+8"}, {"SEPARATOR", "Ctrl+9"}};
  const auto it = keys.find(kind);
  return it == keys.end() ? std::string() : it->second;
}

// Makes one row per cue kind. The rows share one label, so the suffix is what tells them apart in
// nom(). "TCP_UDP" becomes id "add_tcp_udp" with no default key, while "AUDIO" becomes "add_audio"
// on Ctrl+1.
std::vector<Action> _actions_ajout() {
  std::vector<Action> rows;
  for (std::size_t i = 0; i < KIND_NAMES.size(); ++i) {
    const std::string_view value = EnumValues<CueType>::values[i];
    const CueTypeData* data = find_cue_type(value);
    // A kind without type data still gets a readable suffix: its stored value in capitals.
    rows.push_back(Action{"add_" + lower(KIND_NAMES[i]), "Ajouter une cue", AJOUT, default_add_keys(KIND_NAMES[i]),
                          data ? std::string(data->long_tag) : upper(value)});
  }
  return rows;
}

// Row fields are id, label, family, default keys and suffix. The ids are also the keys of the
// user's settings, so renaming one detaches the sequences saved under it.
std::vector<Action> build_actions() {
  std::vector<Action> a{
      {"go", "GO", CONDUITE, "Space", ""},
      {"stop_all", "Stop All", CONDUITE, "Escape", ""},
      {"pause", "Pause / Resume", CONDUITE, "P", ""},
      {"pause_all", "Pause générale", CONDUITE, "Ctrl+Shift+P", ""},
      {"next_cue", "Cue suivante", CONDUITE, "Down", ""},
      {"prev_cue", "Cue précédente", CONDUITE, "Up", ""},
      {"set_head", "Placer le playhead", CONDUITE, "H", ""},
      {"test_cue", "Tester la cue sélectionnée", CONDUITE, "Ctrl+Return", ""},
      {"stop_test", "Arrêter le test", CONDUITE, "Ctrl+Shift+Return", ""},
      {"new_project", "Nouveau projet", FICHIER, "std:New", ""},
      {"open_project", "Ouvrir...", FICHIER, "std:Open", ""},
      {"save_project", "Enregistrer", FICHIER, "std:Save", ""},
      {"save_project_as", "Enregistrer sous...", FICHIER, "Ctrl+Shift+S", ""},
      {"make_bundle", "Créer un bundle...", FICHIER, "Ctrl+B", ""},
      {"import_srt", "Importer des sous-titres (.srt)...", FICHIER, "", ""},
      {"import_conduite", "Importer une conduite...", FICHIER, "", ""},
      {"cowork_session", "Session coworking...", FICHIER, "", ""},
      {"quit", "Quitter", FICHIER, "std:Quit", ""},
      {"undo", "Annuler la dernière action", EDITION, "std:Undo", ""},
      {"redo", "Rétablir", EDITION, "std:Redo", ""},
      {"duplicate", "Dupliquer", EDITION, "Ctrl+D", ""},
      {"group", "Grouper la sélection", EDITION, "Ctrl+G", ""},
      {"select_all", "Tout sélectionner", EDITION, "Ctrl+A", ""},
      {"lock_drag", "Verrouiller le déplacement des cues (drag & drop)", EDITION, "Ctrl+L", ""},
  };
  // Inserted between the EDITION and AFFICHAGE rows to keep families contiguous and in the order
  // FAMILLES gives.
  for (Action& row : _actions_ajout()) a.push_back(std::move(row));
  const std::vector<Action> view_rows{
      {"toggle_inspector", "Inspector", AFFICHAGE, "Ctrl+I", ""},
      {"toggle_timeline", "Afficher la Timeline", AFFICHAGE, "Ctrl+T", ""},
      {"toggle_console", "Console de mixage", AFFICHAGE, "Ctrl+M", ""},
      {"toggle_preview", "Moniteur Preview", AFFICHAGE, "Ctrl+Shift+V", ""},
      {"settings", "Préférences", AFFICHAGE, "Ctrl+,", ""},
      {"help", "Raccourcis et aide", AFFICHAGE, "F1", ""},
      {"logs", "Voir les journaux", AFFICHAGE, "", ""},
  };
  a.insert(a.end(), view_rows.begin(), view_rows.end());
  return a;
}

// Parses the text and writes it back, so that two spellings of one shortcut, such as "ctrl+g" and
// "Ctrl+G", become equal strings.
QString normalise(const QString& text) {
  return QKeySequence(text).toString(QKeySequence::PortableText);
}

}  // namespace

const std::vector<std::string>& FAMILLES() {
  static const std::vector<std::string> families{CONDUITE, FICHIER, EDITION, AJOUT, AFFICHAGE};
  return families;
}

// Translates at each call, so the label follows the current language; the suffix is added
// afterwards and stays as stored.
QString Action::nom() const {
  QString name = i18n::tr(libelle);
  if (!suffixe.empty()) name += QStringLiteral(" : ") + QString::fromStdString(suffixe);
  return name;
}

const std::vector<Action>& ACTIONS() {
  static const std::vector<Action> actions = build_actions();
  return actions;
}

// The pointers stay valid because ACTIONS returns a static vector that is never modified after it
// is built. With emplace, the first row would win if two shared an id.
const std::map<std::string, const Action*>& PAR_ID() {
  static const std::map<std::string, const Action*> by_id = [] {
    std::map<std::string, const Action*> m;
    for (const Action& a : ACTIONS()) m.emplace(a.id, &a);
    return m;
  }();
  return by_id;
}

// With "std:Save", the prefix is cut and "Save" is looked up by name in Qt's StandardKey enum,
// then expanded to the platform's bindings. That list may be empty. Text without the prefix is
// returned as one sequence, neither split nor parsed.
std::vector<QString> sequences_par_defaut(const Action& action) {
  constexpr std::string_view STD = "std:";
  if (action.defaut.starts_with(STD)) {
    const std::string name = action.defaut.substr(STD.size());
    bool ok = false;
    const int key = QMetaEnum::fromType<QKeySequence::StandardKey>().keyToValue(name.c_str(), &ok);
    if (!ok) throw std::invalid_argument("touche standard inconnue : " + name);
    std::vector<QString> out;
    for (const QKeySequence& seq : QKeySequence::keyBindings(static_cast<QKeySequence::StandardKey>(key))) {
      if (!seq.isEmpty()) out.push_back(seq.toString(QKeySequence::PortableText));
    }
    return out;
  }
  if (!action.defaut.empty()) return {QString::fromStdString(action.defaut)};
  return {};
}

// An entry that exists but is empty yields no sequence, which is how an action loses its defaults;
// only a missing entry brings them back. An entry "Ctrl+K; ;F5" splits into three pieces, and the
// blank one is dropped, leaving two.
std::vector<QString> sequences(const Action& action, const UserSequences& reglages) {
  const std::string* entry = reglages.find(action.id);
  if (!entry) return sequences_par_defaut(action);
  std::vector<QString> out;
  for (const QString& piece : QString::fromStdString(*entry).split(QLatin1Char(';'))) {
    const QString trimmed = piece.trimmed();
    if (!trimmed.isEmpty()) out.push_back(trimmed);
  }
  return out;
}

QString texte(const std::vector<QString>& seqs) {
  QStringList shown;
  for (const QString& s : seqs) shown << QKeySequence(s).toString(QKeySequence::NativeText);
  return shown.join(QStringLiteral(", "));
}

// For "group" without a user entry, "Grouper" becomes "Grouper (Ctrl+G)" where native text is
// written that way.
QString with_keys(const QString& text, const std::string& id, const UserSequences& reglages) {
  const auto found = PAR_ID().find(id);
  if (found == PAR_ID().end()) return text;
  const QString keys = texte(sequences(*found->second, reglages));
  return keys.isEmpty() ? text : text + QStringLiteral(" (") + keys + QStringLiteral(")");
}

// If the user gives "help" the entry "ctrl+g", "group" is met first and opens the entry "Ctrl+G";
// "help" then normalises to the same key and joins it, giving {"group", "help"}.
std::vector<std::pair<QString, std::vector<std::string>>> doublons(const UserSequences& reglages) {
  std::vector<std::pair<QString, std::vector<std::string>>> seen;
  for (const Action& action : ACTIONS()) {
    for (const QString& s : sequences(action, reglages)) {
      const QString key = normalise(s);
      // A linear search over a vector keeps the order of first sight, which a sorted map would
      // lose.
      auto it = std::find_if(seen.begin(), seen.end(), [&](const auto& e) { return e.first == key; });
      if (it == seen.end()) {
        seen.emplace_back(key, std::vector<std::string>{action.id});
      } else {
        it->second.push_back(action.id);
      }
    }
  }
  // Entries with a single carrier are removed only at the end, since a later action may still join
  // them.
  std::erase_if(seen, [](const auto& e) { return e.second.size() < 2; });
  return seen;
}

}  // namespace tvx::shortcuts
