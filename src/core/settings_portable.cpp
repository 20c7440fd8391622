// The portable export of the settings: writing one, reading one back into a copy that
// keeps what the file gets wrong out, and importing it.
#include <algorithm>
#include <cmath>

#include "core/atomic_writer.h"
#include "core/gui_thread.h"
#include "core/models/json_reader.h"
#include "core/settings_file.h"

namespace tvx {
namespace fs = std::filesystem;

using settings_file::Field;
using settings_file::field_named;
using settings_file::merge_shortcuts;
using settings_file::read_whole_file;
using settings_file::SecretContext;
using settings_file::secret_of;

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
  Json data = new_record(37);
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

// The settings that decide who can reach this machine's servers, and whether the
// assistant may start or stop anything on stage: an import never changes them unseen.
constexpr std::array<std::string_view, 7> EXPOSURE_FIELDS{
    "osc_server_enabled",   "osc_server_autostart", "osc_server_interface", "mcp_server_enabled",
    "mcp_server_autostart", "mcp_allow_transport",  "mcp_server_interface"};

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

PortableCheck Settings::check_portable(const fs::path& path) const {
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

}  // namespace tvx
