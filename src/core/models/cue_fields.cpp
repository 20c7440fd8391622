/*
 * Carries the shared field groups' out-of-line code: tolerant reading of fader links, record
 * conversion of the sphere, and runtime values that threads exchange. The file verdict and the
 * device report each have their own mutex: a writer replaces the value in one locked step and a
 * reader gets a copy.
 */
#include "core/models/cue_fields.h"

#include <algorithm>

namespace tvx {

namespace {

// Fills from the front and stops at five: [true, false, true] leaves the last two false, and a
// missing key gives five false.
std::array<bool, 5> read_links(const RecordReader& data, std::string_view key) {
  std::array<bool, 5> links{};
  const Json* value = data.find(key);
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
      // A UTF-8 continuation byte is 10xxxxxx: "é" is C3 A9, so C3 sets a link and A9 is skipped.
      if ((c & 0xC0) != 0x80) links[i++] = true;  // one per character, not per byte
    }
  } else if (value->is_object()) {
    for (const auto& item : value->items()) {
      if (i == links.size()) break;
      links[i++] = !item.key().empty();
    }
  } else {
    data.fail(key, ValueError(*value, " n'est pas une liste"));
  }
  return links;
}

}  // namespace

void sphere_init(SphereFields& cue) {
  cue.sphere_format = std::string(SPHERE_FORMATS[0]);
  cue.sphere_fov = 180.0;
  cue.sphere_lacet = 0.0;
  cue.sphere_tangage = 0.0;
  cue.sphere_roulis = 0.0;
  cue.sphere_miroir = false;
}

Json sphere_vers_dict(const SphereFields& cue) { return fields_record(cue, SPHERE_FIELDS); }

void sphere_depuis_dict(SphereFields& cue, const RecordReader& data) { read_fields(data, cue, SPHERE_FIELDS); }

// Written out because an atomic has no copy. The length goes in through the constructor, not
// store, so a snapshot is not counted as a length learnt. A member added to the struct must be
// added here too.
MediaFileFields::MediaFileFields(const MediaFileFields& other)
    : TrimLoopFields(other),
      file_path(other.file_path),
      volume_env(other.volume_env),
      playback_rate(other.playback_rate),
      _file_duration(other._file_duration.load()),
      _file_check(other._file_check) {}

FileCheckField::FileCheckField(const FileCheckField& other) {
  std::lock_guard lock(other.mutex_);
  path_ = other.path_;
  check_ = other.check_;
}

FileCheck FileCheckField::for_path(const std::string& path) const {
  std::lock_guard lock(mutex_);
  return path == path_ ? check_ : FileCheck::UNCHECKED;
}

bool FileCheckField::publish(std::string path, FileCheck check) {
  std::lock_guard lock(mutex_);
  // Compared before path_ is overwritten; an empty path_ means no earlier verdict, so a first
  // publication returns false.
  const bool other_file = !path_.empty() && path_ != path;
  path_ = std::move(path);
  check_ = check;
  return other_file;
}

double MediaFileFields::media_duration() const {
  // Start 10 and end 25 give 15 s; end -1 with the length still unknown gives max(0, 0 - 10) = 0.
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

void FaderLinks::write(Json& record, std::string_view key, const std::array<bool, 5>& links) const {
  Json list = Json::array();
  for (bool link : links) list.push_back(link);
  put(record, key, std::move(list));
}

void FaderLinks::read(const RecordReader& data, std::string_view key, std::array<bool, 5>& links) const {
  links = read_links(data, key);
}

}  // namespace tvx
