// The host's routing as collaborators see it: its outputs, surfaces, audio patch and
// device slots, with the screens, audio devices and interface addresses only the host
// knows. Nothing secret leaves in it: device secrets and the surfaces' mask pictures
// travel as "_set" flags, and come back through _conserver_secrets.
//
// Threads: the GUI thread, which owns the settings and reads the screens.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/models/json_values.h"
#include "cowork/peer_json.h"
#include "cowork/vocabulary.h"

namespace tvx {

struct SettingsValues;
struct VideoSurface;

// The sixteen keys of the routing state, in their order.
inline constexpr std::array<std::string_view, 16> ROUTING_STATE_KEYS{
    "screens",         "video_outputs",      "video_surfaces",       "audio_devices",
    "audio_outputs",   "audio_patch",        "patch_names",          "osc_interfaces",
    "osc_patches",     "osc_server_enabled", "osc_server_port",      "osc_server_interface",
    "pjlink_targets",  "visca_targets",      "onvif_targets",        "mqtt_brokers"};

// The surface's mask picture, left out of the state like a secret: a picture of up
// to 4096 x 4096 would not fit in a message.
inline constexpr std::string_view MASK_FIELD = "masque_image";

// The flag that stands for `field` in the state: the field's name and "_set".
std::string secret_flag(std::string_view field);

// The routing state of these settings. Shares nothing with them: it may be written
// out on another thread while the settings change.
Json collect_routing_state(const SettingsValues& settings);

// A record form with each secret field (CHAMPS_SECRETS) replaced by its flag, placed
// last, true when the removed value was a non-empty text.
Json _cible_sans_secret(Json form);
template <class R>
Json _cible_sans_secret(const R& target) {
  return _cible_sans_secret(target.to_dict());
}
// A surface's form without its mask picture, flagged "masque_image_set" instead.
Json surface_form(const VideoSurface& surface);

namespace routing_detail {
template <class R>
auto& secret_of(R& record) {
  if constexpr (requires { record.password; }) {
    return record.password;
  } else {
    return record.passcode;
  }
}
}  // namespace routing_detail

// After `fraiche` was built from `recue`, a record a collaborator sent: the host's
// secret of `ancienne` is kept unless `recue` carries a non-empty text for it, so a
// collaborator may set a secret but never read nor clear one.
template <class R>
  requires requires { R::SECRET_FIELD; }
void _conserver_secrets(const R& ancienne, const Json& recue, R& fraiche) {
  const auto sent = peer::text(recue, R::SECRET_FIELD);
  if (!sent || sent->empty()) routing_detail::secret_of(fraiche) = routing_detail::secret_of(ancienne);
}

}  // namespace tvx
