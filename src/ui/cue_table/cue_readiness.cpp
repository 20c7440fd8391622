/*
 * Picks a message by the cue's kind and returns at the first lack it meets, so a cue with several
 * gaps reports one. Small helpers reach the surface and file fields by dynamic cast and give null
 * where the object has no such field, which then counts as empty. Where a file path is set for a
 * kind that uses one, the answer comes from the stored file check instead. Nothing is kept between
 * calls.
 */
#include "ui/cue_table/cue_readiness.h"

#include "core/models/cue_control.h"
#include "core/models/cue_devices.h"
#include "core/models/cue_media.h"
#include "i18n/i18n.h"
#include "ui/toolkit/file_check_text.h"

namespace tvx::ui {
namespace {

// The pointer refers to the cue's own string, so it must not outlive the cue.
const std::string* surface_of(const Cue& cue) {
  const auto* placed = dynamic_cast<const PlacementFields*>(&cue);
  return placed ? &placed->surface_id : nullptr;
}

const std::string* file_of(const Cue& cue) {
  if (const auto* media = dynamic_cast<const MediaFileFields*>(&cue)) return &media->file_path;
  if (const auto* image = dynamic_cast<const ImageCue*>(&cue)) return &image->file_path;
  return nullptr;
}

bool empty(const std::string* field) { return field == nullptr || field->empty(); }

// Stricter than empty(): a host of "  " counts as missing, while " a" does not.
bool blank(const std::string& text) { return text.find_first_not_of(" \t\n\r\f\v") == std::string::npos; }

}  // namespace

QString _cue_missing_data(const Cue& cue) {
  switch (cue.cue_type) {
    case CueType::VIDEO:
    case CueType::STREAM:
    case CueType::IMAGE:
      if (empty(surface_of(cue))) return i18n::tr("Aucune surface assignée - la cue ne peut pas être lancée");
      // The surface is tested first, so a video lacking both surface and file reports the surface.
      // Past this line the path is empty, and only the wording is left to choose.
      if (!empty(file_of(cue))) return file_check_text(current_file_check(cue));
      if (cue.cue_type == CueType::STREAM) return i18n::tr("Aucune URL de flux assignée - la cue ne peut pas être lancée");
      // Only the two outer pieces are translated; the kind word stays as it is.
      return i18n::tr("Aucun fichier") + (cue.cue_type == CueType::VIDEO ? QStringLiteral(" vidéo ") : QStringLiteral(" image ")) +
             i18n::tr("assigné - la cue ne peut pas être lancée");
    case CueType::AUDIO:
      if (empty(file_of(cue))) return i18n::tr("Aucun fichier audio assigné - la cue ne peut pas être lancée");
      return file_check_text(current_file_check(cue));
    case CueType::FADE: {
      const auto* fade = dynamic_cast<const FadeCue*>(&cue);
      // An object whose class does not match its kind is reported as lacking its target rather
      // than dereferenced; the device kinds below do the same.
      return !fade || fade->target_cue_id.empty() ? i18n::tr("Aucune cue cible - le fade ne peut pas être lancé") : QString();
    }
    case CueType::GROUP: {
      const CueVector* children = children_of(cue);
      return !children || children->empty() ? i18n::tr("Groupe vide - ne contient aucune cue à lancer") : QString();
    }
    case CueType::PJLINK: {
      const auto* pj = dynamic_cast<const PJLinkCue*>(&cue);
      return !pj || pj->pjlink_target_id.empty() ? i18n::tr("Aucun vidéoprojecteur assigné - la cue ne peut pas être lancée") : QString();
    }
    case CueType::VISCA: {
      const auto* cam = dynamic_cast<const ViscaCue*>(&cue);
      return !cam || cam->visca_target_id.empty() ? i18n::tr("Aucune caméra assignée - la cue ne peut pas être lancée") : QString();
    }
    case CueType::ONVIF: {
      const auto* cam = dynamic_cast<const OnvifCue*>(&cue);
      return !cam || cam->onvif_target_id.empty() ? i18n::tr("Aucune caméra assignée - la cue ne peut pas être lancée") : QString();
    }
    case CueType::TCP_UDP: {
      const auto* net = dynamic_cast<const TcpUdpCue*>(&cue);
      return !net || blank(net->host) ? i18n::tr("Aucun hôte assigné - la cue ne peut pas être lancée") : QString();
    }
    case CueType::MQTT: {
      const auto* mqtt = dynamic_cast<const MqttCue*>(&cue);
      return !mqtt || mqtt->mqtt_broker_id.empty() ? i18n::tr("Aucun serveur MQTT assigné - la cue ne peut pas être lancée") : QString();
    }
    // Kinds not listed have no requirement here and give the empty text.
    default:
      return {};
  }
}

}  // namespace tvx::ui
