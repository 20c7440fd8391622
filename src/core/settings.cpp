#include "core/settings.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <new>
#include <sstream>
#include <typeinfo>

#include <cxxabi.h>
#include <pwd.h>
#include <unistd.h>

#include <spdlog/spdlog.h>

#include "core/atomic_writer.h"
#include "core/gui_thread.h"
#include "core/models/json_reader.h"
#include "core/secret_store.h"
#include "core/user_file.h"

namespace tvx {
namespace fs = std::filesystem;

// ---------------------------------------------------------------- paths

namespace {

std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

fs::path home_dir() {
  if (std::string home = env("HOME"); !home.empty()) return home;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return fs::current_path();
}

// The user's data folder: $XDG_DATA_HOME when it is an absolute path, else ~/.local/share.
fs::path user_data_dir() {
  fs::path xdg = env("XDG_DATA_HOME");
  if (!xdg.empty() && xdg.is_absolute()) return xdg;
  return home_dir() / ".local" / "share";
}

fs::path program_dir() {
  std::error_code error;
  fs::path exe = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::current_path() : exe.parent_path();
}

// Copies a settings file kept beside the program by older versions, once.
void migrate_legacy_settings(const SettingsPaths& paths) {
  std::error_code error;
  if (fs::is_regular_file(paths.settings_path, error) || !fs::is_regular_file(paths.legacy_settings_path, error)) {
    return;
  }
  fs::create_directories(paths.app_data, error);
  if (error) return;
  fs::copy_file(paths.legacy_settings_path, paths.settings_path, fs::copy_options::skip_existing, error);
  if (error) return;
  // The copy keeps the legacy file's time and permissions.
  if (auto time = fs::last_write_time(paths.legacy_settings_path, error); !error) {
    fs::last_write_time(paths.settings_path, time, error);
  }
  if (auto status = fs::status(paths.legacy_settings_path, error); !error) {
    fs::permissions(paths.settings_path, status.permissions(), error);
  }
}

std::string now_stamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d_%H%M%S", &local);
  return text;
}

}  // namespace

SettingsPaths SettingsPaths::for_data_dir(const fs::path& app_data) {
  return {app_data, app_data / Settings::FILE_NAME, program_dir() / Settings::FILE_NAME};
}

const SettingsPaths& default_settings_paths() {
  static const SettingsPaths paths = [] {
    std::string override_dir = env("TVX_DATA_DIR");
    return SettingsPaths::for_data_dir(override_dir.empty() ? user_data_dir() / "Torvaline" : fs::path(override_dir));
  }();
  return paths;
}

fs::path get_log_dir() { return user_data_dir() / "Torvaline" / "logs"; }

// ---------------------------------------------------------------- cleaning helpers

std::array<std::string, 4> _quatre_ports(const Json& valeur) {
  std::array<std::string, 4> ports;
  Json list = valeur.is_string() ? Json::array({valeur}) : valeur;
  if (!list.is_array()) return ports;
  for (std::size_t i = 0; i < ports.size() && i < list.size(); ++i) {
    if (list[i].is_string()) ports[i] = list[i].get<std::string>();
  }
  return ports;
}

OrderedMap<double> _gains_console(const Json& valeur) {
  OrderedMap<double> gains;
  if (!valeur.is_object()) return gains;
  for (const auto& item : valeur.items()) {
    const std::string& key = item.key();
    const bool accepted = key == "master" || [&] {
      auto channel = parse_integer(key);
      return channel && *channel >= 1 && *channel <= PATCH_CHANNELS && std::to_string(*channel) == key;
    }();
    if (!accepted || !item.value().is_number()) continue;
    double value = item.value().get<double>();
    value = value < 1.0 ? value : 1.0;  // NaN is not below 1.0: full level
    value = value > 0.0 ? value : 0.0;
    gains.set(key, value);
  }
  return gains;
}

OrderedMap<int> _assignations_console(const Json& valeur) {
  OrderedMap<int> assignments;
  if (!valeur.is_object()) return assignments;
  for (const auto& item : valeur.items()) {
    const std::string& key = item.key();
    if (key.empty() || key.size() > 9 || key.find_first_not_of("0123456789") != std::string::npos) continue;
    const auto fader = *parse_integer(key);
    const Json& value = item.value();
    if (fader > PATCH_CHANNELS || !value.is_number_integer()) continue;
    const auto number = value.get<std::int64_t>();
    if (number < 0 || number > 127) continue;
    assignments.set(key, static_cast<int>(number));
  }
  return assignments;
}

// ---------------------------------------------------------------- fields of the file

namespace {

// Secrets met while reading or writing one file.
struct SecretContext {
  std::function<SecretStore&()> store;
  std::map<std::string, std::string>* unreadable = nullptr;
  bool leave_out = false;  // the portable export carries no secret

  // Reading: the plain value of a stored secret ("" when it cannot be turned back).
  std::string reveal(const std::string& place, const std::string& stored) {
    if (stored.empty() || !is_protected(stored)) return stored;
    if (auto plain = store().unprotect(stored)) return *plain;
    spdlog::warn("[Settings] Secret illisible sur cette machine ({}) : laissé vide", place);
    if (unreadable) (*unreadable)[place] = stored;
    return {};
  }

  // Writing: the protected text of a secret; an unreadable one goes back as it came.
  std::string hide(const std::string& place, const std::string& plain) {
    if (plain.empty() && unreadable) {
      if (auto it = unreadable->find(place); it != unreadable->end()) return it->second;
    }
    return store().protect(plain);
  }
};

template <class R>
constexpr std::string_view secret_field_of() {
  if constexpr (requires { R::SECRET_FIELD; }) {
    return R::SECRET_FIELD;
  } else {
    return {};
  }
}

// The record's secret field, null for records that hold none.
template <class R>
std::string* secret_of(R& record) {
  if constexpr (secret_field_of<R>().empty()) {
    return nullptr;
  } else if constexpr (requires { record.password; }) {
    return &record.password;
  } else {
    return &record.passcode;
  }
}

// Keyed by the id the record holds in memory, which reading and writing share
// (a stored record without an id gets a new one when it is read).
std::string secret_place(std::string_view list, const std::string& id) { return std::string(list) + "/" + id; }

// ---- conversions of plain values

void read_value(const Json& v, std::string& out) { out = text_value(v); }
void read_value(const Json& v, bool& out) { out = truth(v); }
void read_value(const Json& v, int& out) { out = int_value(v); }
void read_value(const Json& v, double& out) { out = finite_decimal(v); }
void read_value(const Json& v, std::array<int, 2>& out) {
  if (!v.is_array() || v.size() != 2) throw ValueError(describe(v) + " n'est pas une paire de nombres");
  out = {int_value(v[0]), int_value(v[1])};
}
void read_value(const Json& v, std::vector<std::string>& out) {
  if (!v.is_array()) throw ValueError(describe(v) + " n'est pas une liste");
  out.clear();
  for (const Json& item : v) out.push_back(text_value(item));
}
void read_value(const Json& v, OrderedMap<std::string>& out) {
  if (!v.is_object()) throw ValueError(describe(v) + " n'est pas un objet");
  out = {};
  for (const auto& item : v.items()) out.set(item.key(), text_value(item.value()));
}

template <class T>
Json write_value(const T& value) {
  return Json(value);
}
Json write_value(const OrderedMap<std::string>& map) { return map_to_json(map); }

const SettingsValues& table_defaults() {
  static const SettingsValues defaults;
  return defaults;
}

using Writer = Json (*)(const SettingsValues&, SecretContext&);
using Reader = void (*)(SettingsValues&, const Json* value, SecretContext&);

struct Field {
  std::string_view key;
  Writer write;
  Reader read;  // value null: the key is missing
};

template <auto Member>
Json write_plain(const SettingsValues& s, SecretContext&) {
  return write_value(s.*Member);
}

template <auto Member>
void read_plain(SettingsValues& s, const Json* value, SecretContext&) {
  if (!value) {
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
  Json out = Json::array();
  for (std::size_t i = 0; i < list.size(); ++i) {
    Json record = list[i]->to_dict();
    constexpr std::string_view secret = secret_field_of<R>();
    if constexpr (!secret.empty()) {
      auto& items = record.template get_ref<Json::object_t&>();
      if (ctx.leave_out) {
        items.erase(std::string(secret));
      } else {
        Json& value = record[std::string(secret)];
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
  if (std::string* secret = secret_of(record)) *secret = ctx.reveal(secret_place(key, record.id), *secret);
  return std::make_shared<R>(std::move(record));
}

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
  RecordList<R> list;
  if (!value) return list;
  const Json& stored = list_value(*value, key);
  std::size_t count = stored.size();
  if (count > MAX_SETTINGS_RECORDS) {
    spdlog::warn("[Settings] Clé \"{}\" : {} éléments, seuls les {} premiers sont lus", key, count,
                 MAX_SETTINGS_RECORDS);
    count = MAX_SETTINGS_RECORDS;
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (LenientReading::active()) {
      // A record that cannot be read at all (not an object) is left out; the others stay.
      try {
        list.push_back(revealed(R::from_dict(stored[i]), key, ctx));
      } catch (const std::bad_alloc&) {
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
  RecordList<R> slots;
  const Json empty = Json::array();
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

#define TVX_NAMED_LIST(KEY, TYPE)                                                                  \
  Field {                                                                                          \
    #KEY, [](const SettingsValues& s, SecretContext& ctx) { return write_record_list(s.KEY, #KEY, ctx); }, \
        [](SettingsValues& s, const Json* v, SecretContext& ctx) { s.KEY = read_named<TYPE>(v, #KEY, ctx); } \
  }

#define TVX_SLOT_LIST(KEY, TYPE, COUNT)                                                            \
  Field {                                                                                          \
    #KEY, [](const SettingsValues& s, SecretContext& ctx) { return write_record_list(s.KEY, #KEY, ctx); }, \
        [](SettingsValues& s, const Json* v, SecretContext& ctx) { s.KEY = read_slots<TYPE>(v, #KEY, COUNT, ctx); } \
  }

// ---- special fields

Json write_marker(const SettingsValues&, SecretContext&) { return true; }

// A file from before the marker switches the GPU renderer on, once per machine.
void read_marker(SettingsValues& s, const Json* value, SecretContext&) {
  if (!value || !truth(*value)) s.gpu_rendering = true;
}

// Below 64 MiB a show would hold little more than its heads; above 64 GiB, no machine.
void read_audio_cache_mb(SettingsValues& s, const Json* value, SecretContext&) {
  s.audio_cache_mb = 500;
  if (!value || !value->is_number()) return;
  const double mb = value->get<double>();
  if (std::isfinite(mb)) s.audio_cache_mb = static_cast<int>(std::clamp(std::trunc(mb), 64.0, 65536.0));
}

void read_autosave_delay(SettingsValues& s, const Json* value, SecretContext&) {
  s.autosave_delay_s = 15.0;
  if (!value) return;
  try {
    s.autosave_delay_s = finite_decimal(*value);
  } catch (const ValueError&) {
    // an unreadable delay keeps the standard one
  }
}

constexpr auto PATCH_DESTINATION_FIELDS = [](auto& field) {
  field("output_id", &PatchDestination::output_id, "");
  field("ch", &PatchDestination::ch, 1);
};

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
  for (auto& destinations : s.audio_patch) destinations.clear();
  if (!value) return;
  if (!value->is_object()) throw ValueError(describe(*value) + " n'est pas un objet");
  for (int ch = 1; ch <= PATCH_CHANNELS; ++ch) {
    auto it = value->find(std::to_string(ch));
    if (it == value->end()) continue;
    if (!it->is_array()) throw ValueError("\"" + std::to_string(ch) + "\" : " + describe(*it) + " n'est pas une liste");
    for (const Json& element : *it) {
      PatchDestination destination;
      if (element.is_object()) {
        read_fields(RecordReader(element), destination, PATCH_DESTINATION_FIELDS);
      } else {
        destination.output_id = text_value(element);  // older files: a bare output id
      }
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
  s.patch_names = {};
  if (!value) return;
  if (!value->is_object()) throw ValueError(describe(*value) + " n'est pas un objet");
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
    for (auto& slot : s.midi_tcp_patches) slot->name.clear();
  }
}

Json write_ports(const std::array<std::string, 4>& ports) { return Json(ports); }
Json write_output_ports(const SettingsValues& s, SecretContext&) { return write_ports(s.midi_output_ports); }
Json write_input_ports(const SettingsValues& s, SecretContext&) { return write_ports(s.midi_input_ports); }
void read_output_ports(SettingsValues& s, const Json* value, SecretContext&) {
  // An older file's single port becomes the first of four.
  s.midi_output_ports = _quatre_ports(value ? *value : Json::array({s.midi_default_port}));
}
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
void read_token(SettingsValues& s, const Json* value, SecretContext& ctx) {
  s.mcp_server_token = value ? ctx.reveal("mcp_server_token", text_value(*value)) : std::string();
}

Json write_recent(const SettingsValues& s, SecretContext&) {
  constexpr std::size_t kept = 10;
  Json list = Json::array();
  for (std::size_t i = 0; i < s.recent_projects.size() && i < kept; ++i) list.push_back(s.recent_projects[i]);
  return list;
}

// Paths holding a NUL byte would open another file than they name: left out.
void read_recent(SettingsValues& s, const Json* value, SecretContext& ctx) {
  read_plain<&SettingsValues::recent_projects>(s, value, ctx);
  std::erase_if(s.recent_projects, [](const std::string& path) {
    if (!has_nul(path)) return false;
    spdlog::warn("[Settings] Projet récent ignoré : son chemin contient un caractère nul");
    return true;
  });
}

Json write_shortcuts(const SettingsValues& s, SecretContext&) { return map_to_json(s.shortcuts); }

// Entries whose key and value are texts override the action's keys; others are ignored.
void merge_shortcuts(OrderedMap<std::string>& shortcuts, const Json& stored) {
  if (!stored.is_object()) return;
  for (const auto& item : stored.items()) {
    if (item.value().is_string()) shortcuts.set(item.key(), item.value().get<std::string>());
  }
}

void read_shortcuts(SettingsValues&, const Json*, SecretContext&);  // defined after the defaults

Json write_midi_shortcuts(const SettingsValues& s, SecretContext&) { return map_to_json(s.midi_shortcuts); }
void read_midi_shortcuts(SettingsValues& s, const Json* value, SecretContext&) {
  if (!value || !value->is_object()) return;
  s.midi_shortcuts = {};
  for (const auto& item : value->items()) {
    if (item.value().is_object()) s.midi_shortcuts.set(item.key(), item.value());
  }
}

// Every key of the settings file, in its order.
const std::vector<Field>& file_fields() {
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
      plain<&SettingsValues::mcp_server_port>("mcp_server_port"),
      plain<&SettingsValues::mcp_server_interface>("mcp_server_interface"),
      Field{"mcp_server_token", &write_token, &read_token},
      Field{"recent_projects", &write_recent, &read_recent},
      Field{"shortcuts", &write_shortcuts, &read_shortcuts},
      Field{"midi_shortcuts", &write_midi_shortcuts, &read_midi_shortcuts},
      plain<&SettingsValues::debug_mode>("debug_mode"),
      plain<&SettingsValues::usage_stats_enabled>("usage_stats_enabled"),
  };
  return fields;
}

#undef TVX_NAMED_LIST
#undef TVX_SLOT_LIST

const Field& field_named(std::string_view key) {
  for (const Field& field : file_fields()) {
    if (field.key == key) return field;
  }
  throw std::logic_error("unknown settings field " + std::string(key));
}

OrderedMap<std::string> default_shortcuts() {
  return {{"go", "Space"}, {"stop_all", "Escape"}, {"next_cue", "Down"},
          {"prev_cue", "Up"}, {"pause", "P"},      {"set_head", "H"}};
}

void read_shortcuts(SettingsValues& s, const Json* value, SecretContext&) {
  if (value) merge_shortcuts(s.shortcuts, *value);
}

// Records of the lists become copies of their own, so that two settings objects
// never share a record.
template <class R>
void clone_list(RecordList<R>& list) {
  for (auto& record : list) record = std::make_shared<R>(*record);
}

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

SettingsValues deep_copy(const SettingsValues& source) {
  SettingsValues copy = source;
  for_each_record_list(copy, [](auto& list) { clone_list(list); });
  return copy;
}

std::string new_token() {
  auto hex32 = [] {
    std::string id = new_uuid4();
    std::erase(id, '-');
    return id;
  };
  return hex32() + hex32();
}

std::string read_whole_file(const fs::path& path) { return read_user_file(path, MAX_SETTINGS_FILE_BYTES); }

}  // namespace

// ---------------------------------------------------------------- the object

Settings::Settings(SettingsPaths paths, std::shared_ptr<SecretStore> secrets)
    : paths_(std::move(paths)), secrets_(std::move(secrets)) {
  auto output = std::make_shared<AudioOutput>();
  output->name = "Sortie LR";
  output->device_index = -1;
  output->num_channels = 2;
  audio_outputs = {output};

  auto screen = std::make_shared<VideoOutput>();
  screen->name = "Écran par défaut";
  screen->screen_index = 1;
  video_outputs = {screen};

  auto surface = std::make_shared<VideoSurface>();
  surface->name = "Surface principale";
  surface->output_id = screen->id;
  surface->surf_w = 1920;
  surface->surf_h = 1080;
  video_surfaces = {surface};

  audio_patch[0] = {{output->id, 1}};
  audio_patch[1] = {{output->id, 2}};

  for (int n = 1; n <= 6; ++n) {
    auto patch = std::make_shared<OscPatch>(n);
    if (n > 1) {  // blank slots, not in use
      patch->name.clear();
      patch->interface = "none";
      patch->destination.clear();
    }
    osc_patches.push_back(patch);
  }
  for (int n = 1; n <= 10; ++n) {
    pjlink_targets.push_back(std::make_shared<PJLinkTarget>(n));
    visca_targets.push_back(std::make_shared<ViscaTarget>(n));
    onvif_targets.push_back(std::make_shared<OnvifTarget>(n));
    mqtt_brokers.push_back(std::make_shared<MqttBroker>(n));
    auto console = std::make_shared<MidiTcpPatch>(n);
    console->name.clear();
    midi_tcp_patches.push_back(console);
  }
  shortcuts = default_shortcuts();
  publish();
}

Settings::Settings(SnapshotTag, const Settings& live)
    : SettingsValues(deep_copy(live)), paths_(live.paths_), secrets_(live.secrets_), snapshot_(true) {
  // Link each copied record to the live record it came from.
  const SettingsValues& copy = *this;
  const SettingsValues& source = live;
  auto link = [this](const auto& copied, const auto& original) {
    for (std::size_t i = 0; i < copied.size(); ++i) _originaux[copied[i].get()] = original[i];
  };
  link(copy.audio_outputs, source.audio_outputs);
  link(copy.video_outputs, source.video_outputs);
  link(copy.video_surfaces, source.video_surfaces);
  link(copy.video_inputs, source.video_inputs);
  link(copy.audio_inputs, source.audio_inputs);
  link(copy.osc_patches, source.osc_patches);
  link(copy.pjlink_targets, source.pjlink_targets);
  link(copy.visca_targets, source.visca_targets);
  link(copy.onvif_targets, source.onvif_targets);
  link(copy.mqtt_brokers, source.mqtt_brokers);
  link(copy.midi_tcp_patches, source.midi_tcp_patches);
  publish();
}

Settings::~Settings() = default;

Settings& Settings::get() {
  static std::atomic<Settings*> instance{nullptr};
  static std::unique_ptr<Settings> owner;
  if (Settings* settings = instance.load(std::memory_order_acquire)) return *settings;
  owner = std::make_unique<Settings>();
  // Stored before loading: whatever asks for the settings while they load gets this one.
  instance.store(owner.get(), std::memory_order_release);
  owner->load();
  return *owner;
}

SecretStore& Settings::secrets() {
  if (!secrets_) secrets_ = make_user_secret_store(paths_.app_data);
  return *secrets_;
}

std::shared_ptr<const SettingsValues> Settings::published() const {
  return published_.load(std::memory_order_acquire);
}

void Settings::publish() {
  assert_gui_thread("Settings::publish");
  published_.store(std::make_shared<const SettingsValues>(deep_copy(*this)), std::memory_order_release);
}

bool Settings::move_file_aside() {
  fs::path aside = paths_.settings_path;
  aside += ".bad-" + now_stamp();
  std::error_code error;
  for (int n = 2; fs::exists(aside, error); ++n) {
    aside = paths_.settings_path;
    aside += ".bad-" + now_stamp() + "-" + std::to_string(n);
  }
  fs::rename(paths_.settings_path, aside, error);
  if (error) {
    file_blocked_ = true;
    spdlog::error("[Settings] Fichier de réglages illisible et impossible à mettre de côté ({}) : il ne sera pas "
                  "écrasé",
                  error.message());
    return false;
  }
  spdlog::warn("[Settings] Fichier de réglages illisible mis de côté : {}", aside.string());
  return true;
}

void Settings::move_unreadable_file_aside(const std::string& reason) {
  spdlog::warn("[Settings] Erreur chargement: {}", reason);
  (void)move_file_aside();
}

void Settings::load() {
  assert_gui_thread("Settings::load");
  migrate_legacy_settings(paths_);
  std::error_code error;
  if (fs::is_regular_file(paths_.settings_path, error)) {
    SecretContext ctx{[this]() -> SecretStore& { return secrets(); }, &unreadable_secrets_, false};
    try {
      const Json data = parse_json(read_whole_file(paths_.settings_path));
      if (!data.is_object()) throw std::runtime_error("le fichier ne contient pas un objet JSON");
      RecordReader reader(data);
      const LenientReading lenient;
      for (const Field& field : file_fields()) {
        // One value that cannot be read costs its own field only, which takes the
        // default of a missing key; the rest of the file is read.
        try {
          field.read(*this, reader.find(field.key), ctx);
        } catch (const std::bad_alloc&) {
          throw;
        } catch (const std::exception& e) {
          spdlog::warn("[Settings] Valeur illisible pour la clé \"{}\" ({}) : valeur par défaut", field.key,
                       e.what());
          field.read(*this, nullptr, ctx);
          // The first save would replace the operator's value with the default: the
          // file as it stands is kept aside before that.
          aside_before_save_ = true;
        }
      }
    } catch (const std::bad_alloc&) {
      move_unreadable_file_aside("mémoire insuffisante");
    } catch (const std::exception& e) {
      move_unreadable_file_aside(e.what());
    }
  }
  // Every machine gets its assistant token once; one that cannot be read here is kept.
  // Loading never writes the file: the token goes in with the next save.
  if (mcp_server_token.empty() && !unreadable_secrets_.contains("mcp_server_token")) mcp_server_token = new_token();
  publish();
}

std::optional<std::string> Settings::save() {
  assert_gui_thread("Settings::save");
  if (snapshot_) return std::nullopt;
  try {
    if (std::error_code missing; aside_before_save_ && fs::exists(paths_.settings_path, missing)) {
      spdlog::warn("[Settings] Des valeurs du fichier de réglages étaient illisibles : il est mis de côté avant "
                   "d'être récrit");
      (void)move_file_aside();
    }
    aside_before_save_ = false;
    if (file_blocked_) throw std::runtime_error("le fichier de réglages illisible n'a pas pu être mis de côté");
    SecretContext ctx{[this]() -> SecretStore& { return secrets(); }, &unreadable_secrets_, false};
    Json data = new_record(file_fields().size());
    for (const Field& field : file_fields()) put(data, field.key, field.write(*this, ctx));
    fs::create_directories(paths_.app_data);
    write_atomically(paths_.settings_path, data.dump(2, ' ', true));
  } catch (const std::exception& e) {
    spdlog::warn("[Settings] Erreur sauvegarde: {}", e.what());
    return std::string(e.what());
  }
  publish();
  return std::nullopt;
}

// ---------------------------------------------------------------- portable export

namespace {

constexpr std::array<std::string_view, 6> PORTABLE_LISTS{"osc_patches",  "pjlink_targets", "visca_targets",
                                                         "onvif_targets", "mqtt_brokers",  "midi_tcp_patches"};

// Secrets the machine already has, by record id: an import keeps them.
template <class R>
void keep_machine_secrets(RecordList<R>& imported, const RecordList<R>& current) {
  for (auto& record : imported) {
    std::string* secret = secret_of(*record);
    if (!secret) return;
    for (const auto& mine : current) {
      if (mine->id == record->id && secret->empty()) *secret = *secret_of(*mine);
    }
  }
}

}  // namespace

void Settings::export_portable(const fs::path& path) const {
  SecretContext ctx{nullptr, nullptr, true};
  Json data = new_record(36);
  put(data, EXPORT_MARKER, EXPORT_FORMAT_VERSION);
  for (std::string_view key : PORTABLE_FIELDS) put(data, key, field_named(key).write(*this, ctx));
  for (std::string_view key : PORTABLE_LISTS) put(data, key, field_named(key).write(*this, ctx));
  put(data, "shortcuts", map_to_json(shortcuts));
  try {
    write_atomically(path, pretty_json(data));
    // Settings are the operator's own business, even without secrets in them.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
  } catch (const std::system_error& e) {
    throw SettingsError("Écriture impossible : " + e.code().message());
  } catch (const Json::exception& e) {  // a text that is not UTF-8 has no JSON form
    throw SettingsError("Écriture impossible : " + std::string(e.what()));
  }
}

namespace {

// The settings that decide who can reach this machine's servers.
constexpr std::array<std::string_view, 6> EXPOSURE_FIELDS{"osc_server_enabled",   "osc_server_autostart",
                                                          "osc_server_interface", "mcp_server_enabled",
                                                          "mcp_server_autostart", "mcp_server_interface"};

bool is_ipv4(const std::string& text) {
  int parts = 0;
  std::size_t at = 0;
  while (at <= text.size()) {
    const std::size_t dot = std::min(text.find('.', at), text.size());
    const std::string part = text.substr(at, dot - at);
    if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string::npos) return false;
    if (std::stoi(part) > 255) return false;
    ++parts;
    at = dot + 1;
  }
  return parts == 4;
}

// Whether a value read from an export lies in the range its setting allows.
bool in_range(std::string_view key, const SettingsValues& s) {
  auto port = [](int p) { return p >= 1 && p <= 65535; };
  auto seconds = [](double t) { return std::isfinite(t) && t >= 0.0; };
  if (key == "osc_default_port") return port(s.osc_default_port);
  if (key == "osc_server_port") return port(s.osc_server_port);
  if (key == "mcp_server_port") return port(s.mcp_server_port);
  if (key == "osc_server_interface") return is_ipv4(s.osc_server_interface);
  if (key == "mcp_server_interface") return is_ipv4(s.mcp_server_interface);
  if (key == "theme") return s.theme == "dark" || s.theme == "day" || s.theme == "grey";
  if (key == "autosave_delay_s") return seconds(s.autosave_delay_s);
  if (key == "tremble_time") return seconds(s.tremble_time);
  if (key == "stop_all_fade_time") return seconds(s.stop_all_fade_time);
  return true;
}

}  // namespace

SettingsValues Settings::read_portable(const fs::path& path, PortableCheck& check) const {
  Json data;
  try {
    data = parse_json(read_whole_file(path));
  } catch (const std::exception& e) {
    throw SettingsError("Fichier illisible : " + std::string(e.what()));
  }
  static const std::string unknown = "Fichier non reconnu (pas un export de réglages Torvaline).";
  if (!data.is_object()) throw SettingsError(unknown);
  auto marker = data.find(EXPORT_MARKER);
  if (marker == data.end() || marker->is_null()) throw SettingsError(unknown);
  if (!marker->is_number() && !marker->is_boolean()) {
    throw SettingsError("Format d'export illisible : " + describe(*marker));
  }
  const double format = marker->is_boolean() ? (marker->get<bool>() ? 1.0 : 0.0) : marker->get<double>();
  if (format > EXPORT_FORMAT_VERSION) {
    throw SettingsError("Ce fichier vient d'une version plus récente de Torvaline (format " + marker->dump() +
                        ", cette version ne connaît que le format " + std::to_string(EXPORT_FORMAT_VERSION) +
                        "). Mets à jour l'application avant de l'importer.");
  }

  // Everything is read into a copy first: an error leaves the settings untouched. The
  // copy shares the records of the lists the file does not replace, which keep their identity.
  SettingsValues candidate = *this;
  auto& self = const_cast<Settings&>(*this);  // the secret store is made on first need
  SecretContext ctx{[&self]() -> SecretStore& { return self.secrets(); }, nullptr, true};
  SecretContext plain_ctx{nullptr, nullptr, true};
  try {
    for (std::string_view key : PORTABLE_FIELDS) {
      auto it = data.find(std::string(key));
      if (it == data.end()) continue;
      const Field& field = field_named(key);
      bool kept = false;
      try {
        field.read(candidate, &*it, ctx);
        kept = !in_range(key, candidate);
      } catch (const ValueError&) {
        kept = true;
      }
      if (kept) {
        // A value of the wrong kind or range costs its own setting only.
        const Json current = field.write(*this, plain_ctx);
        field.read(candidate, &current, ctx);
        check.rejected.emplace_back(key);
      }
    }
    for (std::string_view key : PORTABLE_LISTS) {
      auto it = data.find(std::string(key));
      if (it == data.end()) continue;
      // An empty object or text stands for an empty list.
      Json list = *it;
      if ((list.is_object() && list.empty()) || (list.is_string() && list.get_ref<const std::string&>().empty())) {
        list = Json::array();
      }
      field_named(key).read(candidate, &list, ctx);
    }
  } catch (const std::exception& e) {
    throw SettingsError("Export de réglages illisible : " + std::string(e.what()));
  }
  keep_machine_secrets(candidate.osc_patches, osc_patches);
  keep_machine_secrets(candidate.pjlink_targets, pjlink_targets);
  keep_machine_secrets(candidate.onvif_targets, onvif_targets);
  keep_machine_secrets(candidate.mqtt_brokers, mqtt_brokers);
  if (auto it = data.find("shortcuts"); it != data.end()) merge_shortcuts(candidate.shortcuts, *it);

  for (std::string_view key : EXPOSURE_FIELDS) {
    const Field& field = field_named(key);
    const Json current = field.write(*this, plain_ctx);
    const Json proposed = field.write(candidate, plain_ctx);
    if (current != proposed) check.exposure.push_back({std::string(key), current.dump(), proposed.dump()});
  }
  return candidate;
}

PortableCheck Settings::verifier_portable(const fs::path& path) const {
  PortableCheck check;
  (void)read_portable(path, check);
  return check;
}

PortableCheck Settings::import_portable(const fs::path& path, bool keep_exposure) {
  assert_gui_thread("Settings::import_portable");
  PortableCheck check;
  SettingsValues candidate = read_portable(path, check);
  if (keep_exposure) {
    SecretContext plain_ctx{nullptr, nullptr, true};
    for (const auto& change : check.exposure) {
      const Field& field = field_named(change.key);
      const Json current = field.write(*this, plain_ctx);
      field.read(candidate, &current, plain_ctx);
    }
  }
  static_cast<SettingsValues&>(*this) = std::move(candidate);
  (void)save();  // a failed save is logged by save and does not undo the import
  publish();
  return check;
}

// ---------------------------------------------------------------- snapshots

std::unique_ptr<Settings> Settings::instantane() const {
  return std::unique_ptr<Settings>(new Settings(SnapshotTag{}, *this));
}

namespace {

// The restored list: live counterparts reset in place and kept, other records copied.
template <class R>
RecordList<R> restored_list(const RecordList<R>& live, const RecordList<R>& saved,
                            const std::map<const void*, std::shared_ptr<void>>& originals) {
  RecordList<R> result;
  result.reserve(saved.size());
  for (const auto& record : saved) {
    std::shared_ptr<R> counterpart;
    if (auto it = originals.find(record.get()); it != originals.end()) {
      counterpart = std::static_pointer_cast<R>(it->second);
    } else {
      for (const auto& candidate : live) {
        if (candidate->id == record->id) {
          counterpart = candidate;
          break;
        }
      }
    }
    if (counterpart) {
      *counterpart = *record;
      result.push_back(std::move(counterpart));
    } else {
      result.push_back(std::make_shared<R>(*record));
    }
  }
  return result;
}

}  // namespace

void Settings::restaurer(const Settings& snap) {
  assert_gui_thread("Settings::restaurer");
  SettingsValues restored = snap;  // plain values copied; record lists rebuilt below

  const auto& links = snap._originaux;
  restored.audio_outputs = restored_list(audio_outputs, snap.audio_outputs, links);
  restored.video_outputs = restored_list(video_outputs, snap.video_outputs, links);
  restored.video_surfaces = restored_list(video_surfaces, snap.video_surfaces, links);
  restored.video_inputs = restored_list(video_inputs, snap.video_inputs, links);
  restored.audio_inputs = restored_list(audio_inputs, snap.audio_inputs, links);
  restored.osc_patches = restored_list(osc_patches, snap.osc_patches, links);
  restored.pjlink_targets = restored_list(pjlink_targets, snap.pjlink_targets, links);
  restored.visca_targets = restored_list(visca_targets, snap.visca_targets, links);
  restored.onvif_targets = restored_list(onvif_targets, snap.onvif_targets, links);
  restored.mqtt_brokers = restored_list(mqtt_brokers, snap.mqtt_brokers, links);
  restored.midi_tcp_patches = restored_list(midi_tcp_patches, snap.midi_tcp_patches, links);
  for (const SettingsField& kept : HORS_ANNULATION) kept.copy(restored, *this);

  static_cast<SettingsValues&>(*this) = std::move(restored);
  publish();
}

// ---------------------------------------------------------------- diagnostics

void debug_log(std::string_view context) {
  if (!Settings::get().published()->debug_mode) return;
  std::string description = "aucune exception en cours";
  if (std::exception_ptr current = std::current_exception()) {
    try {
      std::rethrow_exception(current);
    } catch (const std::exception& e) {
      int status = 0;
      char* name = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
      description = std::string(status == 0 && name ? name : typeid(e).name()) + ": " + e.what();
      std::free(name);
    } catch (...) {
      description = "exception inconnue";
    }
  }
  spdlog::error("{}\n{}", context, description);
}

}  // namespace tvx
