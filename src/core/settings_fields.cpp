// The settings file's fields: the cleaning of console values, then the table of keys,
// each with its reader and writer (plain values, record lists and the special fields).
#include <algorithm>
#include <cmath>
#include <new>

#include <spdlog/spdlog.h>

#include "core/models/json_reader.h"
#include "core/secret_store.h"
#include "core/settings_file.h"
#include "core/user_file.h"

namespace tvx {
namespace fs = std::filesystem;

// ---------------------------------------------------------------- cleaning helpers

std::array<std::string, 4> _quatre_ports(const Json& valeur) {
  // The result has four entries whatever the input, and positions are kept: "A" alone gives A and
  // three empty names, while ["A", 3, "B"] gives A, empty, B, empty. Elements past the fourth are
  // ignored, and a value that is neither text nor a list gives four empty names.
  std::array<std::string, 4> ports;
  Json list = valeur.is_string() ? Json::array({valeur}) : valeur;
  if (!list.is_array()) return ports;
  for (std::size_t i = 0; i < ports.size() && i < list.size(); ++i) {
    if (list[i].is_string()) ports[i] = list[i].get<std::string>();
  }
  return ports;
}

// Nothing throws here: an entry that does not fit is dropped and the rest is kept, so a damaged
// mixer section never stops the settings from loading. A value that is not an object gives an
// empty map.
OrderedMap<double> _gains_console(const Json& valeur) {
  OrderedMap<double> gains;
  if (!valeur.is_object()) return gains;
  for (const auto& item : valeur.items()) {
    const std::string& key = item.key();
    const bool accepted = key == "master" || [&] {
      auto channel = parse_integer(key);
      // Writing the number back and comparing it with the key lets one spelling per channel
      // through: "7" passes, "07" does not. Two keys can therefore never stand for the same
      // channel.
      return channel && *channel >= 1 && *channel <= PATCH_CHANNELS && std::to_string(*channel) == key;
    }();
    if (!accepted || !item.value().is_number()) continue;
    double value = item.value().get<double>();
    value = value < 1.0 ? value : 1.0;  // NaN is not below 1.0: full level
    // With the line above this bounds the gain to 0.0 through 1.0: 1.7 becomes 1.0, -0.2 becomes
    // 0.0 and 0.5 is kept.
    value = value > 0.0 ? value : 0.0;
    gains.set(key, value);
  }
  return gains;
}

// Fader keys are kept as they are spelled, and "0" is accepted along with the channel numbers.
// Unfit entries are dropped one by one, as for the gains.
OrderedMap<int> _assignations_console(const Json& valeur) {
  OrderedMap<int> assignments;
  if (!valeur.is_object()) return assignments;
  for (const auto& item : valeur.items()) {
    const std::string& key = item.key();
    // The next line dereferences the parsed number without a check, so this filter has to come
    // first: digits only, and at most nine of them, which keeps the number at 999999999 or below.
    if (key.empty() || key.size() > 9 || key.find_first_not_of("0123456789") != std::string::npos) continue;
    const auto fader = *parse_integer(key);
    const Json& value = item.value();
    if (fader > PATCH_CHANNELS || !value.is_number_integer()) continue;
    // The range is tested on 64 bits before the narrowing to int, so a large number cannot wrap
    // into 0 to 127. An unsigned value too big for 64 signed bits turns negative here and is
    // refused by the same test.
    const auto number = value.get<std::int64_t>();
    if (number < 0 || number > 127) continue;
    assignments.set(key, static_cast<int>(number));
  }
  return assignments;
}

// ---------------------------------------------------------------- fields of the file

namespace settings_file {

// Text that is not in protected form is returned as it stands, so a secret stored in plain text
// still loads. The store is asked for only past this test: a file without protected secrets never
// calls it.
std::string SecretContext::reveal(const std::string& place, const std::string& stored) {
  if (stored.empty() || !is_protected(stored)) return stored;
  if (auto plain = store().unprotect(stored)) return *plain;
  spdlog::warn("[Settings] Secret illisible sur cette machine ({}) : laissé vide", place);
  // The stored text is kept under its place so that hide() can write it back unchanged. Without
  // this, loading and then saving on a machine that cannot read the secret would replace it with
  // an empty one.
  if (unreadable) (*unreadable)[place] = stored;
  return {};
}

// An empty secret is ambiguous: it may really be empty, or may be one that reveal() could not
// read. The unreadable map settles it, provided both calls use the same place. A newly entered
// secret is not empty, so it goes past the map and is protected in the usual way.
std::string SecretContext::hide(const std::string& place, const std::string& plain) {
  if (plain.empty() && unreadable) {
    if (auto it = unreadable->find(place); it != unreadable->end()) return it->second;
  }
  return store().protect(plain);
}

namespace {

// Keyed by the id the record holds in memory, which reading and writing share
// (a stored record without an id gets a new one when it is read).
std::string secret_place(std::string_view list, const std::string& id) { return std::string(list) + "/" + id; }

// ---- conversions of plain values

void read_value(const Json& v, std::string& out) { out = text_value(v); }
void read_value(const Json& v, bool& out) { out = truth(v); }
void read_value(const Json& v, int& out) { out = int_value(v); }
void read_value(const Json& v, double& out) { out = finite_decimal(v); }
// The pair must have exactly two elements. Both are converted before the assignment, so a failure
// on the second leaves out untouched.
void read_value(const Json& v, std::array<int, 2>& out) {
  if (!v.is_array() || v.size() != 2) throw ValueError(v, " n'est pas une paire de nombres");
  out = {int_value(v[0]), int_value(v[1])};
}
void read_value(const Json& v, std::vector<std::string>& out) {
  if (!v.is_array()) throw ValueError(v, " n'est pas une liste");
  out.clear();
  for (const Json& item : v) out.push_back(text_value(item));
}
void read_value(const Json& v, OrderedMap<std::string>& out) {
  if (!v.is_object()) throw ValueError(v, " n'est pas un objet");
  out = {};
  for (const auto& item : v.items()) {
    try {
      out.set(item.key(), text_value(item.value()));
    } catch (const ValueError& e) {
      // The failure is thrown on with the key of the entry, so the message can point at the faulty
      // value inside the object.
      throw e.at_key(item.key());
    }
  }
}

template <class T>
Json write_value(const T& value) {
  return Json(value);
}
// Being no template, this overload wins over the general one for maps of text. It has to stay
// declared above write_plain, which picks between the two.
Json write_value(const OrderedMap<std::string>& map) { return map_to_json(map); }

// Built once, on the first call, then shared by the plain readers as their source for missing
// keys.
const SettingsValues& table_defaults() {
  static const SettingsValues defaults;
  return defaults;
}

// The member is a template argument and not a captured value, so each instance is an ordinary
// function whose address fits the table's Writer pointer. read_plain does the same for Reader.
template <auto Member>
Json write_plain(const SettingsValues& s, SecretContext&) {
  return write_value(s.*Member);
}

template <auto Member>
void read_plain(SettingsValues& s, const Json* value, SecretContext&) {
  if (!value) {
    // A missing key puts the default back and does not keep what s held, so the result of a read
    // does not depend on the earlier content of s. Readers with another rule for a missing key
    // have their own function.
    s.*Member = table_defaults().*Member;
    return;
  }
  read_value(*value, s.*Member);
}

template <auto Member>
constexpr Field plain(std::string_view key) {
  return {key, &write_plain<Member>, &read_plain<Member>};
}

// ---- record lists

template <class R>
Json write_record_list(const RecordList<R>& list, std::string_view key, SecretContext& ctx) {
  // to_dict() gives the record with its secret in plain text. For types that have a secret field,
  // that entry is removed or replaced before the record joins the output, so the plain text does
  // not go into the list.
  Json out = Json::array();
  for (std::size_t i = 0; i < list.size(); ++i) {
    Json record = list[i]->to_dict();
    constexpr std::string_view secret = secret_field_of<R>();
    if constexpr (!secret.empty()) {
      auto& items = record.template get_ref<Json::object_t&>();
      if (ctx.leave_out) {
        // The key itself is removed, not emptied, so the exported record shows no sign of whether
        // a secret was set.
        items.erase(std::string(secret));
      } else {
        Json& value = record[std::string(secret)];
        // The place is built from the id held in memory, the same one revealed() used, which is
        // how an unreadable secret finds its stored text again.
        value = ctx.hide(secret_place(key, list[i]->id), value.template get<std::string>());
      }
    }
    out.push_back(std::move(record));
  }
  return out;
}

// A record as read, its secret turned back to plain text.
template <class R>
std::shared_ptr<R> revealed(R record, std::string_view key, SecretContext& ctx) {
  // Types without a secret give a null pointer and pass through unchanged. The place needs
  // record.id, so this comes after the record is read and before it is moved into its shared
  // pointer.
  if (std::string* secret = secret_of(record)) *secret = ctx.reveal(secret_place(key, record.id), *secret);
  return std::make_shared<R>(std::move(record));
}

// Adds the place to a ReadError, counting from one for the user: index 0 is reported as "élément
// 1". Exceptions of other types pass through as they are.
template <class Read>
auto read_element(std::string_view key, std::size_t index, Read read) {
  try {
    return read();
  } catch (const ReadError& e) {
    throw e.within("clé \"" + std::string(key) + "\", élément " + std::to_string(index + 1));
  }
}

const Json& list_value(const Json& value, std::string_view key) {
  if (!value.is_array()) throw ReadError("clé \"" + std::string(key) + "\"", describe(value) + " n'est pas une liste");
  return value;
}

template <class R>
RecordList<R> read_named(const Json* value, std::string_view key, SecretContext& ctx) {
  // A missing key gives an empty list. A failing record is skipped with a warning when lenient
  // reading is active; otherwise it stops the whole read with an error naming the key and element.
  // A value that is not a list throws in both cases.
  RecordList<R> list;
  if (!value) return list;
  const Json& stored = list_value(*value, key);
  std::size_t count = stored.size();
  if (count > MAX_SETTINGS_RECORDS) {
    spdlog::warn("[Settings] Clé \"{}\" : {} éléments, seuls les {} premiers sont lus", key, count,
                 MAX_SETTINGS_RECORDS);
    // Records past the limit are left out of the result, whether reading is lenient or not.
    count = MAX_SETTINGS_RECORDS;
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (LenientReading::active()) {
      // A record that cannot be read at all (not an object) is left out; the others stay.
      try {
        list.push_back(revealed(R::from_dict(stored[i]), key, ctx));
      } catch (const std::bad_alloc&) {
        // Running out of memory says nothing about the record. Without this clause the handler
        // below would take it for an unreadable element and drop good data.
        throw;
      } catch (const std::exception& e) {
        spdlog::warn("[Settings] Clé \"{}\", élément {} ignoré : {}", key, i + 1, e.what());
      }
      continue;
    }
    list.push_back(read_element(key, i, [&] {
      return revealed(R::from_dict(stored[i]), key, ctx);
    }));
  }
  return list;
}

// Fixed slots: element n of the stored list, else a new slot numbered n.
template <class R>
RecordList<R> read_slots(const Json* value, std::string_view key, std::size_t count, SecretContext& ctx) {
  // The result always has count slots, numbered from 1. With a count of 6 and two stored elements,
  // slots 1 and 2 come from the file and 3 to 6 are new; stored elements past the count are not
  // read.
  RecordList<R> slots;
  const Json empty = Json::array();
  // Both choices are const lvalues, so this binds to the list without copying it. The local empty
  // array has to be a named variable that lives as long as the reference.
  const Json& stored = value ? list_value(*value, key) : empty;
  for (std::size_t i = 0; i < count; ++i) {
    const int number = static_cast<int>(i + 1);
    if (i < stored.size() && LenientReading::active()) {
      // A slot that cannot be read at all becomes a new slot of that number.
      try {
        slots.push_back(revealed(R::from_dict(stored[i], number), key, ctx));
      } catch (const std::bad_alloc&) {
        throw;
      } catch (const std::exception& e) {
        spdlog::warn("[Settings] Clé \"{}\", élément {} remplacé par un emplacement vide : {}", key, i + 1,
                     e.what());
        // Unlike a named list, a slot cannot be skipped: the following ones would move up and take
        // the wrong number.
        slots.push_back(std::make_shared<R>(number));
      }
    } else if (i < stored.size()) {
      slots.push_back(read_element(key, i, [&] {
        return revealed(R::from_dict(stored[i], number), key, ctx);
      }));
    } else {
      slots.push_back(std::make_shared<R>(number));
    }
  }
  return slots;
}

// One word gives both the member's name and the key in the file, so the two cannot drift apart,
// and renaming the member changes the file format. The lambdas capture nothing, which is what lets
// them convert to the table's function pointers.
#define TVX_NAMED_LIST(KEY, TYPE)                                                                  \
  Field {                                                                                          \
    #KEY, [](const SettingsValues& s, SecretContext& ctx) { return write_record_list(s.KEY, #KEY, ctx); }, \
        [](SettingsValues& s, const Json* v, SecretContext& ctx) { s.KEY = read_named<TYPE>(v, #KEY, ctx); } \
  }

// COUNT goes to the reader alone; the writer stores as many slots as the list holds.
#define TVX_SLOT_LIST(KEY, TYPE, COUNT)                                                            \
  Field {                                                                                          \
    #KEY, [](const SettingsValues& s, SecretContext& ctx) { return write_record_list(s.KEY, #KEY, ctx); }, \
        [](SettingsValues& s, const Json* v, SecretContext& ctx) { s.KEY = read_slots<TYPE>(v, #KEY, COUNT, ctx); } \
  }

// ---- special fields

Json write_marker(const SettingsValues&, SecretContext&) { return true; }

// A file from before the marker switches the GPU renderer on, once per machine.
void read_marker(SettingsValues& s, const Json* value, SecretContext&) {
  // This overrides the stored gpu_rendering, so it has to run after that key's own reader, which
  // stands just before it in the table. The writer always stores true, so a file saved once keeps
  // the user's choice from then on.
  if (!value || !truth(*value)) s.gpu_rendering = true;
}

// Below 64 MiB a show would hold little more than its heads; above 64 GiB, no machine.
void read_audio_cache_mb(SettingsValues& s, const Json* value, SecretContext&) {
  // The standard size is set first and stays for a missing key, a value that is not a number, or
  // one that is not finite.
  s.audio_cache_mb = 500;
  if (!value || !value->is_number()) return;
  const double mb = value->get<double>();
  // The clamp works on the double, before the cast, since a huge value would not fit an int. 10
  // gives 64, 300.9 gives 300 and 1000000 gives 65536.
  if (std::isfinite(mb)) s.audio_cache_mb = static_cast<int>(std::clamp(std::trunc(mb), 64.0, 65536.0));
}

void read_autosave_delay(SettingsValues& s, const Json* value, SecretContext&) {
  s.autosave_delay_s = 15.0;
  if (!value) return;
  try {
    // The assignment happens only if the conversion succeeds, so on a ValueError the 15 seconds
    // set above remain.
    s.autosave_delay_s = finite_decimal(*value);
  } catch (const ValueError&) {
    // an unreadable delay keeps the standard one
  }
}

// Writing and reading both walk this one list, so a field added here is handled on both sides.
constexpr auto PATCH_DESTINATION_FIELDS = [](auto& field) {
  field("output_id", &PatchDestination::output_id, "");
  field("ch", &PatchDestination::ch, 1);
};

// Every channel is written, with an empty list when it has no destination. Keys are the channel
// numbers as text, starting at "1".
Json write_patch(const SettingsValues& s, SecretContext&) {
  Json patch = new_record(PATCH_CHANNELS);
  for (int ch = 1; ch <= PATCH_CHANNELS; ++ch) {
    Json destinations = Json::array();
    for (const auto& d : s.patch_channel(ch)) destinations.push_back(fields_record(d, PATCH_DESTINATION_FIELDS));
    put(patch, std::to_string(ch), std::move(destinations));
  }
  return patch;
}

void read_patch(SettingsValues& s, const Json* value, SecretContext&) {
  // All channels are emptied first, so one that is absent from the file ends without destinations
  // and does not keep earlier ones. Keys outside 1 to PATCH_CHANNELS are never looked up and so
  // have no effect.
  for (auto& destinations : s.audio_patch) destinations.clear();
  if (!value) return;
  if (!value->is_object()) throw ValueError(*value, " n'est pas un objet");
  for (int ch = 1; ch <= PATCH_CHANNELS; ++ch) {
    auto it = value->find(std::to_string(ch));
    if (it == value->end()) continue;
    if (!it->is_array()) throw ValueError(*it, " n'est pas une liste").at_key(std::to_string(ch));
    for (const Json& element : *it) {
      PatchDestination destination;
      if (element.is_object()) {
        read_fields(RecordReader(element), destination, PATCH_DESTINATION_FIELDS);
      } else {
        destination.output_id = text_value(element);  // older files: a bare output id
      }
      // Channels count from 1 and the array from 0: channel 1 goes to index 0.
      s.audio_patch[static_cast<std::size_t>(ch - 1)].push_back(std::move(destination));
    }
  }
}

Json write_patch_names(const SettingsValues& s, SecretContext&) {
  Json names = new_record(PATCH_CHANNELS);
  for (int ch = 1; ch <= PATCH_CHANNELS; ++ch) put(names, std::to_string(ch), s.patch_names[static_cast<std::size_t>(ch - 1)]);
  return names;
}

void read_patch_names(SettingsValues& s, const Json* value, SecretContext&) {
  // Every name starts empty, so a channel without an entry has no name.
  s.patch_names = {};
  if (!value) return;
  if (!value->is_object()) throw ValueError(*value, " n'est pas un objet");
  for (int ch = 1; ch <= PATCH_CHANNELS; ++ch) {
    if (auto it = value->find(std::to_string(ch)); it != value->end()) {
      s.patch_names[static_cast<std::size_t>(ch - 1)] = text_value(*it);
    }
  }
}

void read_midi_tcp(SettingsValues& s, const Json* value, SecretContext& ctx) {
  s.midi_tcp_patches = read_slots<MidiTcpPatch>(value, "midi_tcp_patches", 10, ctx);
  // Files without console slots (or with none stored) start with unnamed slots.
  if (!value || (value->is_array() && value->empty())) {
    // A stored list that is short but not empty does not come here: its missing slots keep the
    // name they were built with.
    for (auto& slot : s.midi_tcp_patches) slot->name.clear();
  }
}

Json write_ports(const std::array<std::string, 4>& ports) { return Json(ports); }
Json write_output_ports(const SettingsValues& s, SecretContext&) { return write_ports(s.midi_output_ports); }
Json write_input_ports(const SettingsValues& s, SecretContext&) { return write_ports(s.midi_input_ports); }
// The fallback reads midi_default_port from s, so that key must have been read already; it stands
// earlier in the table for this. An empty stored list is not a missing key and gives four empty
// ports.
void read_output_ports(SettingsValues& s, const Json* value, SecretContext&) {
  // An older file's single port becomes the first of four.
  s.midi_output_ports = _quatre_ports(value ? *value : Json::array({s.midi_default_port}));
}
// Inputs have no older single port to fall back on: a missing key gives four empty names.
void read_input_ports(SettingsValues& s, const Json* value, SecretContext&) {
  s.midi_input_ports = _quatre_ports(value ? *value : Json::array());
}

Json write_gains(const SettingsValues& s, SecretContext&) { return map_to_json(s.mixer_gains); }
void read_gains(SettingsValues& s, const Json* value, SecretContext&) {
  s.mixer_gains = _gains_console(value ? *value : Json::object());
}
Json write_assignments(const SettingsValues& s, SecretContext&) { return map_to_json(s.mixer_midi_assignments); }
void read_assignments(SettingsValues& s, const Json* value, SecretContext&) {
  s.mixer_midi_assignments = _assignations_console(value ? *value : Json::object());
}

Json write_token(const SettingsValues& s, SecretContext& ctx) { return ctx.hide("mcp_server_token", s.mcp_server_token); }
// The place given to reveal() must stay the same text as in write_token, or an unreadable token
// would not be found again when saving.
void read_token(SettingsValues& s, const Json* value, SecretContext& ctx) {
  s.mcp_server_token = value ? ctx.reveal("mcp_server_token", text_value(*value)) : std::string();
}

// Each token through the secret store, under its host's fingerprint.
Json write_cowork_tokens(const SettingsValues& s, SecretContext& ctx) {
  Json map = Json::object();
  for (const auto& [fingerprint, token] : s.cowork_tokens) map[fingerprint] = ctx.hide("cowork_tokens/" + fingerprint, token);
  return map;
}
void read_cowork_tokens(SettingsValues& s, const Json* value, SecretContext& ctx) {
  s.cowork_tokens = {};
  if (!value) return;
  if (!value->is_object()) throw ValueError(*value, " n'est pas un objet");
  for (const auto& item : value->items()) {
    // An entry that is not text is skipped without an error, and the other tokens are still read.
    if (!item.value().is_string()) continue;
    s.cowork_tokens.set(item.key(), ctx.reveal("cowork_tokens/" + item.key(), item.value().get<std::string>()));
  }
}

Json write_recent(const SettingsValues& s, SecretContext&) {
  constexpr std::size_t kept = 10;
  Json list = Json::array();
  // Only the first ten paths are stored; the list in memory is not shortened.
  for (std::size_t i = 0; i < s.recent_projects.size() && i < kept; ++i) list.push_back(s.recent_projects[i]);
  return list;
}

// Paths holding a NUL byte would open another file than they name: left out.
void read_recent(SettingsValues& s, const Json* value, SecretContext& ctx) {
  // The plain reader does the main work, so a missing key gives the default list and a value that
  // is not a list throws. The filter then runs on whatever list results.
  read_plain<&SettingsValues::recent_projects>(s, value, ctx);
  std::erase_if(s.recent_projects, [](const std::string& path) {
    if (!has_nul(path)) return false;
    spdlog::warn("[Settings] Projet récent ignoré : son chemin contient un caractère nul");
    return true;
  });
}

Json write_shortcuts(const SettingsValues& s, SecretContext&) { return map_to_json(s.shortcuts); }

}  // namespace

// Entries whose key and value are texts override the action's keys; others are ignored.
void merge_shortcuts(OrderedMap<std::string>& shortcuts, const Json& stored) {
  // The map is not cleared, so actions absent from the stored object keep their keys. Over the
  // default shortcuts, {"go": "G"} changes "go" from Space to G and leaves the other actions
  // alone.
  if (!stored.is_object()) return;
  for (const auto& item : stored.items()) {
    if (item.value().is_string()) shortcuts.set(item.key(), item.value().get<std::string>());
  }
}

namespace {

// The table below takes this function's address, so it must be declared here. The later unnamed
// namespace is the same one within this source, so the definition there is this very function.
void read_shortcuts(SettingsValues&, const Json*, SecretContext&);  // defined after the defaults

Json write_midi_shortcuts(const SettingsValues& s, SecretContext&) { return map_to_json(s.midi_shortcuts); }
void read_midi_shortcuts(SettingsValues& s, const Json* value, SecretContext&) {
  // A missing or unfit value leaves the current shortcuts in place. An object replaces them
  // entirely, with no merging as for the keyboard shortcuts, and its entries that are not objects
  // are dropped.
  if (!value || !value->is_object()) return;
  s.midi_shortcuts = {};
  for (const auto& item : value->items()) {
    if (item.value().is_object()) s.midi_shortcuts.set(item.key(), item.value());
  }
}

}  // namespace

// Every key of the settings file, in its order.
const std::vector<Field>& file_fields() {
  // Order matters beyond the layout of the file: gpu_rendering must stay before its marker, and
  // midi_default_port before midi_output_ports, because the later reader relies on the earlier
  // one. Keys are views, so their text has to live as long as this static table.
  static const std::vector<Field> fields{
      plain<&SettingsValues::theme>("theme"),
      plain<&SettingsValues::language>("language"),
      plain<&SettingsValues::gpu_rendering>("gpu_rendering"),
      Field{Settings::MARQUEUR_GPU_DEFAUT, &write_marker, &read_marker},
      plain<&SettingsValues::cuelist_drag_locked>("cuelist_drag_locked"),
      plain<&SettingsValues::click_sets_playhead>("click_sets_playhead"),
      plain<&SettingsValues::timeline_visible>("timeline_visible"),
      plain<&SettingsValues::timeline_cumulative>("timeline_cumulative"),
      plain<&SettingsValues::autosave_enabled>("autosave_enabled"),
      Field{"autosave_delay_s", &write_plain<&SettingsValues::autosave_delay_s>, &read_autosave_delay},
      plain<&SettingsValues::cowork_perms>("cowork_perms"),
      Field{"cowork_tokens", &write_cowork_tokens, &read_cowork_tokens},
      plain<&SettingsValues::cowork_installation>("cowork_installation"),
      plain<&SettingsValues::tremble_enabled>("tremble_enabled"),
      plain<&SettingsValues::tremble_time>("tremble_time"),
      plain<&SettingsValues::stop_all_mode>("stop_all_mode"),
      plain<&SettingsValues::stop_all_fade_time>("stop_all_fade_time"),
      plain<&SettingsValues::audio_output_index>("audio_output_index"),
      plain<&SettingsValues::audio_output_name>("audio_output_name"),
      TVX_NAMED_LIST(audio_outputs, AudioOutput),
      Field{"audio_patch", &write_patch, &read_patch},
      Field{"patch_names", &write_patch_names, &read_patch_names},
      plain<&SettingsValues::audio_channels>("audio_channels"),
      Field{"audio_cache_mb", &write_plain<&SettingsValues::audio_cache_mb>, &read_audio_cache_mb},
      TVX_NAMED_LIST(video_outputs, VideoOutput),
      TVX_NAMED_LIST(video_surfaces, VideoSurface),
      TVX_NAMED_LIST(video_inputs, VideoInputDef),
      TVX_NAMED_LIST(audio_inputs, AudioInputDef),
      TVX_SLOT_LIST(osc_patches, OscPatch, 6),
      TVX_SLOT_LIST(pjlink_targets, PJLinkTarget, 10),
      TVX_SLOT_LIST(visca_targets, ViscaTarget, 10),
      TVX_SLOT_LIST(onvif_targets, OnvifTarget, 10),
      TVX_SLOT_LIST(mqtt_brokers, MqttBroker, 10),
      Field{"midi_tcp_patches",
            [](const SettingsValues& s, SecretContext& ctx) {
              // Writing is that of any record list; only reading needs a function of its own, for
              // the slot names.
              return write_record_list(s.midi_tcp_patches, "midi_tcp_patches", ctx);
            },
            &read_midi_tcp},
      plain<&SettingsValues::osc_default_host>("osc_default_host"),
      plain<&SettingsValues::osc_default_port>("osc_default_port"),
      plain<&SettingsValues::osc_server_enabled>("osc_server_enabled"),
      plain<&SettingsValues::osc_server_autostart>("osc_server_autostart"),
      plain<&SettingsValues::osc_server_port>("osc_server_port"),
      plain<&SettingsValues::osc_tcp_enabled>("osc_tcp_enabled"),
      plain<&SettingsValues::osc_server_interface>("osc_server_interface"),
      plain<&SettingsValues::prefs_dialog_size>("prefs_dialog_size"),
      plain<&SettingsValues::mire_pattern>("mire_pattern"),
      plain<&SettingsValues::midi_default_port>("midi_default_port"),
      Field{"midi_output_ports", &write_output_ports, &read_output_ports},
      Field{"midi_input_ports", &write_input_ports, &read_input_ports},
      Field{"mixer_gains", &write_gains, &read_gains},
      Field{"mixer_midi_assignments", &write_assignments, &read_assignments},
      plain<&SettingsValues::mcp_server_enabled>("mcp_server_enabled"),
      plain<&SettingsValues::mcp_server_autostart>("mcp_server_autostart"),
      plain<&SettingsValues::mcp_allow_transport>("mcp_allow_transport"),
      plain<&SettingsValues::mcp_server_port>("mcp_server_port"),
      plain<&SettingsValues::mcp_server_interface>("mcp_server_interface"),
      Field{"mcp_server_token", &write_token, &read_token},
      Field{"recent_projects", &write_recent, &read_recent},
      Field{"shortcuts", &write_shortcuts, &read_shortcuts},
      Field{"midi_shortcuts", &write_midi_shortcuts, &read_midi_shortcuts},
      plain<&SettingsValues::debug_mode>("debug_mode"),
      plain<&SettingsValues::usage_stats_enabled>("usage_stats_enabled"),
      plain<&SettingsValues::usage_stats_consent>("usage_stats_consent"),
  };
  return fields;
}

#undef TVX_NAMED_LIST
#undef TVX_SLOT_LIST

const Field& field_named(std::string_view key) {
  for (const Field& field : file_fields()) {
    // A linear search over the table. The returned reference stays valid because the table is
    // static and const.
    if (field.key == key) return field;
  }
  throw std::logic_error("unknown settings field " + std::string(key));
}

OrderedMap<std::string> default_shortcuts() {
  return {{"go", "Space"}, {"stop_all", "Escape"}, {"next_cue", "Down"},
          {"prev_cue", "Up"}, {"pause", "P"},      {"set_head", "H"}};
}

namespace {

// A missing key changes nothing: s keeps the shortcuts it already had, so the defaults have to be
// in place before this runs.
void read_shortcuts(SettingsValues& s, const Json* value, SecretContext&) {
  if (value) merge_shortcuts(s.shortcuts, *value);
}

// Records of the lists become copies of their own, so that two settings objects
// never share a record.
template <class R>
void clone_list(RecordList<R>& list) {
  // Each pointer is replaced by one to a fresh copy. The record is dereferenced without a test, so
  // the lists must hold no null; the readers above only add pointers from make_shared.
  for (auto& record : list) record = std::make_shared<R>(*record);
}

// A new record list has to be added here as well as in the table. If it is left out, deep_copy
// still compiles but both settings objects point to the same records.
template <class F>
void for_each_record_list(SettingsValues& s, F&& f) {
  f(s.audio_outputs);
  f(s.video_outputs);
  f(s.video_surfaces);
  f(s.video_inputs);
  f(s.audio_inputs);
  f(s.osc_patches);
  f(s.pjlink_targets);
  f(s.visca_targets);
  f(s.onvif_targets);
  f(s.mqtt_brokers);
  f(s.midi_tcp_patches);
}

}  // namespace

SettingsValues deep_copy(const SettingsValues& source) {
  // This copies the lists' shared pointers, so for a moment both objects share their records. The
  // next step gives the copy its own, and the source is never changed.
  SettingsValues copy = source;
  for_each_record_list(copy, [](auto& list) { clone_list(list); });
  return copy;
}

// A UUID in its usual text form has 32 hexadecimal digits and four dashes. With the dashes
// removed, two of them joined give the 64 digits.
std::string new_token() {
  auto hex32 = [] {
    std::string id = new_uuid4();
    std::erase(id, '-');
    return id;
  };
  return hex32() + hex32();
}

std::string read_whole_file(const fs::path& path) { return read_user_file(path, MAX_SETTINGS_FILE_BYTES); }

}  // namespace settings_file
}  // namespace tvx
