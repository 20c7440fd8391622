#include "core/models/cue_fields.h"

#include <algorithm>

namespace tvx {

void sphere_init(SphereFields& cue) {
  cue.sphere_format = std::string(SPHERE_FORMATS[0]);
  cue.sphere_fov = 180.0;
  cue.sphere_lacet = 0.0;
  cue.sphere_tangage = 0.0;
  cue.sphere_roulis = 0.0;
  cue.sphere_miroir = false;
}

Json sphere_vers_dict(const SphereFields& cue) {
  Json record = new_record(6);
  put(record, "sphere_format", cue.sphere_format);
  put(record, "sphere_fov", cue.sphere_fov);
  put(record, "sphere_lacet", cue.sphere_lacet);
  put(record, "sphere_tangage", cue.sphere_tangage);
  put(record, "sphere_roulis", cue.sphere_roulis);
  put(record, "sphere_miroir", cue.sphere_miroir);
  return record;
}

void sphere_depuis_dict(SphereFields& cue, const RecordReader& data) {
  cue.sphere_format = std::string(SPHERE_FORMATS[0]);
  if (const Json* format = data.find("sphere_format"); format && format->is_string()) {
    const auto& text = format->get_ref<const std::string&>();
    if (std::find(SPHERE_FORMATS.begin(), SPHERE_FORMATS.end(), text) != SPHERE_FORMATS.end()) {
      cue.sphere_format = text;
    }
  }
  cue.sphere_fov = data.decimal("sphere_fov", 180.0);
  cue.sphere_lacet = data.decimal("sphere_lacet", 0.0);
  cue.sphere_tangage = data.decimal("sphere_tangage", 0.0);
  cue.sphere_roulis = data.decimal("sphere_roulis", 0.0);
  cue.sphere_miroir = data.boolean("sphere_miroir", false);
}

MediaFileFields::MediaFileFields(const MediaFileFields& other)
    : TrimLoopFields(other),
      file_path(other.file_path),
      volume_env(other.volume_env),
      playback_rate(other.playback_rate),
      _file_duration(other._file_duration.load()) {}

double MediaFileFields::media_duration() const {
  if (end_time > 0.0) return std::max(0.0, end_time - start_time);
  return std::max(0.0, _file_duration.load(std::memory_order_relaxed) - start_time);
}

DeviceReport DeviceReportFields::report() const {
  std::lock_guard lock(mutex_);
  return report_;
}

void DeviceReportFields::publish_report(std::string text, double at_epoch_seconds) {
  const bool ok = !std::string_view(text).starts_with("ERREUR");
  std::lock_guard lock(mutex_);
  report_.last_response = std::move(text);
  report_.last_response_ok = ok;
  report_.last_response_at = at_epoch_seconds;
}

void DeviceReportFields::clear_report() {
  std::lock_guard lock(mutex_);
  report_ = DeviceReport{};
}

std::array<bool, 5> read_fader_links(const RecordReader& data) {
  std::array<bool, 5> links{};
  const Json* value = data.find("fader_links");
  if (!value) return links;
  std::size_t i = 0;
  // A text walks as its characters and a map as its keys, as a list would.
  if (value->is_array()) {
    for (const Json& item : *value) {
      if (i == links.size()) break;
      links[i++] = truth(item);
    }
  } else if (value->is_string()) {
    for (unsigned char c : value->get_ref<const std::string&>()) {
      if (i == links.size()) break;
      if ((c & 0xC0) != 0x80) links[i++] = true;  // one per character, not per byte
    }
  } else if (value->is_object()) {
    for (const auto& item : value->items()) {
      if (i == links.size()) break;
      links[i++] = !item.key().empty();
    }
  } else {
    data.fail("fader_links", describe(*value) + " n'est pas une liste");
  }
  return links;
}

Json fader_links_to_json(const std::array<bool, 5>& links) {
  Json list = Json::array();
  for (bool link : links) list.push_back(link);
  return list;
}

}  // namespace tvx
