#include "ui/remote_routing/routing_mirror.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <vector>

#include "cowork/peer_json.h"

namespace tvx::ui {

namespace {

// The lists whose entries the window edits by their "id".
constexpr std::array<std::string_view, 5> ID_LISTS{"video_outputs", "video_surfaces", "audio_outputs",
                                                   "osc_patches", "pjlink_targets"};

class Reader {
 public:
  explicit Reader(const Json& state) : state_(state) {}

  Json list(std::string_view key) {
    const Json* given = peer::member(state_, key);
    if (!given) return Json::array();
    if (!given->is_array()) return repaired(key, Json::array());
    const bool by_id = std::find(ID_LISTS.begin(), ID_LISTS.end(), key) != ID_LISTS.end();
    Json kept = Json::array();
    for (const Json& entry : *given) {
      if (entry.is_object() && (!by_id || !id_of(entry).empty())) kept.push_back(entry);
    }
    if (kept.size() != given->size()) note(key);
    return kept;
  }

  Json texts(std::string_view key) {
    const Json* given = peer::member(state_, key);
    if (!given) return Json::array();
    if (!given->is_array()) return repaired(key, Json::array());
    Json kept = Json::array();
    for (const Json& entry : *given) {
      if (entry.is_string()) kept.push_back(entry);
    }
    if (kept.size() != given->size()) note(key);
    return kept;
  }

  Json record(std::string_view key) {
    const Json* given = peer::member(state_, key);
    if (!given) return Json::object();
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
    if (repaired_.empty()) return;
    std::string keys;
    for (std::string_view key : repaired_) keys += (keys.empty() ? "" : ", ") + std::string(key);
    spdlog::warn("[cowork] routage de l'hôte : valeurs illisibles remplacées ({})", keys);
  }

 private:
  Json repaired(std::string_view key, Json fallback) {
    note(key);
    return fallback;
  }
  void note(std::string_view key) { repaired_.push_back(key); }

  const Json& state_;
  std::vector<std::string_view> repaired_;
};

bool same_record(const Json& a, const Json& b) {
  if (a.size() != b.size()) return false;
  for (auto it = a.begin(); it != a.end(); ++it) {
    const auto other = b.find(it.key());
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

std::optional<RoutingMirror> read_routing_state(const Json& state) {
  if (!state.is_object()) {
    spdlog::warn("[cowork] routage de l'hôte ignoré : ce n'est pas un objet");
    return std::nullopt;
  }
  Reader read(state);
  RoutingMirror mirror;
  mirror._screens = read.list("screens");
  mirror._outputs = read.list("video_outputs");
  mirror._surfaces = read.list("video_surfaces");
  mirror._audio_devices = read.list("audio_devices");
  mirror._audio_outputs = read.list("audio_outputs");
  mirror._audio_patch = read.record("audio_patch");
  mirror._patch_names = read.record("patch_names");
  mirror._osc_interfaces = read.texts("osc_interfaces");
  mirror._osc_patches = read.list("osc_patches");
  mirror._osc_server_enabled = read.boolean("osc_server_enabled", false);
  mirror._osc_server_port = read.port("osc_server_port", DEFAULT_OSC_SERVER_PORT);
  mirror._osc_server_interface = read.text("osc_server_interface", DEFAULT_OSC_SERVER_INTERFACE);
  mirror._pjlink_targets = read.list("pjlink_targets");
  read.report();
  return mirror;
}

bool same_value(const Json& a, const Json& b) {
  if (a.is_number() && b.is_number()) return a == b;  // the library compares 1 and 1.0 by value
  if (a.type() != b.type()) return false;
  if (a.is_object()) return same_record(a, b);
  if (a.is_array()) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const Json& x, const Json& y) {
             return same_value(x, y);
           });
  }
  return a == b;
}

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
  if (!list.is_array() || id.empty()) return nullptr;
  for (const Json& record : list) {
    if (id_of(record) == id) return &record;
  }
  return nullptr;
}

std::string id_of(const Json& record) { return peer::text(record, "id").value_or(std::string()); }

}  // namespace tvx::ui
