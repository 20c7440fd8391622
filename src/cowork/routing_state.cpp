/*
 * Builds one JSON record from the settings, the screens, the cached audio devices and the local
 * addresses. Records that may hold a secret go through _cible_sans_secret and surfaces through
 * surface_form; both hand the removal to replace_by_flag, which works on the copy that to_dict
 * made, so the settings are not touched.
 */
#include "cowork/routing_state.h"

#include "core/models/record.h"
#include "core/settings.h"
#include "cowork/inventory.h"

namespace tvx {
namespace {

// Flags go last, after the form's own keys.
void replace_by_flag(Json& form, std::string_view field) {
  // Throws unless `form` is a JSON object, hence the is_object() test in _cible_sans_secret. A
  // form without the field gets no flag at all.
  auto& items = form.get_ref<Json::object_t&>();
  const auto it = items.find(std::string(field));
  if (it == items.end()) return;
  // Read before the erase, which invalidates `it`. "abc" gives true; "" or a value that is not
  // text gives false.
  const bool set = it->second.is_string() && !it->second.get_ref<const std::string&>().empty();
  items.erase(it);
  form[secret_flag(field)] = set;
}

// Copies each record whole, so it suits only lists whose records hold no secret; the others need
// forms_without_secrets.
template <class R>
Json forms(const RecordList<R>& list) {
  Json out = Json::array();
  for (const auto& record : list) out.push_back(record->to_dict());
  return out;
}

template <class R>
Json forms_without_secrets(const RecordList<R>& list) {
  Json out = Json::array();
  for (const auto& record : list) out.push_back(_cible_sans_secret(*record));
  return out;
}

// Keys are the channel numbers from "1" to PATCH_CHANNELS. A channel without destinations still
// has its key, with an empty array.
Json patch_form(const SettingsValues& settings) {
  Json patch = new_record(PATCH_CHANNELS);
  for (int ch = 1; ch <= PATCH_CHANNELS; ++ch) {
    Json destinations = Json::array();
    for (const PatchDestination& d : settings.patch_channel(ch)) {
      Json entry = new_record(2);
      put(entry, "output_id", d.output_id);
      put(entry, "ch", d.ch);
      destinations.push_back(std::move(entry));
    }
    put(patch, std::to_string(ch), std::move(destinations));
  }
  return patch;
}

Json names_form(const SettingsValues& settings) {
  Json names = new_record(PATCH_CHANNELS);
  for (int ch = 1; ch <= PATCH_CHANNELS; ++ch) {
    // Channels count from 1 but the names are stored from 0: key "1" takes patch_names[0].
    put(names, std::to_string(ch), settings.patch_names[static_cast<std::size_t>(ch - 1)]);
  }
  return names;
}

}  // namespace

std::string secret_flag(std::string_view field) { return std::string(field) + "_set"; }

Json _cible_sans_secret(Json form) {
  if (!form.is_object()) return form;
  for (std::string_view field : CHAMPS_SECRETS) replace_by_flag(form, field);
  return form;
}

Json surface_form(const VideoSurface& surface) {
  Json form = surface.to_dict();
  replace_by_flag(form, MASK_FIELD);
  return form;
}

Json collect_routing_state(const SettingsValues& settings) {
  Json surfaces = Json::array();
  for (const auto& surface : settings.video_surfaces) surfaces.push_back(surface_form(*surface));
  Json addresses = Json::array();
  for (const std::string& address : enumerate_local_ips()) addresses.push_back(address);

  // The puts below follow the order of ROUTING_STATE_KEYS; a key added or moved here must change
  // there too.
  Json state = new_record(ROUTING_STATE_KEYS.size());
  put(state, "screens", enumerate_screens());
  put(state, "video_outputs", forms(settings.video_outputs));
  put(state, "video_surfaces", std::move(surfaces));
  put(state, "audio_devices", cached_audio_devices());
  put(state, "audio_outputs", forms(settings.audio_outputs));
  put(state, "audio_patch", patch_form(settings));
  put(state, "patch_names", names_form(settings));
  put(state, "osc_interfaces", std::move(addresses));
  put(state, "osc_patches", forms_without_secrets(settings.osc_patches));
  put(state, "osc_server_enabled", settings.osc_server_enabled);
  put(state, "osc_server_port", settings.osc_server_port);
  put(state, "osc_server_interface", settings.osc_server_interface);
  put(state, "pjlink_targets", forms_without_secrets(settings.pjlink_targets));
  put(state, "visca_targets", forms(settings.visca_targets));
  put(state, "onvif_targets", forms_without_secrets(settings.onvif_targets));
  put(state, "mqtt_brokers", forms_without_secrets(settings.mqtt_brokers));
  return state;
}

}  // namespace tvx
