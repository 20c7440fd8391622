/*
 * Turns the routing record a host publishes into the mirror the window shows, and tells which
 * parts of it changed. In take_routing_state(), a Reader gives a usable value for each key, and
 * take_changes() or take_value() writes it to the mirror where it differs. The resulting flags are
 * then folded into the parts the tabs reload by. A missing or damaged value does not stop the
 * others from being read; only a state that is no object is refused. JSON is compared through
 * same_value(), so neither the key order of an object nor 1 against 1.0 counts as a change.
 */
#include "ui/remote_routing/routing_mirror.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <deque>
#include <vector>

#include "cowork/peer_json.h"

namespace tvx::ui {

namespace {

// The lists whose entries the window edits by their "id".
constexpr std::array<std::string_view, 5> ID_LISTS{"video_outputs", "video_surfaces", "audio_outputs",
                                                   "osc_patches", "pjlink_targets"};

// Reads the parts of one state in place: a sound part is the state's own value, a
// damaged one a repaired copy kept here, so a state is copied only where it changed.
class Reader {
 public:
  // Keeps a reference, so the state must outlive the Reader. What list(), texts() and record()
  // return may lie in the state or in the Reader's repaired copies, so it must be used while both
  // exist.
  explicit Reader(const Json& state) : state_(state) {}

  const Json& list(std::string_view key) {
    const Json* given = peer::member(state_, key);
    // A missing key reads as empty without being noted; only a value that is present and unusable
    // is reported.
    if (!given) return EMPTY_LIST;
    if (!given->is_array()) return repaired(key, Json::array());
    const bool by_id = std::find(ID_LISTS.begin(), ID_LISTS.end(), key) != ID_LISTS.end();
    // An entry with no usable id could not be found again by record_with_id(). From [{"id":"a"},
    // 5, {"id":""}], "audio_outputs" keeps the first entry alone, while "screens", which is not in
    // ID_LISTS, also keeps the third.
    const auto sound = [by_id](const Json& entry) { return entry.is_object() && (!by_id || !id_of(entry).empty()); };
    if (std::all_of(given->begin(), given->end(), sound)) return *given;
    Json kept = Json::array();
    for (const Json& entry : *given) {
      if (sound(entry)) kept.push_back(entry);
    }
    return repaired(key, std::move(kept));
  }

  const Json& texts(std::string_view key) {
    const Json* given = peer::member(state_, key);
    if (!given) return EMPTY_LIST;
    if (!given->is_array()) return repaired(key, Json::array());
    // Same scheme as list(), for plain strings: ["x", 3] is repaired to ["x"].
    if (std::all_of(given->begin(), given->end(), [](const Json& entry) { return entry.is_string(); })) return *given;
    Json kept = Json::array();
    for (const Json& entry : *given) {
      if (entry.is_string()) kept.push_back(entry);
    }
    return repaired(key, std::move(kept));
  }

  const Json& record(std::string_view key) {
    const Json* given = peer::member(state_, key);
    if (!given) return EMPTY_RECORD;
    // Only the outer type is checked. The values inside pass as the host sent them, so whoever
    // reads the record must check them.
    return given->is_object() ? *given : repaired(key, Json::object());
  }

  bool boolean(std::string_view key, bool fallback) {
    if (!peer::member(state_, key)) return fallback;
    if (const auto value = peer::boolean(state_, key)) return *value;
    note(key);
    return fallback;
  }

  int port(std::string_view key, int fallback) {
    if (!peer::member(state_, key)) return fallback;
    const auto value = peer::integer(state_, key);
    // The range is tested before the cast, so a huge number cannot wrap into a plausible port.
    // 65535 is kept, while 0 and 65536 give the fallback and are noted.
    if (value && *value >= 1 && *value <= 65535) return static_cast<int>(*value);
    note(key);
    return fallback;
  }

  std::string text(std::string_view key, std::string_view fallback) {
    if (!peer::member(state_, key)) return std::string(fallback);
    if (auto value = peer::text(state_, key)) return std::move(*value);
    note(key);
    return std::string(fallback);
  }

  void report() const {
    // One warning covers the whole state, its keys in the order they were read, so this runs after
    // the last read.
    if (repaired_keys_.empty()) return;
    std::string keys;
    for (std::string_view key : repaired_keys_) keys += (keys.empty() ? "" : ", ") + std::string(key);
    spdlog::warn("[cowork] routage de l'hôte : valeurs illisibles remplacées ({})", keys);
  }

 private:
  inline static const Json EMPTY_LIST = Json::array();
  inline static const Json EMPTY_RECORD = Json::object();

  const Json& repaired(std::string_view key, Json value) {
    note(key);
    return repaired_values_.emplace_back(std::move(value));
  }
  void note(std::string_view key) { repaired_keys_.push_back(key); }

  const Json& state_;
  std::deque<Json> repaired_values_;  // stable references
  // Views, not copies: the keys passed in are string literals, which outlive the Reader.
  std::vector<std::string_view> repaired_keys_;
};

// Makes `target` equal to `source`, copying only the list entries that differ; whether
// anything did.
bool take_changes(Json& target, const Json& source) {
  // Anything but two arrays, such as the "audio_patch" record, is replaced whole on any
  // difference.
  if (!target.is_array() || !source.is_array()) {
    if (same_value(target, source)) return false;
    target = source;
    return true;
  }
  // Compared before the trim below, after which the sizes could match and a removal at the end
  // would go unnoticed.
  bool changed = target.size() != source.size();
  while (target.size() > source.size()) target.erase(target.size() - 1);
  // Matches by position, not by id: going from [A, B, C] to [B, C] trims the target to [A, B],
  // then overwrites both entries.
  for (std::size_t i = 0; i < source.size(); ++i) {
    if (i == target.size()) {
      // `changed` is already true here, as an append happens only when the sizes differed.
      target.push_back(source[i]);
    } else if (!same_value(target[i], source[i])) {
      target[i] = source[i];
      changed = true;
    }
  }
  return changed;
}

template <class T>
bool take_value(T& target, T source) {
  if (target == source) return false;
  target = std::move(source);
  return true;
}

bool same_record(const Json& a, const Json& b) {
  // Keys are unique within an object, so with equal sizes it is enough to find each key of `a` in
  // `b`. It also keeps same_place from being read at the end of `b`.
  if (a.size() != b.size()) return false;
  // Records of one host come in one key order: the key at the same place is tried first.
  auto same_place = b.begin();
  for (auto it = a.begin(); it != a.end(); ++it, ++same_place) {
    const auto other = same_place.key() == it.key() ? same_place : b.find(it.key());
    if (other == b.end() || !same_value(it.value(), *other)) return false;
  }
  return true;
}

}  // namespace

RoutingChanges& RoutingChanges::operator|=(const RoutingChanges& other) {
  outputs |= other.outputs;
  surfaces |= other.surfaces;
  audio_outputs |= other.audio_outputs;
  audio_patch |= other.audio_patch;
  osc_patches |= other.osc_patches;
  osc_server |= other.osc_server;
  pjlink |= other.pjlink;
  return *this;
}

std::optional<RoutingChanges> take_routing_state(RoutingMirror& mirror, const Json& state) {
  if (!state.is_object()) {
    spdlog::warn("[cowork] routage de l'hôte ignoré : ce n'est pas un objet");
    return std::nullopt;
  }
  Reader read(state);
  // Counts each state taken, even one that changes nothing, so that a patch sent can be told to be
  // older than the latest state.
  ++mirror._states_taken;
  // Each result gets its own variable: joined directly with ||, a change in the screens would skip
  // the copy of the outputs.
  const bool screens = take_changes(mirror._screens, read.list("screens"));
  const bool outputs = take_changes(mirror._outputs, read.list("video_outputs"));
  const bool surfaces = take_changes(mirror._surfaces, read.list("video_surfaces"));
  const bool devices = take_changes(mirror._audio_devices, read.list("audio_devices"));
  const bool audio_outputs = take_changes(mirror._audio_outputs, read.list("audio_outputs"));
  const bool patch = take_changes(mirror._audio_patch, read.record("audio_patch"));
  const bool names = take_changes(mirror._patch_names, read.record("patch_names"));
  const bool interfaces = take_changes(mirror._osc_interfaces, read.texts("osc_interfaces"));
  const bool osc_patches = take_changes(mirror._osc_patches, read.list("osc_patches"));
  bool server = take_value(mirror._osc_server_enabled, read.boolean("osc_server_enabled", false));
  // take_value() stands before `|| server` so that it always runs; the other way round, a changed
  // enabled flag would leave the old port in the mirror.
  server = take_value(mirror._osc_server_port, read.port("osc_server_port", DEFAULT_OSC_SERVER_PORT)) || server;
  server = take_value(mirror._osc_server_interface,
                      read.text("osc_server_interface", DEFAULT_OSC_SERVER_INTERFACE)) || server;
  const bool pjlink = take_changes(mirror._pjlink_targets, read.list("pjlink_targets"));
  read.report();

  RoutingChanges changed;
  changed.outputs = outputs || screens;
  // Surfaces reload whenever outputs do, so a change in the screens alone flags both parts.
  changed.surfaces = changed.outputs || surfaces;
  changed.audio_outputs = audio_outputs || devices;
  changed.audio_patch = patch || names;
  // The interface list feeds three parts: a new one flags the OSC patches, the OSC server and
  // PJLink together.
  changed.osc_patches = osc_patches || interfaces;
  changed.osc_server = server || interfaces;
  changed.pjlink = pjlink || interfaces;
  return changed;
}

std::optional<RoutingMirror> read_routing_state(const Json& state) {
  // Starts from a fresh mirror, so nothing of an earlier state shows through; the changes reported
  // are dropped.
  RoutingMirror mirror;
  if (!take_routing_state(mirror, state)) return std::nullopt;
  return mirror;
}

bool same_value(const Json& a, const Json& b) {
  if (a.is_number() && b.is_number()) return a == b;  // the library compares 1 and 1.0 by value
  // Comes after the number test, as the library gives integers and floats different types. From
  // here on, 1 and "1" differ.
  if (a.type() != b.type()) return false;
  if (a.is_object()) return same_record(a, b);
  if (a.is_array()) {
    // The sizes are tested first because std::equal with three iterators would read past the end
    // of a shorter `b`. Order counts in arrays.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const Json& x, const Json& y) {
             return same_value(x, y);
           });
  }
  return a == b;
}

// Groups the parts as take_routing_state() does, but from two whole mirrors; a change to the
// grouping must be made in both. The count of states plays no part.
RoutingChanges routing_changes(const RoutingMirror& before, const RoutingMirror& after) {
  RoutingChanges changed;
  const bool interfaces = !same_value(before._osc_interfaces, after._osc_interfaces);
  changed.outputs = !same_value(before._outputs, after._outputs) || !same_value(before._screens, after._screens);
  changed.surfaces = changed.outputs || !same_value(before._surfaces, after._surfaces);
  changed.audio_outputs = !same_value(before._audio_outputs, after._audio_outputs) ||
                          !same_value(before._audio_devices, after._audio_devices);
  changed.audio_patch = !same_value(before._audio_patch, after._audio_patch) ||
                        !same_value(before._patch_names, after._patch_names);
  changed.osc_patches = interfaces || !same_value(before._osc_patches, after._osc_patches);
  changed.osc_server = interfaces || before._osc_server_enabled != after._osc_server_enabled ||
                       before._osc_server_port != after._osc_server_port ||
                       before._osc_server_interface != after._osc_server_interface;
  changed.pjlink = interfaces || !same_value(before._pjlink_targets, after._pjlink_targets);
  return changed;
}

const Json* record_with_id(const Json& list, std::string_view id) {
  // An empty id matches nothing: id_of() gives an empty text for a record without one, which would
  // otherwise be found.
  if (!list.is_array() || id.empty()) return nullptr;
  for (const Json& record : list) {
    // The first of several records with the same id wins. The pointer leads into `list` and is
    // good only until that list changes.
    if (id_of(record) == id) return &record;
  }
  return nullptr;
}

std::string id_of(const Json& record) { return peer::text(record, "id").value_or(std::string()); }

}  // namespace tvx::ui
