/*
 * Turns decoded workspace records into the show's cues, with report lines telling what was changed
 * or left out. lancer goes through the lists twice, first for names and then to convert;
 * convert_entries, convertir and groupe call one another down the tree. They draw on shared
 * budgets of cues, bytes and values, and capped_ ends the descent once one runs out. Targets wait
 * in a_cibler until the lists are converted, when resoudre_cibles looks them up through ids and
 * list_of_cue. A stop, play or pause aimed at another list keeps that list's index until
 * place_other_list_targets receives the lists' ids.
 */
#include "import/converter_kinds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "core/models/cue_control.h"
#include "core/models/cue_media.h"
#include "core/models/cuelist.h"
#include "core/models/text_caps.h"
#include "import/numbering.h"
#include "import/values.h"

namespace tvx {

namespace {

using Params = std::vector<std::pair<std::string, MessageParam>>;

enum class Kind { GROUP, AUDIO, VIDEO, OSC, MIDI, FADE, STOP, PLAY, PAUSE, GO_TO, WAIT, MEMO, OTHER };

// Matched whole and by exact letter case. A class name absent from here, the empty one included,
// becomes Kind::OTHER, which convertir replaces with a disarmed wait of zero duration. A new kind
// needs its entry here and its case in convertir.
constexpr std::array<std::pair<std::string_view, Kind>, 12> KINDS{{
    {"GroupCue", Kind::GROUP},
    {"AudioCue", Kind::AUDIO},
    {"VideoCue", Kind::VIDEO},
    {"OSCCue", Kind::OSC},
    {"MIDICue", Kind::MIDI},
    {"FadeCue", Kind::FADE},
    {"StopCue", Kind::STOP},
    {"StartCue", Kind::PLAY},
    {"PauseCue", Kind::PAUSE},
    {"GotoCue", Kind::GO_TO},
    {"WaitCue", Kind::WAIT},
    {"MemoCue", Kind::MEMO},
}};

Kind kind_of(const std::string& class_name) {
  const auto found = std::find_if(KINDS.begin(), KINDS.end(), [&](const auto& k) { return k.first == class_name; });
  return found == KINDS.end() ? Kind::OTHER : found->second;
}

// A stored value as a report parameter: numbers as numbers, texts as texts.
MessageParam stored_param(const DecodedValue* v) {
  // An absent value, or one of another kind such as a list or a record, falls through to "?", so a
  // message always has something to show.
  if (v != nullptr) {
    if (const auto* i = v->integer()) return *i;
    if (const auto* r = v->real()) return *r;
    if (const auto* t = v->text()) return *t;
    if (const auto* b = v->boolean()) return std::int64_t{*b ? 1 : 0};
  }
  return std::string("?");
}

// A whole number stored as an integer or an integral real.
std::optional<std::int64_t> whole_number(const DecodedValue* v) {
  if (v == nullptr) return std::nullopt;
  if (const auto* i = v->integer()) return *i;
  // The bound 9e15 lies just under 2^53, so every whole real let through is held exactly and the
  // cast cannot overflow. 144.0 gives 144; 1.5, infinity and NaN give nothing.
  if (const auto* r = v->real(); r && std::isfinite(*r) && std::trunc(*r) == *r && std::abs(*r) < 9e15)
    return static_cast<std::int64_t>(*r);
  return std::nullopt;
}

bool is_record_list(const DecodedValue* v) { return v != nullptr && v->list() != nullptr; }

// Tells a group or an unknown cue that really holds cues from one with an absent or empty list, so
// that cues are reported as left out only when there were some.
bool holds_a_record(const DecodedValue* v) {
  if (!is_record_list(v)) return false;
  const DecodedList& list = *v->list();
  return std::any_of(list.begin(), list.end(), [](const DecodedPtr& e) { return e && e->record(); });
}

// Fields of a workspace video cue that place its picture, with their neutral value:
// the show places a picture through its surface, so a value that moves, scales or turns
// it is reported as not carried over.
constexpr std::array<std::pair<std::string_view, double>, 10> VIDEO_GEOMETRY{{
    {"translationX", 0.0},
    {"translationY", 0.0},
    {"translation", 0.0},
    {"scaleX", 1.0},
    {"scaleY", 1.0},
    {"scale", 1.0},
    {"rotation", 0.0},
    {"rotationX", 0.0},
    {"rotationY", 0.0},
    {"rotationZ", 0.0},
}};

// Whether a stored value (a number, or numbers in a list or record, as a point or a
// size may be kept) differs from `neutral`; a value of another kind says nothing.
bool moves_away(const DecodedValue* v, double neutral, int depth = 0) {
  // Numbers are looked at down to two levels inside the stored value; deeper ones are ignored,
  // which also bounds the walk through nested or shared lists. A "scale" stored as [1, 1.5] moves
  // away from 1.0 through its second number.
  if (v == nullptr || depth > 2) return false;
  if (const auto* i = v->integer()) return static_cast<double>(*i) != neutral;
  if (const auto* r = v->real()) return std::isfinite(*r) && *r != neutral;
  if (const auto* list = v->list()) {
    return std::any_of(list->begin(), list->end(),
                       [&](const DecodedPtr& e) { return moves_away(e.get(), neutral, depth + 1); });
  }
  if (const auto* record = v->record()) {
    return std::any_of(record->entries().begin(), record->entries().end(),
                       [&](const DecodedRecord::Entry& e) { return moves_away(e.value.get(), neutral, depth + 1); });
  }
  return false;
}

// The geometry fields of a video cue that the show does not take, joined by ", ".
std::string dropped_geometry(const DecodedRecord& q) {
  std::string fields;
  // The names come out in the table's order: a moved "rotation" and "translationX" give
  // "translationX, rotation". The separator goes in only once a name is there.
  for (const auto& [key, neutral] : VIDEO_GEOMETRY) {
    if (!moves_away(q.find(key), neutral)) continue;
    if (!fields.empty()) fields += ", ";
    fields += key;
  }
  return fields;
}

// The nesting level of the cues being converted, one deeper while it lives.
class LevelDown {
 public:
  // Keeps a reference to the converter's own counter and gives the level back in the destructor,
  // so an early return or an exception cannot leave later cues weighed too deep.
  explicit LevelDown(int& level) : level_(level) { ++level_; }
  ~LevelDown() { --level_; }
  LevelDown(const LevelDown&) = delete;
  LevelDown& operator=(const LevelDown&) = delete;

 private:
  int& level_;
};

// Visits a cue before its children. The recursion is no deeper than MAX_CUE_DEPTH, since groupe
// gives no children to a group standing at that level. The cues must not be null.
void walk(const CueVector& cues, const std::function<void(const CuePtr&)>& visit) {
  for (const auto& cue : cues) {
    visit(cue);
    if (const CueVector* children = children_of(*cue)) walk(*children, visit);
  }
}

// Points into the cue itself, so it lasts only as long as the cue. resoudre_cibles writes through
// it without a null test: a kind that convertir marks as pending must have its branch here.
std::string* target_of(Cue& cue) {
  if (auto* fade = dynamic_cast<FadeCue*>(&cue)) return &fade->target_cue_id;
  if (auto* stop = dynamic_cast<StopCue*>(&cue)) return &stop->target_cue_id;
  if (auto* play = dynamic_cast<PlayCue*>(&cue)) return &play->target_cue_id;
  if (auto* pause = dynamic_cast<PauseCue*>(&cue)) return &pause->target_cue_id;
  if (auto* go_to = dynamic_cast<GoToCue*>(&cue)) return &go_to->target_cue_id;
  return nullptr;
}

// Null for a fade or a go-to, which carry no list field. resoudre_cibles relies on this to record
// an other-list target only for stop, play and pause cues.
std::string* target_list_of(Cue& cue) {
  if (auto* stop = dynamic_cast<StopCue*>(&cue)) return &stop->target_cuelist_id;
  if (auto* play = dynamic_cast<PlayCue*>(&cue)) return &play->target_cuelist_id;
  if (auto* pause = dynamic_cast<PauseCue*>(&cue)) return &pause->target_cuelist_id;
  return nullptr;
}

}  // namespace

// Gives nothing for an absent command, one that is not a whole number, or a code without an entry
// in COMMANDES_MIDI. The fallback is left to the caller.
std::optional<MidiMessageType> midi_command(const DecodedValue* command) {
  const std::optional<std::int64_t> code = whole_number(command);
  if (!code) return std::nullopt;
  const auto found =
      std::find_if(COMMANDES_MIDI.begin(), COMMANDES_MIDI.end(), [&](const auto& c) { return c.first == *code; });
  if (found == COMMANDES_MIDI.end()) return std::nullopt;
  return found->second;
}

// Always gives the cue one message, even for an unknown command: NOTE_ON then stands in for it and
// the cue is disarmed below. Clamps are gathered apart so that they follow the main message on the
// report line.
void Convertisseur::midi(MidiCue& cue, const DecodedRecord& q, std::vector<Message>& messages) const {
  const DecodedValue* command = q.find("command");
  const std::optional<MidiMessageType> type = midi_command(command);
  MidiMessage message;
  message.msg_type = type.value_or(MidiMessageType::NOTE_ON);
  std::vector<Message> clamped;
  // The integer part of a stored number, brought within lo..hi; a clamp is reported.
  auto value = [&](std::string_view key, double defaut, int lo, int hi) {
    const double whole = std::trunc(_nombre(q.find(key), defaut));
    const double kept = std::clamp(whole, static_cast<double>(lo), static_cast<double>(hi));
    // Compared with the truncated number, not the stored one: 3.9 becomes 3 without a word, and
    // only a value outside lo..hi is reported. The message shows the value as stored, beside the
    // limit it was brought to.
    if (kept != whole) {
      const DecodedValue* stored = q.find(key);
      clamped.emplace_back(MSG_MIDI_CLAMPED, Params{{"valeur", stored_param(stored)},
                                                  {"limite", static_cast<std::int64_t>(kept)}});
    }
    return static_cast<int>(kept);
  };
  message.channel = value("channel", 1.0, MIDI_CHANNEL_MIN, MIDI_CHANNEL_MAX);
  if (message.msg_type == MidiMessageType::PITCHBEND) {
    // The whole bend is read from "byte1", then split into its low seven bits and the rest: 10000
    // gives 16 and 78, as 78 * 128 + 16 = 10000. The record's "byte2" is not read in this case.
    const int bend = value("byte1", 0.0, 0, MIDI_PITCHBEND_MAX);
    message.byte1 = bend & 0x7F;
    message.byte2 = bend >> 7;
  } else {
    message.byte1 = value("byte1", 0.0, 0, MIDI_DATA_MAX);
    message.byte2 = value("byte2", 0.0, 0, MIDI_DATA_MAX);
  }
  cue.messages = {message};

  const std::optional<std::int64_t> message_type = whole_number(q.find("messageType"));
  // Both conditions are needed to leave the cue armed: message type 1 and a known command. An
  // absent "messageType" is an empty optional, which never equals 1, so it ends in the disarmed
  // branch too.
  if (message_type == 1 && type) {
    messages.emplace_back(MSG_MIDI_VERIFIER, Params{{"commande", stored_param(command)},
                                                    {"canal", std::int64_t{message.channel}},
                                                    {"octet1", std::int64_t{message.byte1}},
                                                    {"octet2", std::int64_t{message.byte2}}});
  } else {
    cue.armed = false;
    messages.emplace_back(MSG_MIDI_INCONNU,
                          Params{{"type", stored_param(q.find("messageType"))}, {"commande", stored_param(command)}});
  }
  messages.insert(messages.end(), clamped.begin(), clamped.end());
}

bool Convertisseur::take_cue() {
  // Tested before the decrement: the count is unsigned and would wrap to a huge budget from zero.
  if (cues_left_ == 0) return false;
  --cues_left_;
  return true;
}

// Weighs the cue at level_, so a child must be weighed while its group's LevelDown is alive. Both
// budgets are tested before either is reduced: a refusal changes nothing, and the unsigned
// subtractions cannot wrap.
bool Convertisseur::take_weight(const Cue& cue) {
  const ShowWeight weight = cue_weight(cue, level_);
  if (weight.bytes > bytes_left_ || weight.values > values_left_) return false;
  bytes_left_ -= weight.bytes;
  values_left_ -= weight.values;
  return true;
}

bool Convertisseur::take_list(const std::string& name) {
  // A list's own record: its id, name, playhead and the brackets of its cues.
  const std::size_t bytes = 256 + 4 * name.size();
  // Charged with the list's bytes before any of its cues is converted. A name of 10 bytes costs
  // 256 + 40 = 296 bytes and 4 values.
  constexpr std::size_t values = 4;
  if (bytes > bytes_left_ || values > values_left_) return false;
  bytes_left_ -= bytes;
  values_left_ -= values;
  return true;
}

void Convertisseur::note_cap(const DecodedRecord& q, std::string_view key) {
  // The first cap met wins and later calls do nothing, so the report has one such line however
  // many records are left out. Setting capped_ also stops the loops of convert_entries and lancer.
  if (capped_) return;
  capped_ = true;
  // The size cap is told in millions of bytes, the other one in cues.
  const std::int64_t limit = key == MSG_SHOW_SIZE_CAP ? static_cast<std::int64_t>(MAX_SHOW_FILE_BYTES / 1'000'000)
                                                      : static_cast<std::int64_t>(MAX_SHOW_CUES);
  ligne(q, nom_affiche(q), {Message(key, Params{{"limite", limit}})}, NON_IMPORTEE);
}

void Convertisseur::drop_made(const DecodedRecord& q, const Cue& cue, std::size_t missing_before) {
  const std::string uid = _texte(q.find("uniqueID"));
  // Erased only if the id still leads to this cue; an entry that leads to another cue stays.
  if (const auto it = ids.find(uid); it != ids.end() && it->second == cue.id) ids.erase(it);
  // Drops the missing media noted since `missing_before`. The minimum keeps resize from ever
  // growing the list with empty entries. note_cap then ends the conversion, so the place taken by
  // take_cue is not given back.
  res.medias_manquants.resize(std::min(res.medias_manquants.size(), missing_before));
  note_cap(q, MSG_SHOW_SIZE_CAP);
}

CueVector Convertisseur::convert_entries(const DecodedValue* entries) {
  CueVector out;
  if (!is_record_list(entries)) return out;
  for (const auto& entry : *entries->list()) {
    // Tested before each entry, as converting the one before may have met a cap at any depth. The
    // cues made until then are kept and returned.
    if (capped_) break;
    const DecodedRecord* q = entry ? entry->record() : nullptr;
    if (q == nullptr) continue;
    // May hold several cues, when a dissolved group leaves its children in its place, or none.
    CueVector converted = convertir(*q);
    out.insert(out.end(), converted.begin(), converted.end());
  }
  return out;
}

// The order matters: a place is taken, the cue is made whole, then weighed, and only then given
// its report line and its pending target. A cue that does not fit therefore leaves nothing but the
// cap's line.
CueVector Convertisseur::convertir(const DecodedRecord& q) {
  const std::string class_name = _texte(q.find(CLASSE));
  const auto [nom, name_cut] = display_name(q);
  const Kind kind = kind_of(class_name);
  // Handed over before take_cue, because a dissolved group uses no place and groupe takes one
  // itself for the others.
  if (kind == Kind::GROUP) return groupe(q, nom);
  if (!take_cue()) {
    note_cap(q);
    return {};
  }

  // Kept so that drop_made can tell this cue's missing media from those noted earlier.
  const std::size_t missing_before = res.medias_manquants.size();
  std::vector<Message> messages;
  if (name_cut) messages.emplace_back(MSG_NAME_CUT, Params{{"limite", std::int64_t{MAX_CUE_NAME_CHARS}}});
  // Stays empty where the kind does not impose a status; ligne then settles it.
  std::optional<std::string_view> statut;
  bool pending = false;
  CuePtr cue;
  switch (kind) {
    case Kind::AUDIO: {
      cue = create_cue(CueType::AUDIO, surface_id);
      commun(*cue, q, nom, &messages);
      auto& audio = static_cast<AudioCue&>(*cue);
      take_media_file(audio, q, nom, messages);
      lecture(*cue, q, messages);
      // Without a master level in the matrix, the volume stays as create_cue set it.
      if (const DecodedPtr level = _niveau_maitre(q.find("levels"))) audio.volume = gain_vers_db(level);
      break;
    }
    case Kind::VIDEO: {
      cue = create_cue(CueType::VIDEO, surface_id);
      commun(*cue, q, nom, &messages);
      auto& video = static_cast<VideoCue&>(*cue);
      take_media_file(video, q, nom, messages);
      lecture(*cue, q, messages);
      video.surface_id = surface_id;
      video.opacity = opacity_value(q.find("opacity"), 1.0);
      if (surface_id.empty()) messages.emplace_back(MSG_SURFACE);
      if (std::string fields = dropped_geometry(q); !fields.empty()) {
        messages.emplace_back(MSG_VIDEO_GEOMETRY, Params{{"champs", std::move(fields)}});
      }
      break;
    }
    case Kind::OSC: {
      cue = create_cue(CueType::OSC, surface_id);
      commun(*cue, q, nom, &messages);
      auto& osc = static_cast<OscCue&>(*cue);
      bool args_cut = false;
      auto [address, args] = _parser_osc(_texte(q.find("oscString")), &args_cut);
      if (cut_to(address, MAX_OSC_ADDRESS_CHARS)) {
        messages.emplace_back(MSG_OSC_ADDRESS_CUT, Params{{"limite", std::int64_t{MAX_OSC_ADDRESS_CHARS}}});
      }
      if (args_cut) {
        messages.emplace_back(MSG_OSC_ARGS_CUT, Params{{"nombre", std::int64_t{MAX_OSC_ARGS}},
                                                       {"limite", std::int64_t{MAX_OSC_TEXT_CHARS}}});
      }
      // Tested after the cut, on the address that would be stored. With no address the arguments
      // are left out too, and the cue keeps the ones it was created with.
      if (!address.empty()) {
        osc.address = std::move(address);
        osc.args = std::move(args);
      } else {
        messages.emplace_back(MSG_OSC_VIDE);
      }
      // An id unknown to patchs_osc leaves the host and port of the new cue as they were, and the
      // line says so.
      if (const auto patch = patchs_osc.find(_texte(q.find("networkPatchID"))); patch != patchs_osc.end()) {
        osc.host = patch->second.host;
        osc.port = patch->second.port;
      } else {
        messages.emplace_back(MSG_OSC_DESTINATION);
      }
      break;
    }
    case Kind::MIDI:
      cue = create_cue(CueType::MIDI, surface_id);
      commun(*cue, q, nom, &messages);
      midi(static_cast<MidiCue&>(*cue), q, messages);
      // Partial even when the message was understood, since the line asks for it to be checked.
      statut = PARTIELLE;
      break;
    case Kind::FADE: {
      cue = create_cue(CueType::FADE, surface_id);
      commun(*cue, q, nom, &messages);
      auto& fade = static_cast<FadeCue&>(*cue);
      fade.fade_duration = seconds_value(q.find("duration"), 0.0);
      fade.stop_target_when_done = truthy(q.find("stopTargetWhenDone"));
      const DecodedPtr level = _cible_fondu(q.find("fade"));
      // The level and the opacity are independent: a fade may carry either, both or neither, and
      // only the last case is reported.
      if (level) fade.target_master = gain_vers_db(level);
      const bool opacity = truthy(q.find("doOpacity"));
      if (opacity) {
        fade.fade_opacity = true;
        fade.target_opacity = opacity_value(q.find("opacity"), 0.0);
      }
      if (!level && !opacity) messages.emplace_back(MSG_FADE_VIDE);
      // The target may stand further on or in a later list, so it has no new id yet;
      // resoudre_cibles fills it in.
      pending = true;
      break;
    }
    case Kind::STOP:
    case Kind::PLAY:
    case Kind::PAUSE:
    case Kind::GO_TO: {
      const CueType type = kind == Kind::STOP    ? CueType::STOP
                           : kind == Kind::PLAY  ? CueType::PLAY
                           : kind == Kind::PAUSE ? CueType::PAUSE
                                                 : CueType::GO_TO;
      cue = create_cue(type, surface_id);
      commun(*cue, q, nom, &messages);
      pending = true;
      break;
    }
    case Kind::WAIT:
      cue = create_cue(CueType::WAIT, surface_id);
      commun(*cue, q, nom, &messages);
      static_cast<WaitCue&>(*cue).wait_duration = seconds_value(q.find("duration"), 0.0);
      break;
    case Kind::MEMO:
      cue = create_cue(CueType::SEPARATOR, surface_id);
      commun(*cue, q, nom, &messages);
      messages.emplace_back(MSG_MEMO);
      // Set outright because the line carries a message: the memo counts as imported all the same.
      statut = IMPORTEE;
      break;
    // A group never gets here, having returned above; its label only completes the switch.
    case Kind::GROUP:
    case Kind::OTHER: {
      cue = create_cue(CueType::WAIT, surface_id);
      commun(*cue, q, nom, &messages);
      static_cast<WaitCue&>(*cue).wait_duration = 0.0;
      cue->armed = false;
      std::string type = kind_text(q);
      if (type.empty()) type = "?";
      // The explanation comes first and the cue's own notes after it, so when the two exceed the
      // bound it is the end of the user's notes that is lost. utf8_prefix gives the byte length to
      // keep, which does not split a character.
      std::string notes = fill_placeholders(traduire(MSG_SANS_EQUIVALENT), Params{{"type", type}});
      if (!cue->notes.empty()) notes += "\n" + cue->notes;
      notes.resize(utf8_prefix(notes, MAX_CUE_NOTES_CHARS).size());
      cue->notes = std::move(notes);
      messages.emplace_back(MSG_SANS_EQUIVALENT, Params{{"type", type}});
      // What it holds goes with it.
      if (holds_a_record(q.find("cues"))) messages.emplace_back(MSG_HELD_CUES);
      statut = NON_IMPORTEE;
      break;
    }
  }
  // Made whole, it is weighed: a show that could not be saved is never made.
  if (!take_weight(*cue)) {
    drop_made(q, *cue, missing_before);
    return {};
  }
  ligne(q, nom, messages, statut);
  // Keyed by the cue's address, for lancer to find the line again when a number cannot be derived.
  // The line is kept as an index because the report goes on growing and may move in memory.
  line_of_.insert_or_assign(cue.get(), res.rapport.size() - 1);
  if (pending) a_cibler.push_back({cue, _texte(q.find("cueTargetUniqueID")), res.rapport.size() - 1});
  return {cue};
}

CueVector Convertisseur::groupe(const DecodedRecord& q, const std::string& nom) {
  const DecodedValue* stored_mode = q.find("groupMode");
  const std::optional<std::int64_t> mode = whole_number(stored_mode);
  // Such a group makes no cue of its own: its children take its place in the parent, at the same
  // level, and the group costs nothing from the budgets.
  const bool dissolved = mode == GROUPE_ENTRER;
  // A group cue takes its place before its children: their cues stay within what is left.
  if (!dissolved && !take_cue()) {
    note_cap(q);
    return {};
  }
  std::vector<Message> messages;
  if (dissolved) messages.emplace_back(MSG_GROUPE_DEPLIE);
  // An absent or unreadable mode also comes here, shown as "?", and the group becomes a playlist.
  if (!dissolved && mode != GROUPE_ENSEMBLE) {
    messages.emplace_back(MSG_GROUPE_MODE, Params{{"mode", stored_param(stored_mode)}});
  }
  if (display_name(q).second) {
    messages.emplace_back(MSG_NAME_CUT, Params{{"limite", std::int64_t{MAX_CUE_NAME_CHARS}}});
  }
  // The group is made, and weighed, before its cues: they stay within what it leaves.
  CuePtr cue;
  std::vector<Message> own;  // what its common fields say, after what its cues say
  if (!dissolved) {
    cue = create_cue(CueType::GROUP, surface_id);
    commun(*cue, q, nom, &own);
    static_cast<GroupCue&>(*cue).mode = mode == GROUPE_ENSEMBLE ? GroupMode::SIMULTANEOUS : GroupMode::PLAYLIST;
    if (!take_weight(*cue)) {
      // The count passed is the present one, so no missing media is dropped: none of the group's
      // cues has been converted yet.
      drop_made(q, *cue, res.medias_manquants.size());
      return {};
    }
  }
  CueVector children;
  const DecodedValue* entries = q.find("cues");
  if (dissolved) {
    // Its cues take its place, at its level.
    children = convert_entries(entries);
  } else if (level_ >= MAX_CUE_DEPTH) {
    // Its cues would stand one level deeper than a show holds: the group comes without them.
    if (holds_a_record(entries)) {
      messages.emplace_back(MSG_GROUP_DEPTH_CAP, Params{{"limite", std::int64_t{MAX_CUE_DEPTH}}});
    }
  } else {
    // Lives to the end of this block, so the children are weighed one level deeper: those of a
    // group at level 1 count at level 2.
    const LevelDown below(level_);
    children = convert_entries(entries);
  }
  if (dissolved) {
    // Added after the children were converted, so a group's line follows those of its descendants,
    // here as for a kept group.
    ligne(q, nom, messages, PARTIELLE);
    const std::string uid = _texte(q.find("uniqueID"));
    // A cue that targeted the group will target its first cue instead. If the group left no cue,
    // nothing is recorded here for its id.
    if (!uid.empty() && !children.empty()) ids.insert_or_assign(uid, children.front()->id);
    return children;
  }
  messages.insert(messages.end(), own.begin(), own.end());
  // Its cues may share its unique id (a shared record): the group stands for it, as when
  // it was recorded after them.
  if (const std::string uid = _texte(q.find("uniqueID")); !uid.empty()) ids.insert_or_assign(uid, cue->id);
  static_cast<GroupCue&>(*cue).children = std::move(children);
  ligne(q, nom, messages, mode == GROUPE_ENSEMBLE ? std::nullopt : std::optional<std::string_view>(PARTIELLE));
  line_of_.insert_or_assign(cue.get(), res.rapport.size() - 1);
  return {cue};
}

// Needs ids and list_of_cue complete for all lists, so lancer calls it last. A target that cannot
// be placed leaves the field untouched and makes the line partial.
void Convertisseur::resoudre_cibles() {
  for (const PendingTarget& entry : a_cibler) {
    LigneRapport& line = res.rapport[entry.line];
    // An empty id is not looked up, so a cue without a target cannot match some entry by chance.
    const auto found = entry.target_uid.empty() ? ids.end() : ids.find(entry.target_uid);
    bool placed = found != ids.end();
    if (placed) {
      const auto own = list_of_cue.find(entry.cue->id);
      const auto theirs = list_of_cue.find(found->second);
      const bool other_list = own != list_of_cue.end() && theirs != list_of_cue.end() && own->second != theirs->second;
      // A go-to moves within its own list only; a fade finds its target in any list.
      if (other_list && entry.cue->cue_type == CueType::GO_TO) {
        placed = false;
      } else if (other_list && target_list_of(*entry.cue) != nullptr) {
        // The show's list ids do not exist yet, so the index in res.listes is kept: a stop in list
        // 0 aimed at a cue of list 2 records 2. The cue's target id itself is still set below.
        res.other_list_targets.push_back({entry.cue, theirs->second, entry.line});
      }
    }
    if (placed) {
      *target_of(*entry.cue) = found->second;
    } else {
      line.statut = PARTIELLE;
      line.messages.emplace_back(MSG_CIBLE);
    }
  }
}

std::pair<std::string, bool> Convertisseur::list_name(const DecodedRecord& record) const {
  const std::string own = _texte(record.find("name"));
  const std::string& workbook = classeur.nom;
  std::string name;
  bool cut = false;
  if (classeur.listes.size() > 1 && !own.empty() && !workbook.empty()) {
    // The workbook's name gives way first: lists named alike in a long-named workbook
    // keep names of their own.
    constexpr std::string_view between = " : ";
    // Counting stops one past the bound, which is enough to know that the name is too long.
    const std::size_t own_chars = utf8_chars(own, MAX_LIST_NAME_CHARS + 1);
    // What the list's name and the separator leave to the workbook's. Were the bound 20, a list
    // name of 12 characters would leave 20 - 15 = 5. The minimum stops the unsigned subtraction at
    // zero; the list's name then stands alone.
    const std::size_t room = MAX_LIST_NAME_CHARS - std::min(MAX_LIST_NAME_CHARS, own_chars + between.size());
    std::string start(utf8_prefix(workbook, room));
    cut = start.size() < workbook.size();
    name = start.empty() ? own : start + std::string(between) + own;
  } else {
    // A single list takes the workbook's name, and its own only if that one is empty. With several
    // lists, whichever of the two names is not empty is used; both may be empty.
    name = classeur.listes.size() > 1 && !own.empty() ? own : (workbook.empty() ? own : workbook);
  }
  // cut_to comes first in the condition, so it runs even when the workbook's name was already cut.
  cut = cut_to(name, MAX_LIST_NAME_CHARS) || cut;
  return {std::move(name), cut};
}

ResultatImport Convertisseur::lancer() {
  // A pass of its own over all the lists, because a cue without a name may be shown by its
  // target's, and that target may stand in a later list.
  for (const auto& liste : classeur.listes) {
    const DecodedRecord* record = liste ? liste->record() : nullptr;
    if (record) noter_noms(record->find("cues"));
  }
  for (const auto& liste : classeur.listes) {
    // Past the cap, the lists that follow would come empty: the cap's line says so.
    if (capped_) break;
    const DecodedRecord* record = liste ? liste->record() : nullptr;
    if (record == nullptr) continue;
    const auto [name, name_cut] = list_name(*record);
    if (!take_list(name)) {
      note_cap(*record, MSG_SHOW_SIZE_CAP);
      break;
    }
    CueVector cues = convert_entries(record->find("cues"));
    if (capped_ && cues.empty()) break;  // a show already full: no empty list for it
    // Told only here, once the list is sure to be kept.
    if (name_cut) {
      res.rapport.emplace_back("", name, kind_text(*record), PARTIELLE,
                               std::vector<Message>{Message(MSG_LIST_NAME_CUT,
                                                            Params{{"limite", std::int64_t{MAX_LIST_NAME_CHARS}}})});
    }
    // Pairs each cue left without a derived number with the number before it. Only a line still
    // marked as imported is lowered to partial; a harsher status stays.
    for (const auto& [unnumbered, precedent] : numeroter(cues)) {
      const auto line = line_of_.find(unnumbered.get());
      if (line == line_of_.end()) continue;
      LigneRapport& told = res.rapport[line->second];
      if (told.statut == IMPORTEE) told.statut = PARTIELLE;
      told.messages.emplace_back(MSG_NUMBER_NOT_DERIVED, Params{{"precedent", precedent},
                                                                {"limite", std::int64_t{MAX_CUE_NUMBER_CHARS}}});
    }
    // Read before the list is appended, so it is the position the list will take. The walk must
    // also come before `cues` is moved away.
    const std::size_t index = res.listes.size();
    walk(cues, [&](const CuePtr& cue) { list_of_cue.insert_or_assign(cue->id, index); });
    res.listes.emplace_back(std::move(name), std::move(cues));
  }
  resoudre_cibles();
  // A member is not moved out by a plain return, hence the explicit move. The converter's result
  // is spent afterwards, one reason why lancer runs once.
  return std::move(res);
}

// Makes a converter for this one import, so budgets, ids and the capped state never carry over
// from one import to the next.
ResultatImport convertir_qlab(const Classeur& classeur, const std::string& dossier_classeur,
                              const std::string& surface_id, ExistsTest existe,
                              std::vector<std::string> dossiers_medias, Translation traduire, FolderLister lister,
                              ImportRoom room) {
  Convertisseur converter(classeur, dossier_classeur, surface_id, std::move(existe), std::move(dossiers_medias),
                          std::move(traduire), std::move(lister), room);
  return converter.lancer();
}

// To be called once the show has given its lists their ids. `list_ids` follows the order of
// res.listes; an empty entry, or one past its end, means that the list was not made.
void place_other_list_targets(ResultatImport& res, const std::vector<std::string>& list_ids) {
  for (const auto& entry : res.other_list_targets) {
    std::string* list = target_list_of(*entry.cue);
    if (list == nullptr) continue;
    if (entry.list_index < list_ids.size() && !list_ids[entry.list_index].empty()) {
      *list = list_ids[entry.list_index];
      continue;
    }
    // Its target's list was not made: the cue would act on the shown list instead.
    target_of(*entry.cue)->clear();
    LigneRapport& line = res.rapport.at(entry.line);
    line.statut = PARTIELLE;
    // The message is added only if the line lacks it, so the same lost target is not told twice.
    if (std::find(line.messages.begin(), line.messages.end(), Message(MSG_CIBLE)) == line.messages.end())
      line.messages.emplace_back(MSG_CIBLE);
  }
}

}  // namespace tvx
