/*
 * Turns one routing operation, a JSON object from a peer, into a change of the settings or into a
 * refusal with its reason. apply_routing_op tests the type, and prepared() picks the function that
 * checks the operation and builds the new values beside the live ones. That function returns a
 * Commit, and only running it touches the settings, so an operation refused by a check leaves them
 * as they were. A failed check throws Refused from any depth, and apply_routing_op catches it.
 * Commits hold references into the Settings they were prepared from, so they run at once, before
 * anything else changes the lists. The remaining functions build and read the refusal message and
 * cut an update down to the fields that differ from the host's state.
 */
#include "cowork/routing_ops.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <functional>
#include <initializer_list>
#include <new>
#include <utility>
#include <vector>

#include <spdlog/spdlog.h>

#include "core/models/record.h"
#include "core/settings.h"
#include "cowork/inventory.h"
#include "cowork/peer_json.h"
#include "cowork/routing_state.h"
#include "cowork/vocabulary.h"

namespace tvx {
namespace {

// A check that failed; caught in apply_routing_op, which turns it into the reason.
struct Refused {
  // Goes into the RoutingResult as it is, and into the log when the caller asks for that.
  std::string reason;
};

// Refused does not derive from std::exception, so it passes the std::exception handler in built()
// and reaches apply_routing_op with its reason intact. Being noreturn lets callers use a pointer
// or an optional right after the test that refuses.
[[noreturn]] void refuse(std::string reason) { throw Refused{std::move(reason)}; }

// A key as a reason may show it: a peer's key can be any length.
std::string shown(std::string_view key) {
  constexpr std::size_t most = 40;
  // A key of exactly 40 bytes is shown whole; from 41 on, the first 40 are followed by an
  // ellipsis.
  if (key.size() <= most) return "\"" + std::string(key) + "\"";
  return "\"" + std::string(key.substr(0, most)) + "…\"";
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so each encoded character
// counts once: "é" is C3 A9, where C3 is counted and A9 is not, giving 1.
std::size_t characters(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// The factor 4 is the longest UTF-8 encoding of one character, so valid text within the character
// bound never fails the byte test. The byte test also bounds text made of continuation bytes,
// which characters() would count as zero.
void check_text(std::string_view key, const std::string& text) {
  // A byte count far beyond the bound is refused before anything counts it.
  if (text.size() > 4 * MAX_ROUTING_TEXT || characters(text) > MAX_ROUTING_TEXT) {
    refuse("le texte " + shown(key) + " dépasse " + std::to_string(MAX_ROUTING_TEXT) + " caractères");
  }
}

// ---------------------------------------------------------------- JSON kinds

enum class Kind { Text, Boolean, Integer, Number, Array, Object, Other };

// Signed and unsigned integers are one kind, because the JSON library stores a parsed 5 as
// unsigned while a blank record's int field is signed. Null falls under Other.
Kind kind_of(const Json& value) {
  switch (value.type()) {
    case Json::value_t::string:
      return Kind::Text;
    case Json::value_t::boolean:
      return Kind::Boolean;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return Kind::Integer;
    case Json::value_t::number_float:
      return Kind::Number;
    case Json::value_t::array:
      return Kind::Array;
    case Json::value_t::object:
      return Kind::Object;
    default:
      return Kind::Other;
  }
}

// The article is part of the text, since form_of appends it directly after "n'est pas".
const char* kind_name(Kind kind) {
  switch (kind) {
    case Kind::Text:
      return "un texte";
    case Kind::Boolean:
      return "un booléen";
    case Kind::Integer:
      return "un entier";
    case Kind::Number:
      return "un nombre";
    case Kind::Array:
      return "une liste";
    case Kind::Object:
      return "un objet";
    default:
      return "une valeur";
  }
}

// Exactly the kind the record writes; an integer field takes 3.0 as 3 (peers writing
// every number as a double), a decimal field takes any finite number.
bool of_kind(const Json& record, std::string_view key, Kind kind) {
  // The key must be present in the record: the last arm dereferences the member without a test.
  // form_of meets this by asking only about keys it is iterating over.
  switch (kind) {
    case Kind::Integer:
      return peer::integer(record, key).has_value();
    case Kind::Number:
      return peer::number(record, key).has_value();
    default:
      return kind_of(*peer::member(record, key)) == kind;
  }
}

// The integer under `key`, which of_kind has found to be one.
std::int64_t whole(const Json& record, std::string_view key) { return *peer::integer(record, key); }

// Both bounds are inclusive, and a missing key passes, since an update carries only some of the
// fields. The key must already be known to hold an integer, because whole() dereferences without a
// test; form_of, or update_osc_server's own test, has to come first.
void check_within(const Json& record, std::string_view key, std::int64_t low, std::int64_t high) {
  if (!peer::member(record, key)) return;
  const std::int64_t value = whole(record, key);
  if (value < low || value > high) {
    refuse(shown(key) + " hors de " + std::to_string(low) + ".." + std::to_string(high));
  }
}

void check_port(const Json& record, std::string_view key = "port") {
  check_within(record, key, ROUTING_PORT_MIN, ROUTING_PORT_MAX);
}

// ---------------------------------------------------------------- record forms

// How one record type is checked: its blank form (keys and kinds), the flag keys a
// client echoes from the routing state, and the keys checked on their own.
struct FormRules {
  // Taken from a record built out of an empty object; it gives the kind expected under each key,
  // not values to fill in.
  Json blank;
  // Accepted when boolean and left in the form, but never compared with the built record.
  std::vector<std::string> flags;
  // Keys whose value the reader may legitimately give back otherwise than sent.
  std::vector<std::string_view> not_round_tripped{"id"};
};

// The rules come from the record type itself, so a field added to its to_dict() is accepted from
// peers with no change here. The requires test gives a secret flag only to types that declare
// SECRET_FIELD.
template <class R>
FormRules rules_for(R blank) {
  FormRules rules{blank.to_dict(), {}, {"id"}};
  if constexpr (requires { R::SECRET_FIELD; }) rules.flags.push_back(secret_flag(R::SECRET_FIELD));
  if constexpr (std::is_same_v<R, VideoSurface>) {
    rules.flags.push_back(secret_flag(MASK_FIELD));
    rules.not_round_tripped.push_back("warp_points");  // an empty grid is read flat
  }
  // check_record verifies the channel names one by one instead.
  if constexpr (std::is_same_v<R, AudioOutput>) rules.not_round_tripped.push_back("channel_names");
  return rules;
}

// The record form under `key` of the operation (an empty one when missing), with
// every key known to the record and of the record's own kind, every text bounded.
Json form_of(const Json& op, std::string_view key, const FormRules& rules) {
  // A missing form counts as an empty one: an add then yields the builder's default record, and an
  // update changes nothing.
  const Json* form = peer::member(op, key);
  if (!form) return Json::object();
  if (!form->is_object()) refuse(shown(key) + " n'est pas un objet");
  for (const auto& item : form->items()) {
    const std::string& name = item.key();
    // Flags are tested before the blank form, because they come from the shared state and a flag
    // absent from the record's own keys would otherwise be refused as unknown.
    if (std::find(rules.flags.begin(), rules.flags.end(), name) != rules.flags.end()) {
      if (!item.value().is_boolean()) refuse(shown(name) + " n'est pas un booléen");
      continue;
    }
    const Json* blank = peer::member(rules.blank, name);
    if (!blank) refuse("champ inconnu " + shown(name) + " dans " + shown(key));
    // The expected kind is read off the blank record: where it holds an integer, a sent "9000" is
    // refused as not being "un entier".
    const Kind kind = kind_of(*blank);
    if (!of_kind(*form, name, kind)) refuse(shown(name) + " n'est pas " + kind_name(kind));
    // Only texts directly in the form are bounded here. Those nested in lists or objects, such as
    // channel names and extra output ids, are left to check_record.
    if (item.value().is_string()) {
      // The mask has its own bound, counted in bytes, in place of the character bound of ordinary
      // texts.
      if (name == MASK_FIELD) {
        if (item.value().get_ref<const std::string&>().size() > MAX_MASK_TEXT_BYTES) {
          refuse("le masque dépasse " + std::to_string(MAX_MASK_TEXT_BYTES) + " octets");
        }
      } else {
        check_text(name, item.value().get_ref<const std::string&>());
      }
    }
  }
  return *form;
}

// The record as the settings read it from `form`, values beyond their field's range
// refused rather than brought within, and every value sent given back unchanged: a
// value the reader would replace (an unknown choice, a number that fits no field) is
// refused too.
template <class R, class Build>
R built(const Json& form, const FormRules& rules, Build build, const Json* whole = nullptr) {
  // When `whole` is given it is what gets read, yet only the fields of `form` are compared
  // afterwards. A value the host already holds that does not come back unchanged therefore cannot
  // block an update of another field.
  R fresh = [&] {
    // Lives only as long as the lambda, so reading under the peer rules ends before to_dict() and
    // the comparison.
    const PeerReading peer;
    try {
      return build(whole ? *whole : form);
    } catch (const std::bad_alloc&) {
      // Running out of memory is no fault of the form, so it is not given as a reason about it;
      // apply_routing_op answers it with its general failure text.
      throw;
    } catch (const std::exception& e) {
      // The reader's own message becomes the reason.
      refuse(e.what());
    }
  }();
  const Json back = fresh.to_dict();
  for (const auto& item : form.items()) {
    const std::string& name = item.key();
    if (std::find(rules.flags.begin(), rules.flags.end(), name) != rules.flags.end()) continue;
    if (std::find(rules.not_round_tripped.begin(), rules.not_round_tripped.end(), name) !=
        rules.not_round_tripped.end()) {
      continue;
    }
    // JSON numbers compare by value, so a 3.0 sent for an integer field equals the 3 that comes
    // back. An unknown choice that the reader replaced with a default differs, and is refused.
    if (back.at(name) != item.value()) refuse("valeur refusée pour " + shown(name));
  }
  return fresh;
}

// A choice among the host's own (interfaces, screens, devices), or the value the
// record already holds: a choice the machine lacks now stays as the host keeps it.
template <class T>
void check_choice(const Json& form, std::string_view key, const std::vector<T>& offered, const T* current,
                  const T& value) {
  // `value` comes from the built record and `key` only tells whether the peer sent it. A field
  // that was not sent is not checked, so an update elsewhere in the record is never refused over a
  // device that is now absent. With no `current`, as in an add, the value has to be among those
  // offered.
  if (!peer::member(form, key)) return;
  if (current && *current == value) return;
  if (std::find(offered.begin(), offered.end(), value) == offered.end()) {
    refuse(shown(key) + " ne désigne rien de cette machine");
  }
}

// `fixed` holds the choices accepted whatever addresses the machine has now, such as "none" or the
// loopback address; each caller gives those of its own record.
std::vector<std::string> interfaces_with(std::initializer_list<const char*> fixed) {
  std::vector<std::string> offered(fixed.begin(), fixed.end());
  for (std::string& address : enumerate_local_ips()) offered.push_back(std::move(address));
  return offered;
}

// Entries without an integer "index" are skipped, so they cannot be chosen.
std::vector<int> indexes_of(const Json& entries) {
  std::vector<int> indexes;
  for (const Json& entry : entries) {
    if (const auto index = peer::integer(entry, "index")) indexes.push_back(static_cast<int>(*index));
  }
  return indexes;
}

// ---------------------------------------------------------------- per record type

void check_record(const Json& form, const VideoOutput& fresh, const VideoOutput* current) {
  check_choice(form, "screen_index", indexes_of(enumerate_screens()), current ? &current->screen_index : nullptr,
               fresh.screen_index);
}

// Ranges, checked on the form before the record is built, so that the reason names
// the bound a collaborator must keep.
template <class R>
void check_ranges(const Json& form) {
  // The members of R decide at compile time which checks exist, so a record type that gains a
  // `port` is range-checked without an edit here. Run it after form_of, which has established that
  // these fields are integers.
  if constexpr (requires { &R::port; }) check_port(form);
  if constexpr (std::is_same_v<R, AudioOutput>) check_within(form, "num_channels", 1, MAX_OUTPUT_CHANNELS);
  if constexpr (std::is_same_v<R, VideoSurface>) {
    check_within(form, "pos_x", -MAX_SURFACE_OFFSET, MAX_SURFACE_OFFSET);
    check_within(form, "pos_y", -MAX_SURFACE_OFFSET, MAX_SURFACE_OFFSET);
    check_within(form, "surf_w", 1, MAX_SURFACE_SIDE);
    check_within(form, "surf_h", 1, MAX_SURFACE_SIDE);
    // Zero columns or rows are accepted, because the grid counts them as one cell.
    check_within(form, "warp_cols", 0, MAX_WARP_CELLS);
    check_within(form, "warp_rows", 0, MAX_WARP_CELLS);
  }
}

void check_record(const Json& form, const AudioOutput& fresh, const AudioOutput* current) {
  std::vector<int> devices = indexes_of(cached_audio_devices());
  devices.push_back(-1);  // the system's default output
  check_choice(form, "device_index", devices, current ? &current->device_index : nullptr, fresh.device_index);
  if (const Json* names = peer::member(form, "channel_names")) {
    for (const auto& item : names->items()) {
      const auto channel = parse_integer(item.key());
      // Writing the number back and comparing it allows one spelling per channel. "01" could at
      // most parse as 1, and "1" differs from "01", so it is refused; otherwise "1" and "01" could
      // name the same channel twice.
      if (!channel || *channel < 1 || *channel > MAX_OUTPUT_CHANNELS || std::to_string(*channel) != item.key()) {
        refuse("canal " + shown(item.key()) + " hors de 1.." + std::to_string(MAX_OUTPUT_CHANNELS));
      }
      if (!item.value().is_string()) refuse("le nom du canal " + item.key() + " n'est pas un texte");
      check_text("channel_names", item.value().get_ref<const std::string&>());
    }
  }
}

void check_record(const Json& form, const VideoSurface& fresh, const VideoSurface*) {
  // Needs the built record, because an update may send the points alone, with the columns and rows
  // coming from the host. An empty list is accepted and skips the count.
  if (const Json* points = peer::member(form, "warp_points"); points && !points->empty()) {
    // As the grid counts them: no columns or rows means one cell.
    const auto expected = static_cast<std::size_t>(fresh._effective_cols() + 1) *
                          static_cast<std::size_t>(fresh._effective_rows() + 1);
    // A grid of 4 by 3 cells has 5 x 4 = 20 corner points; one of 0 by 0 counts as a single cell
    // and wants 2 x 2 = 4.
    if (points->size() != expected) {
      refuse("la grille " + std::to_string(fresh._effective_cols()) + "x" + std::to_string(fresh._effective_rows()) +
             " veut " + std::to_string(expected) + " points");
    }
    for (const Json& point : *points) {
      // The order of the tests matters: the elements may be indexed only once the array is known
      // to hold two, and read as doubles only once they are known to be numbers.
      if (!point.is_array() || point.size() != 2 || !point[0].is_number() || !point[1].is_number() ||
          !std::isfinite(point[0].get<double>()) || !std::isfinite(point[1].get<double>())) {
        refuse("un point de la grille n'est pas une paire de nombres finis");
      }
    }
  }
  if (const Json* extra = peer::member(form, "extra_output_ids")) {
    // Tested before the loop, so an oversized list is refused without being walked.
    if (extra->size() > MAX_SETTINGS_RECORDS) refuse("trop de sorties supplémentaires");
    for (const Json& id : *extra) {
      if (!id.is_string()) refuse("\"extra_output_ids\" ne contient pas que des textes");
      check_text("extra_output_ids", id.get_ref<const std::string&>());
    }
  }
}

void check_record(const Json& form, const OscPatch& fresh, const OscPatch* current) {
  // Tested only when sent, so changing another field does not depend on the protocol the host
  // already holds.
  if (peer::member(form, "protocol") &&
      std::find(OscPatch::PROTOCOLS.begin(), OscPatch::PROTOCOLS.end(), fresh.protocol) == OscPatch::PROTOCOLS.end()) {
    refuse("protocole inconnu");
  }
  check_choice(form, "interface", interfaces_with({"none", "127.0.0.1"}), current ? &current->interface : nullptr,
               fresh.interface);
}

void check_record(const Json& form, const PJLinkTarget& fresh, const PJLinkTarget* current) {
  check_choice(form, "interface", interfaces_with({""}), current ? &current->interface : nullptr, fresh.interface);
}

// This record has no choice to compare with the machine's own. The overload must still exist,
// since update_record calls check_record for each record type it handles.
void check_record(const Json&, const MqttBroker&, const MqttBroker*) {}

// ---------------------------------------------------------------- the operations

// A record holding only these keys: anything else is refused.
void check_fields(const Json& record, std::initializer_list<std::string_view> fields) {
  for (const auto& item : record.items()) {
    if (std::find(fields.begin(), fields.end(), item.key()) == fields.end()) refuse("champ inconnu " + shown(item.key()));
  }
}

// A missing id is not refused here. It comes back as an empty text, and the caller then looks it
// up like any other.
std::string id_of(const Json& op) {
  const Json* id = peer::member(op, "id");
  if (!id) return {};
  if (!id->is_string()) refuse("\"id\" n'est pas un texte");
  check_text("id", id->get_ref<const std::string&>());
  return id->get<std::string>();
}

template <class R>
auto find_first(RecordList<R>& list, const std::string& id) {
  return std::find_if(list.begin(), list.end(), [&](const auto& record) { return record->id == id; });
}

// A change ready to be put in place: nothing in it can fail.
using Commit = std::function<void()>;

// The tests run in an order that matters: form_of establishes the kinds, check_ranges relies on
// them, and check_record needs the record built from the checked form. The returned Commit only
// appends that record.
template <class R, class Build>
Commit add_record(RecordList<R>& list, const Json& op, std::string_view key, Build build) {
  check_fields(op, {"type", key});
  const FormRules rules = rules_for(build(Json::object()));
  const Json form = form_of(op, key, rules);
  // An add may leave the id out, and the record then keeps the one its builder gives it. An id
  // that is sent must be non-empty and not yet in this list.
  if (const Json* id = peer::member(form, "id")) {
    if (id->get_ref<const std::string&>().empty()) refuse("un ajout sans identifiant");
    if (find_first(list, id->get<std::string>()) != list.end()) refuse("l'identifiant existe déjà");
  }
  if (list.size() >= MAX_SETTINGS_RECORDS) refuse("la liste est pleine");
  check_ranges<R>(form);
  auto fresh = std::make_shared<R>(built<R>(form, rules, build));
  // The null pointer says there is no current record, so a sent choice has to be one the machine
  // offers now. Its cast also selects the overload for R.
  check_record(form, *fresh, static_cast<const R*>(nullptr));
  return [&list, fresh = std::move(fresh)] { list.push_back(fresh); };
}

// Copies the pointers, not the records. An unchanged size means that nothing matched the id, which
// is how a removal of an unknown record is noticed.
template <class R>
RecordList<R> without(const RecordList<R>& list, const std::string& id) {
  RecordList<R> kept;
  kept.reserve(list.size());
  for (const auto& record : list) {
    if (record->id != id) kept.push_back(record);
  }
  if (kept.size() == list.size()) refuse("aucun enregistrement n'a cet identifiant");
  return kept;
}

template <class R>
Commit remove_record(RecordList<R>& list, const Json& op) {
  check_fields(op, {"type", "id"});
  // The shortened list is built in advance so that the Commit merely swaps it in. It sits behind a
  // shared_ptr because std::function needs a copyable callable; the old list is released along
  // with the Commit.
  auto kept = std::make_shared<RecordList<R>>(without(list, id_of(op)));
  return [&list, kept] { list.swap(*kept); };
}

// The record as collaborators see it: secrets and the mask picture flagged.
template <class R>
Json shared_form(const R& record) {
  if constexpr (std::is_same_v<R, VideoSurface>) {
    return surface_form(record);
  } else if constexpr (requires { R::SECRET_FIELD; }) {
    return _cible_sans_secret(record);
  } else {
    return record.to_dict();
  }
}

// The record keeps its place and identity: whoever holds it sees the new values. The
// form carries the fields the collaborator changed; every other keeps the host's
// value, so that a field the host changed meanwhile is never put back.
template <class R, class Build>
Commit update_record(RecordList<R>& list, const Json& op, std::string_view key, Build build) {
  check_fields(op, {"type", "id", key});
  const std::string id = id_of(op);
  const auto it = find_first(list, id);
  if (it == list.end()) refuse("aucun enregistrement n'a cet identifiant");
  // A copy of the pointer, which the Commit keeps as well, so the record stays alive until the new
  // values are moved into it.
  const std::shared_ptr<R> current = *it;
  const FormRules rules = rules_for(build(Json::object()));
  const Json form = form_of(op, key, rules);
  check_ranges<R>(form);
  // Sent fields are laid over the host's current ones: with port 9000 and name "A" held, a form of
  // {"port": 9001} is read as port 9001 and name "A". Reading the form alone would reset the name
  // to its default.
  Json whole = shared_form(*current);
  for (const auto& item : form.items()) whole[item.key()] = item.value();
  auto fresh = std::make_shared<R>(built<R>(form, rules, build, &whole));
  // The id of the operation wins over an "id" inside the form, so an update cannot rename a
  // record.
  fresh->id = id;
  check_record(form, *fresh, current.get());
  // Needed because `whole` starts from the shared form, which flags the secret instead of giving
  // it; the new record must recover it before it replaces the current one.
  if constexpr (requires { R::SECRET_FIELD; }) _conserver_secrets(*current, form, *fresh);
  if constexpr (std::is_same_v<R, VideoSurface>) {
    // Like a secret: the picture stays out of the state, so a form without it keeps it.
    const auto sent = peer::text(form, MASK_FIELD);
    // A mask sent as an empty text counts as not sent, and the current picture stays.
    if (!sent || sent->empty()) fresh->masque_image = current->masque_image;
  }
  // The new values are moved out of `fresh`, so this Commit may run only once.
  return [current, fresh] { *current = std::move(*fresh); };
}

// Patch destinations name outputs by id, so those of the removed output are erased from a copy of
// the patch, and both copies are swapped in by one Commit. patch_of keeps the same rule from the
// other side by refusing an unknown output.
Commit remove_audio_output(Settings& s, const Json& op) {
  check_fields(op, {"type", "id"});
  const std::string id = id_of(op);
  auto kept = std::make_shared<RecordList<AudioOutput>>(without(s.audio_outputs, id));
  auto patch = std::make_shared<decltype(s.audio_patch)>(s.audio_patch);
  for (auto& destinations : *patch) {
    std::erase_if(destinations, [&](const PatchDestination& d) { return d.output_id == id; });
  }
  return [&s, kept, patch] {
    s.audio_outputs.swap(*kept);
    s.audio_patch.swap(*patch);
  };
}

// Returns the channel as a number from 1, so callers subtract 1 to index their arrays. As with
// audio channel names, only the plain spelling passes: "3" gives 3, "03" gives nothing.
std::optional<int> channel_key(const std::string& key) {
  const auto channel = parse_integer(key);
  if (!channel || *channel < 1 || *channel > PATCH_CHANNELS || std::to_string(*channel) != key) return std::nullopt;
  return static_cast<int>(*channel);
}

// The whole patch: channels "1".."10", each a list of distinct existing output
// channels (a destination named twice would only sound twice as loud).
decltype(SettingsValues::audio_patch) patch_of(const Settings& s, const Json& patch) {
  if (!patch.is_object()) refuse("\"patch\" n'est pas un objet");
  // Starts with every channel empty, so a channel the operation leaves out loses its destinations
  // instead of keeping the host's.
  decltype(SettingsValues::audio_patch) out;
  for (const auto& item : patch.items()) {
    const auto channel = channel_key(item.key());
    if (!channel) refuse("canal " + shown(item.key()) + " hors de 1.." + std::to_string(PATCH_CHANNELS));
    if (!item.value().is_array()) refuse("le canal " + item.key() + " n'est pas une liste");
    auto& destinations = out[static_cast<std::size_t>(*channel - 1)];
    for (const Json& entry : item.value()) {
      if (!entry.is_object()) refuse("une entrée du canal " + item.key() + " n'est pas un objet");
      check_fields(entry, {"output_id", "ch"});
      const auto output_id = peer::text(entry, "output_id");
      const auto ch = peer::integer(entry, "ch");
      if (!output_id || !ch) refuse("une entrée du canal " + item.key() + " n'a pas de sortie et de canal");
      // The outputs are those held now, so an output must have been added by an earlier operation
      // before a patch may name it.
      const auto output = std::find_if(s.audio_outputs.begin(), s.audio_outputs.end(),
                                       [&](const auto& o) { return o->id == *output_id; });
      if (output == s.audio_outputs.end()) refuse("le canal " + item.key() + " désigne une sortie inconnue");
      if (*ch < 1 || *ch > (*output)->num_channels) {
        refuse("le canal " + item.key() + " désigne un canal hors de 1.." + std::to_string((*output)->num_channels));
      }
      PatchDestination destination{*output_id, static_cast<int>(*ch)};
      // Besides preventing doubled sound, this bounds the list: a channel can hold no more
      // destinations than the existing outputs have channels.
      if (std::find(destinations.begin(), destinations.end(), destination) != destinations.end()) {
        refuse("le canal " + item.key() + " désigne deux fois la même sortie");
      }
      destinations.push_back(std::move(destination));
    }
  }
  return out;
}

decltype(SettingsValues::patch_names) names_of(const Json& names) {
  if (!names.is_object()) refuse("\"patch_names\" n'est pas un objet");
  // As for the patch, the names are replaced as a whole: a channel that is not sent ends with an
  // empty name.
  decltype(SettingsValues::patch_names) out{};
  for (const auto& item : names.items()) {
    const auto channel = channel_key(item.key());
    if (!channel) refuse("canal " + shown(item.key()) + " hors de 1.." + std::to_string(PATCH_CHANNELS));
    if (!item.value().is_string()) refuse("le nom du canal " + item.key() + " n'est pas un texte");
    check_text("patch_names", item.value().get_ref<const std::string&>());
    out[static_cast<std::size_t>(*channel - 1)] = item.value().get<std::string>();
  }
  return out;
}

Commit set_audio_patch(Settings& s, const Json& op) {
  check_fields(op, {"type", "patch", "patch_names"});
  // A null pointer means the part was not sent and stays as it is. Both parts are checked before
  // either is put in place, so a bad channel name also holds back a good patch.
  std::shared_ptr<decltype(s.audio_patch)> patch;
  std::shared_ptr<decltype(s.patch_names)> names;
  if (const Json* value = peer::member(op, "patch")) patch = std::make_shared<decltype(s.audio_patch)>(patch_of(s, *value));
  if (const Json* value = peer::member(op, "patch_names")) {
    names = std::make_shared<decltype(s.patch_names)>(names_of(*value));
  }
  return [&s, patch, names] {
    if (patch) s.audio_patch.swap(*patch);
    if (names) s.patch_names.swap(*names);
  };
}

// The fields sit directly in the operation, without an id or a nested form, so form_of does not
// apply and each kind is tested here. A field that is not sent keeps the host's value.
Commit update_osc_server(Settings& s, const Json& op) {
  check_fields(op, {"type", "enabled", "port", "interface"});
  const std::optional<bool> enabled = peer::boolean(op, "enabled");
  // peer::boolean gives nothing for a missing key and for a wrong kind alike; asking for the
  // member tells the two apart.
  if (peer::member(op, "enabled") && !enabled) refuse("\"enabled\" n'est pas un booléen");
  std::optional<int> port;
  if (peer::member(op, "port")) {
    // The kind comes first, since check_port and whole() both rely on the value being an integer.
    if (!peer::integer(op, "port")) refuse("\"port\" n'est pas un entier");
    check_port(op);
    port = static_cast<int>(whole(op, "port"));
  }
  std::optional<std::string> interface;
  if (peer::member(op, "interface")) {
    interface = peer::text(op, "interface");
    if (!interface) refuse("\"interface\" n'est pas un texte");
    check_choice(op, "interface", interfaces_with({"0.0.0.0", "127.0.0.1"}), &s.osc_server_interface, *interface);
  }
  return [&s, enabled, port, interface] {
    if (enabled) s.osc_server_enabled = *enabled;
    if (port) s.osc_server_port = *port;
    if (interface) s.osc_server_interface = *interface;
  };
}

template <class R>
auto plain_builder() {
  return [](const Json& form) { return R::from_dict(form); };
}

// Device slots are built as slot 1 is, for the keys the form lacks.
template <class R>
auto slot_builder() {
  return [](const Json& form) { return R::from_dict(form, 1); };
}

// The text passed after `op` is the key that holds the record's form. Video and audio outputs
// share "output", so the type alone decides which list is changed. A new update type also needs
// its row in the table of routing_op_changes, or it will be sent in full.
Commit prepared(Settings& s, const std::string& type, const Json& op) {
  if (type == "add_output") return add_record(s.video_outputs, op, "output", plain_builder<VideoOutput>());
  if (type == "remove_output") return remove_record(s.video_outputs, op);
  if (type == "update_output") return update_record(s.video_outputs, op, "output", plain_builder<VideoOutput>());
  if (type == "add_surface") return add_record(s.video_surfaces, op, "surface", plain_builder<VideoSurface>());
  if (type == "remove_surface") return remove_record(s.video_surfaces, op);
  if (type == "update_surface") return update_record(s.video_surfaces, op, "surface", plain_builder<VideoSurface>());
  if (type == "add_audio_output") return add_record(s.audio_outputs, op, "output", plain_builder<AudioOutput>());
  if (type == "remove_audio_output") return remove_audio_output(s, op);
  if (type == "update_audio_output") {
    return update_record(s.audio_outputs, op, "output", plain_builder<AudioOutput>());
  }
  if (type == "set_audio_patch") return set_audio_patch(s, op);
  if (type == "update_osc_patch") return update_record(s.osc_patches, op, "patch", slot_builder<OscPatch>());
  if (type == "update_osc_server") return update_osc_server(s, op);
  if (type == "update_pjlink_target") {
    return update_record(s.pjlink_targets, op, "target", slot_builder<PJLinkTarget>());
  }
  if (type == "update_mqtt_broker") return update_record(s.mqtt_brokers, op, "broker", slot_builder<MqttBroker>());
  // Reached when is_routing_op knows a type that has no branch above. As refuse() never returns,
  // no value is needed here.
  refuse("type d'opération inconnu");
}

// The reason is logged before it is moved into the result; with any log choice other than Here, it
// is only returned.
RoutingResult refused(std::string_view type, std::string reason, RoutingRefusalLog log) {
  // Only a known type is named: a peer's type can be any text.
  if (log == RoutingRefusalLog::Here) {
    spdlog::warn("[cowork] Opération de routing refusée ({}) : {}", is_routing_op(type) ? type : "?", reason);
  }
  return {false, std::move(reason), std::nullopt};
}

}  // namespace

namespace {

// At most `most` characters of `text`, cut between characters.
std::string first_characters(std::string_view text, std::size_t most) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    // The cut falls on the first byte of the character after the last one kept. For "éa" and a
    // bound of 1, C3 is counted, A9 is skipped, and "a" at index 2 stops the loop, so both bytes
    // of "é" remain.
    if (seen++ == most) return std::string(text.substr(0, i));
  }
  return std::string(text);
}

// Only a known type is carried back: a peer's type can be any text.
std::string known_type(const Json& record, std::string_view key) {
  // The object test comes first because routing_refusal may be handed an operation that was
  // refused for not being an object.
  std::string type = record.is_object() ? peer::text(record, key).value_or(std::string()) : std::string();
  return is_routing_op(type) ? type : std::string();
}

}  // namespace

// "op" is empty when the type is unknown or unreadable, so even a malformed operation gets a
// well-formed answer.
Json routing_refusal(const Json& op, std::string_view reason) {
  return Json{{"type", ROUTING_REFUSED},
              {"op", known_type(op, "type")},
              {"reason", first_characters(reason, MAX_REFUSAL_REASON)}};
}

// Only the reason is required; an unknown "op" is read as empty. The length is cut again here
// because the message comes from a peer, which may not have kept to the bound.
std::optional<RoutingRefusal> read_routing_refusal(const Json& message) {
  if (!message.is_object()) return std::nullopt;
  const std::optional<std::string> reason = peer::text(message, "reason");
  if (!reason) return std::nullopt;
  return RoutingRefusal{known_type(message, "op"), first_characters(*reason, MAX_REFUSAL_REASON)};
}

// The counterpart of update_record, which keeps the host's value for each field the form lacks. An
// operation that is no update, or whose record is not found in the state, is returned unchanged,
// so the host still judges it.
Json routing_op_changes(const Json& op, const Json& host_state) {
  struct Update {
    // `list` is the key of the record list in the host's state and `key` that of the form in the
    // operation, which must match the one prepared() uses for the same type.
    std::string_view type, list, key;
  };
  static constexpr std::array<Update, 6> UPDATES{{{"update_output", "video_outputs", "output"},
                                                  {"update_surface", "video_surfaces", "surface"},
                                                  {"update_audio_output", "audio_outputs", "output"},
                                                  {"update_osc_patch", "osc_patches", "patch"},
                                                  {"update_pjlink_target", "pjlink_targets", "target"},
                                                  {"update_mqtt_broker", "mqtt_brokers", "broker"}}};
  if (!op.is_object() || !host_state.is_object()) return op;
  const std::optional<std::string> type = peer::text(op, "type");
  const std::optional<std::string> id = peer::text(op, "id");
  if (!type || !id) return op;
  const auto update = std::find_if(UPDATES.begin(), UPDATES.end(), [&](const Update& u) { return u.type == *type; });
  if (update == UPDATES.end()) return op;
  const Json* form = peer::member(op, update->key);
  const Json* list = peer::member(host_state, update->list);
  if (!form || !form->is_object() || !list || !list->is_array()) return op;
  const auto held = std::find_if(list->begin(), list->end(), [&](const Json& record) {
    // `id` holds a value here, so a record whose own id is missing or not a text never matches.
    return record.is_object() && peer::text(record, "id") == id;
  });
  if (held == list->end()) return op;
  Json changes = Json::object();
  for (const auto& item : form->items()) {
    const Json* before = peer::member(*held, item.key());
    // With port 9000 and name "x" held, a form of port 9000 and name "y" is reduced to the name
    // alone. A field the state lacks counts as changed, and when nothing differs an empty form is
    // sent, which update_record accepts.
    if (!before || *before != item.value()) changes[item.key()] = item.value();
  }
  Json reduced = op;
  reduced[std::string(update->key)] = std::move(changes);
  return reduced;
}

RoutingResult apply_routing_op(Settings& settings, const Json& op, RoutingSave save, RoutingRefusalLog log) {
  // Declared outside the try so that the handlers can name the operation; it is still empty when
  // the failure comes before the type was read.
  std::string type;
  try {
    if (!op.is_object()) refuse("l'opération n'est pas un objet");
    const Json* type_value = peer::member(op, "type");
    if (!type_value || !type_value->is_string()) refuse("l'opération n'a pas de type");
    type = type_value->get<std::string>();
    if (!is_routing_op(type)) refuse("type d'opération inconnu");
    // All checks happen in this call. Merging it with the next would lose nothing only as long as
    // each preparing function leaves the settings alone.
    const Commit commit = prepared(settings, type, op);
    commit();
  } catch (const Refused& refusal) {
    return refused(type, refusal.reason, log);
  } catch (const std::exception&) {
    // The exception's own text is not passed on, so the peer receives only this general reason.
    debug_log("apply_routing_op a échoué");
    return refused(type, "apply_routing_op a échoué", log);
  }
  if (save == RoutingSave::Later) {
    // The engines read what was published; the caller writes the file.
    settings.publish();
    return {true, {}, std::nullopt};
  }
  // A failed save does not refuse the operation: the change stays in memory, the result still says
  // accepted, and the error travels in its last field.
  RoutingResult result{true, {}, settings.save()};
  // The engines read what was published: unsaved, the change must still reach them.
  if (result.save_error) settings.publish();
  return result;
}

}  // namespace tvx
