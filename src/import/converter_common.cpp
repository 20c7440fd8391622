/*
 * Holds the state and steps shared when decoded records become cues. The constructor takes over
 * the decoded document, prepares the result and the media lookup, and gathers the OSC destinations
 * by patch identifier. noter_noms records cue names by identifier, which full_display_name uses to
 * name a control cue after its target. For a cue, commun fills the general fields, lecture and
 * take_media_file the media ones, and the messages they gather decide the status that ligne writes
 * in the report.
 */
#include "import/converter_common.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "core/models/cue_fields.h"
#include "core/models/cue_ranges.h"
#include "core/models/cuelist.h"
#include "core/models/text_caps.h"
#include "import/values.h"

namespace tvx {

namespace {

// Verbs that name a nameless control cue after its target.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> VERBS{{
    {"FadeCue", "Fade"},
    {"StopCue", "Stop"},
    {"StartCue", "Play"},
    {"PauseCue", "Pause"},
    {"GotoCue", "GoTo"},
}};

// Accepts a null record and gives null for a missing key or a value of another type, so lookups
// can be chained without a test at each level. list_at does the same.
const DecodedRecord* record_at(const DecodedRecord* record, std::string_view key) {
  const DecodedValue* value = record ? record->find(key) : nullptr;
  return value ? value->record() : nullptr;
}

const DecodedList* list_at(const DecodedRecord* record, std::string_view key) {
  const DecodedValue* value = record ? record->find(key) : nullptr;
  return value ? value->list() : nullptr;
}

// The last component of a path written with slashes, without its extension; leading
// dots are part of the name (".wav" stays ".wav").
std::string path_stem(std::string path) {
  // Either kind of slash separates folders: both "sons\intro.wav" and "sons/intro.wav" give
  // "intro".
  std::replace(path.begin(), path.end(), '\\', '/');
  while (!path.empty() && path.back() == '/') path.pop_back();
  const std::size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  // The dot counts only when something other than a dot stands before it. Only the last extension
  // goes: "a.b.wav" gives "a.b".
  if (dot != std::string::npos && name.find_first_not_of('.') < dot) name.resize(dot);
  return name;
}

// Removes the word wherever it stands: "FadeCue" gives "Fade".
std::string without_cue(std::string text) {
  for (std::size_t at = text.find("Cue"); at != std::string::npos; at = text.find("Cue", at)) text.erase(at, 3);
  return text;
}

std::string identity(std::string_view text) { return std::string(text); }

// For places where a cut is not reported; where it is, cut_to is called directly and its result
// tested.
std::string bounded(std::string text, std::size_t max) {
  cut_to(text, max);
  return text;
}

Message cut_message(std::string_view key, std::size_t max) {
  return Message(key, {{"limite", static_cast<std::int64_t>(max)}});
}

}  // namespace

// True only when something was removed, which is what callers turn into a message.
bool cut_to(std::string& text, std::size_t max) {
  const std::size_t kept = utf8_prefix(text, max).size();
  if (kept == text.size()) return false;
  text.resize(kept);
  return true;
}

std::string kind_text(const DecodedRecord& q) { return without_cue(_texte(q.find(CLASSE))); }

// The port may be stored as an integer, a real or a text. 53000.9 gives 53000; a missing value, an
// infinite one, 0 or 70000 gives the default.
int patch_port(const DecodedValue* port) {
  std::optional<double> whole;
  if (port != nullptr) {
    if (const auto* integer = port->integer()) {
      whole = static_cast<double>(*integer);
    } else if (const auto* real = port->real()) {
      if (std::isfinite(*real)) whole = std::trunc(*real);
    } else if (const auto* text = port->text()) {
      if (const auto parsed = parse_integer_text(*text)) whole = static_cast<double>(*parsed);
    }
  }
  // The range is tested on the double, before the cast: converting a value that an int cannot hold
  // is undefined.
  if (!whole || *whole < 1 || *whole > 65535) return DEFAULT_PATCH_PORT;
  return static_cast<int>(*whole);
}

// What remains under each cap, never below zero: the sizes are unsigned, so with a cap of 100 and
// 130 used, a plain subtraction would wrap to a huge room.
ImportRoom ImportRoom::left_by(std::size_t cues, const ShowWeight& weight) {
  const auto left = [](std::size_t cap, std::size_t used) { return cap - std::min(cap, used); };
  return {left(MAX_SHOW_CUES, cues), left(MAX_SHOW_FILE_BYTES, weight.bytes),
          left(MAX_SHOW_JSON_VALUES, weight.values)};
}

// Members are built in the order the class declares them, not the order written here. res reads
// classeur, and lookup_ reads dossier, dossiers_medias and existe, so those have to be declared
// before them. An empty `existe_` or `traduire_` is replaced by a default, so both members can be
// called without a test.
Convertisseur::Convertisseur(Classeur classeur_, std::string dossier_, std::string surface_id_, ExistsTest existe_,
                             std::vector<std::string> dossiers_medias_, Translation traduire_, FolderLister lister,
                             ImportRoom room)
    : classeur(std::move(classeur_)),
      dossier(std::move(dossier_)),
      surface_id(std::move(surface_id_)),
      existe(existe_ ? std::move(existe_) : ExistsTest(exists_on_disk)),
      dossiers_medias([&] {
        // Empty folder names are dropped before the lookup receives the list.
        std::erase_if(dossiers_medias_, [](const std::string& folder) { return folder.empty(); });
        return std::move(dossiers_medias_);
      }()),
      traduire(traduire_ ? std::move(traduire_) : Translation(identity)),
      res(bounded(classeur.nom, MAX_LIST_NAME_CHARS), bounded(classeur.version, MAX_CUE_NUMBER_CHARS)),
      lookup_(dossier, dossiers_medias, existe, std::move(lister)),
      cues_left_(room.cues),
      bytes_left_(room.bytes),
      values_left_(room.values) {
  const DecodedList* patches = list_at(record_at(&classeur.reglages, "Network"), "networkPatches");
  if (patches == nullptr) return;
  for (const auto& patch : *patches) {
    const DecodedRecord* data = record_at(patch ? patch->record() : nullptr, "data");
    const std::string uid = _texte(data ? data->find("uniqueID") : nullptr);
    // Without an identifier the patch has no key to be stored under.
    if (uid.empty()) continue;
    const DecodedList* states = list_at(data, "clientStates");
    // Only the first client state is read. When there is none, the patch is still recorded, with
    // the default host and port.
    const DecodedRecord* client = states && !states->empty() && states->front() ? states->front()->record() : nullptr;
    std::string host = _texte(client ? client->find("host") : nullptr);
    // No host is that long: the patch names none, and its cues report an unknown destination.
    if (utf8_chars(host, MAX_HOST_CHARS + 1) > MAX_HOST_CHARS) continue;
    if (host.empty()) host = DEFAULT_PATCH_HOST;
    // When two patches share an identifier, the later one replaces the earlier.
    patchs_osc.insert_or_assign(uid, OscDestination{std::move(host), patch_port(client ? client->find("port") : nullptr)});
  }
}

std::string Convertisseur::nom_affiche(const DecodedRecord& q) const { return display_name(q).first; }

// A name made only of blanks counts as none and is replaced by a derived one. The flag says
// whether the name was cut, so a caller can report it.
std::pair<std::string, bool> Convertisseur::display_name(const DecodedRecord& q) const {
  std::string name = [&] {
    std::string given(strip_blanks(_texte(q.find("name"))));
    return given.empty() ? full_display_name(q) : given;
  }();
  const bool cut = cut_to(name, MAX_CUE_NAME_CHARS);
  return {std::move(name), cut};
}

// Tries in turn the stem of the target file, the OSC text for an OSCCue, the name of the target
// cue, and at last the cue's kind. A StopCue aimed at "Intro" becomes "Stop Intro" if noms already
// holds the target, and "Stop" if it does not.
std::string Convertisseur::full_display_name(const DecodedRecord& q) const {
  if (const DecodedRecord* target = record_at(&q, "fileTarget")) {
    std::string path = _texte(target->find("relativePath"));
    if (path.empty()) path = _texte(target->find("lastKnownPath"));
    if (!path.empty()) {
      std::string stem = path_stem(std::move(path));
      // A path made only of slashes has no stem, and the search goes on below.
      if (!stem.empty()) return stem;
    }
  }
  const std::string kind = _texte(q.find(CLASSE));
  if (kind == "OSCCue") return _texte(q.find("oscString"));
  const std::string target = _texte(q.find("cueTargetUniqueID"));
  if (!target.empty()) {
    if (const auto recorded = noms.find(target); recorded != noms.end()) {
      const auto verb = std::find_if(VERBS.begin(), VERBS.end(), [&](const auto& v) { return v.first == kind; });
      // A kind outside VERBS takes the target's name alone.
      const std::string text = verb == VERBS.end() ? recorded->second : std::string(verb->second) + " " + recorded->second;
      return std::string(strip_blanks(text));
    }
  }
  return without_cue(kind);
}

// Walks the nested lists depth first, a group before its children. Each name is worked out from
// what noms holds at that moment, so the order of the walk matters for cues named after a target.
void Convertisseur::noter_noms(const DecodedValue* cues) {
  const DecodedList* list = cues ? cues->list() : nullptr;
  if (list == nullptr) return;
  for (const auto& entry : *list) {
    const DecodedRecord* q = entry ? entry->record() : nullptr;
    // A shared record names the same cue wherever it stands: once is enough, and a
    // record that doubles at each level would otherwise be walked 2^n times.
    if (q == nullptr || !named_.insert(q).second) continue;
    const std::string uid = _texte(q->find("uniqueID"));
    if (!uid.empty()) noms.insert_or_assign(uid, nom_affiche(*q));
    noter_noms(q->find("cues"));
  }
}

// `messages` may be null: the texts are cut all the same, without a report.
void Convertisseur::commun(Cue& cue, const DecodedRecord& q, const std::string& nom, std::vector<Message>* messages) {
  cue.number = _texte(q.find("number"));
  if (cut_to(cue.number, MAX_CUE_NUMBER_CHARS) && messages) {
    messages->push_back(cut_message(MSG_NUMBER_CUT, MAX_CUE_NUMBER_CHARS));
  }
  // Cut without a message, since display_name already tells its caller about a cut.
  cue.name = bounded(nom, MAX_CUE_NAME_CHARS);
  cue.notes = _texte(q.find("notes"));
  if (cut_to(cue.notes, MAX_CUE_NOTES_CHARS) && messages) {
    messages->push_back(cut_message(MSG_NOTES_CUT, MAX_CUE_NOTES_CHARS));
  }
  cue.pre_wait = seconds_value(q.find("preWait"), 0.0);
  cue.post_wait = seconds_value(q.find("postWait"), 0.0);
  const DecodedValue* armed = q.find("armed");
  // Only a stored boolean false disarms the cue; a missing value or one of another type leaves it
  // armed.
  cue.armed = !(armed && armed->boolean() && !*armed->boolean());
  cue.flagged = truthy(q.find("flagged"));
  const double mode = _nombre(q.find("continueMode"), 0.0);
  cue.auto_continue = mode == AUTO_CONTINUE;
  cue.auto_follow = mode == AUTO_FOLLOW;
  const std::string uid = _texte(q.find("uniqueID"));
  // Links the source's identifier to the new cue's, so that a reference to the former can be
  // resolved to the latter.
  if (!uid.empty()) ids.insert_or_assign(uid, cue.id);
}

// A given `statut` wins. Otherwise an empty `messages` means IMPORTEE and any message PARTIELLE,
// so all messages must be gathered before this call.
LigneRapport& Convertisseur::ligne(const DecodedRecord& q, const std::string& nom, const std::vector<Message>& messages,
                                   std::optional<std::string_view> statut) {
  res.rapport.emplace_back(bounded(_texte(q.find("number")), MAX_CUE_NUMBER_CHARS), bounded(nom, MAX_CUE_NAME_CHARS),
                           bounded(kind_text(q), MAX_CUE_NAME_CHARS),
                           statut ? *statut : (messages.empty() ? IMPORTEE : PARTIELLE), messages);
  return res.rapport.back();
}

void Convertisseur::lecture(Cue& cue, const DecodedRecord& q, std::vector<Message>& messages) const {
  auto* media = dynamic_cast<MediaFileFields*>(&cue);
  if (media == nullptr) return;
  media->start_time = seconds_value(q.find("startTime"), 0.0);

  const double end = _nombre(q.find("endTime"), -1.0);
  const double seen = _nombre(q.find("lastSeenFileDuration"), -1.0);
  // An end that matches the file's last seen duration is no trim and stays unset: 12.005 against
  // 12 is ignored, 10 against 12 is kept. With no duration recorded, -1 stands in and every
  // positive end is kept.
  if (end > 0 && std::abs(end - seen) >= 0.01) media->end_time = std::min(end, MAX_CUE_SECONDS);

  if (truthy(q.find("infiniteLoop"))) {
    media->loop = true;
    // With loop set, a count of 0 means without end.
    media->loop_count = 0;
  } else {
    const DecodedValue* stored = q.find("playCount");
    // Fractions are dropped before the test: 2.7 plays become 2, while 1.9 becomes 1 and sets no
    // loop.
    const double plays = std::trunc(_nombre(stored, 1.0));
    if (plays > 1) {
      media->loop = true;
      if (plays > MAX_LOOP_COUNT) {
        media->loop_count = MAX_LOOP_COUNT;
        // The message carries the count as stored, before truncation and clamping.
        const MessageParam asked = stored->integer() ? MessageParam(*stored->integer()) : MessageParam(*stored->real());
        messages.emplace_back(MSG_PLAY_COUNT_CLAMPED,
                              std::vector<std::pair<std::string, MessageParam>>{
                                  {"nombre", asked}, {"limite", std::int64_t{MAX_LOOP_COUNT}}});
      } else {
        media->loop_count = static_cast<int>(plays);
      }
    }
  }

  const double rate = _nombre(q.find("rate"), 1.0);
  // A zero or negative rate leaves the cue's own default in place.
  if (rate > 0) media->playback_rate = rate;

  // The fade is not carried over to the cue, only reported.
  if (truthy(q.find("doFade"))) messages.emplace_back(MSG_FONDU_MEDIA);
}

MediaMatch Convertisseur::media(const DecodedValue* cible) { return lookup_.find(cible); }

void Convertisseur::take_media_file(MediaFileFields& cue, const DecodedRecord& q, const std::string& nom,
                                    std::vector<Message>& messages) {
  const MediaMatch match = media(q.find("fileTarget"));
  // Stored even when the file was not found, so the cue keeps whatever path the lookup gave.
  cue.file_path = match.path;
  using Params = std::vector<std::pair<std::string, MessageParam>>;
  if (!match.found) {
    // A path too long to name a file is told by its start.
    const std::string& told = match.path.empty() ? match.too_long : match.path;
    // With no path to show, the list of missing media falls back on the cue's name and the message
    // on "?".
    res.medias_manquants.push_back(told.empty() ? nom : told);
    messages.emplace_back(MSG_MEDIA_INTROUVABLE, Params{{"chemin", told.empty() ? "?" : told}});
  } else if (match.case_only) {
    messages.emplace_back(MSG_MEDIA_CASE, Params{{"chemin", match.path}});
  }
}

}  // namespace tvx
