#include "core/models/cue_media.h"

#include <algorithm>
#include <cctype>

namespace tvx {
namespace {

// A media path with a NUL byte would open another file than it names (the system
// stops at the NUL): refused where it enters.
std::string media_path(const RecordReader& data) {
  std::string path = data.text("file_path", "");
  if (path.find('\0') != std::string::npos) data.fail("file_path", "le chemin contient un caractère nul");
  return path;
}

// The runs of keys that several media records share, in their record order.

void put_frame(Json& record, const PlacementFields& cue) {
  put(record, "opacity", cue.opacity);
  put(record, "scale_x", cue.scale_x);
  put(record, "scale_y", cue.scale_y);
  put(record, "lock_aspect", cue.lock_aspect);
  put(record, "pos_x", cue.pos_x);
  put(record, "pos_y", cue.pos_y);
  put(record, "rot_x", cue.rot_x);
  put(record, "rot_y", cue.rot_y);
  put(record, "rot_z", cue.rot_z);
}

void read_frame(const RecordReader& data, PlacementFields& cue) {
  cue.opacity = data.decimal("opacity", 1.0);
  cue.scale_x = data.decimal("scale_x", 100.0);
  cue.scale_y = data.decimal("scale_y", 100.0);
  cue.lock_aspect = data.boolean("lock_aspect", true);
  cue.pos_x = data.integer("pos_x", 0);
  cue.pos_y = data.integer("pos_y", 0);
  cue.rot_x = data.decimal("rot_x", 0.0);
  cue.rot_y = data.decimal("rot_y", 0.0);
  cue.rot_z = data.decimal("rot_z", 0.0);
}

void put_sphere(Json& record, const SphereFields& cue) {
  Json sphere = sphere_vers_dict(cue);
  for (auto& [key, value] : sphere.get_ref<Json::object_t&>()) put(record, key, std::move(value));
}

void put_picture_effect(Json& record, const PictureEffectFields& cue) {
  put(record, "fx_enabled", cue.fx_enabled);
  put(record, "fx_type", cue.fx_type);
  put(record, "fx_params", map_to_json(cue.fx_params));
}

void read_picture_effect(const RecordReader& data, PictureEffectFields& cue) {
  cue.fx_enabled = data.boolean("fx_enabled", false);
  cue.fx_type = data.text("fx_type", "none");
  cue.fx_params = data.decimal_map("fx_params");
}

// fullscreen, the frame, the sphere and the picture effect: the picture of a still
// image or a live input, in record order.
template <class C>
void put_picture(Json& record, const C& cue) {
  put(record, "fullscreen", cue.fullscreen);
  put_frame(record, cue);
  put_sphere(record, cue);
  put_picture_effect(record, cue);
}

template <class C>
void read_picture(const RecordReader& data, C& cue) {
  cue.fullscreen = data.boolean("fullscreen", true);
  read_frame(data, cue);
  sphere_depuis_dict(cue, data);
  read_picture_effect(data, cue);
}

void put_audio_effect(Json& record, const AudioEffectFields& cue) {
  put(record, "afx_enabled", cue.afx_enabled);
  put(record, "afx_type", cue.afx_type);
  put(record, "afx_params", map_to_json(cue.afx_params));
}

void read_audio_effect(const RecordReader& data, AudioEffectFields& cue) {
  cue.afx_enabled = data.boolean("afx_enabled", false);
  cue.afx_type = data.text("afx_type", "none");
  cue.afx_params = data.decimal_map("afx_params");
}

void put_mixer(Json& record, const MixerFields& cue) {
  put(record, "volume", cue.volume);
  put(record, "faders", map_to_json(cue.faders));
  put(record, "fader_links", fader_links_to_json(cue.fader_links));
}

void read_mixer(const RecordReader& data, MixerFields& cue) {
  cue.volume = data.decimal("volume", 0.0);
  cue.faders = data.decimal_map("faders");
  cue.fader_links = read_fader_links(data);
}

void put_envelope(Json& record, const MediaFileFields& cue) {
  EnvelopePtr points = cue.volume_env.get();
  if (!points->empty()) put(record, "volume_env", envelope_to_json(*points));
}

void read_envelope(const RecordReader& data, MediaFileFields& cue) {
  const Json* value = data.find("volume_env");
  cue.volume_env.set(value ? normaliser(*value) : EnvPoints{});
}

double read_hold_time(const RecordReader& data, double maximum, bool accept_duration) {
  double hold = data.decimal("hold_time", 0.0);
  if (accept_duration && !data.find("hold_time")) hold = data.decimal("duration", 0.0);
  return std::clamp(hold, 0.0, maximum);
}

std::vector<int> read_int_list(const RecordReader& data, std::string_view key) {
  std::vector<int> list;
  const Json* value = data.find(key);
  if (!value) return list;
  if (!value->is_array()) data.fail(key, describe(*value) + " n'est pas une liste");
  try {
    for (const Json& item : *value) list.push_back(int_value(item));
  } catch (const ValueError& e) {
    data.fail(key, e.what());
  }
  return list;
}

}  // namespace

bool is_network_url(std::string_view path) {
  if (path.empty()) return false;
  return std::any_of(NETWORK_SCHEMES.begin(), NETWORK_SCHEMES.end(), [&](std::string_view scheme) {
    if (path.size() < scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(path[i])) != scheme[i]) return false;
    }
    return true;
  });
}

// ---- AudioCue

AudioCue::AudioCue() : Cue(CueType::AUDIO) {}

double AudioCue::duration() const { return media_duration(); }

Json AudioCue::to_dict() const {
  Json record = Cue::to_dict();
  put(record, "file_path", file_path);
  put(record, "volume", volume);
  put(record, "fade_in", fade_in);
  put(record, "fade_out", fade_out);
  put(record, "loop", loop);
  put(record, "loop_count", loop_count);
  put(record, "start_time", start_time);
  put(record, "end_time", end_time);
  put(record, "output_patch", output_patch);
  put(record, "output_channels", output_channels);
  put(record, "faders", map_to_json(faders));
  put(record, "fader_links", fader_links_to_json(fader_links));
  put_audio_effect(record, *this);
  put(record, "playback_rate", playback_rate);
  put_envelope(record, *this);
  return record;
}

void AudioCue::_load_extra(const RecordReader& data) {
  file_path = media_path(data);
  volume = data.decimal("volume", 0.0);
  fade_in = data.decimal("fade_in", 0.0);
  fade_out = data.decimal("fade_out", 0.0);
  loop = data.boolean("loop", false);
  loop_count = data.integer("loop_count", 0);
  start_time = data.decimal("start_time", 0.0);
  end_time = data.decimal("end_time", -1.0);
  output_patch = data.integer("output_patch", 0);
  output_channels = read_int_list(data, "output_channels");
  faders = data.decimal_map("faders");
  fader_links = read_fader_links(data);
  read_audio_effect(data, *this);
  playback_rate = data.decimal("playback_rate", 1.0);
  read_envelope(data, *this);
  _file_duration = 0.0;
}

// ---- VideoCue and StreamCue

VideoCue::VideoCue(CueType cue_type) : Cue(cue_type) { sphere_init(*this); }

double VideoCue::duration() const { return media_duration(); }

Json VideoCue::to_dict() const {
  Json record = Cue::to_dict();
  put(record, "file_path", file_path);
  put_mixer(record, *this);
  put(record, "loop", loop);
  put(record, "loop_count", loop_count);
  put(record, "fullscreen", fullscreen);
  put(record, "surface_id", surface_id);
  put(record, "start_time", start_time);
  put(record, "end_time", end_time);
  put_frame(record, *this);
  put_sphere(record, *this);
  put_picture_effect(record, *this);
  put_audio_effect(record, *this);
  put(record, "playback_rate", playback_rate);
  put_envelope(record, *this);
  return record;
}

void VideoCue::_load_extra(const RecordReader& data) {
  file_path = media_path(data);
  read_mixer(data, *this);
  loop = data.boolean("loop", false);
  loop_count = data.integer("loop_count", 0);
  fullscreen = data.boolean("fullscreen", true);
  surface_id = data.text("surface_id", "");
  start_time = data.decimal("start_time", 0.0);
  end_time = data.decimal("end_time", -1.0);
  read_frame(data, *this);
  sphere_depuis_dict(*this, data);
  read_picture_effect(data, *this);
  read_audio_effect(data, *this);
  playback_rate = data.decimal("playback_rate", 1.0);
  read_envelope(data, *this);
  _file_duration = 0.0;
}

StreamCue::StreamCue() : VideoCue(CueType::STREAM) {}

// ---- ImageCue

ImageCue::ImageCue() : Cue(CueType::IMAGE) { sphere_init(*this); }

std::string_view ImageCue::icon() const { return "🖼"; }

Json ImageCue::to_dict() const {
  Json record = Cue::to_dict();
  put(record, "file_path", file_path);
  put(record, "surface_id", surface_id);
  put(record, "hold_time", hold_time);
  put_picture(record, *this);
  return record;
}

void ImageCue::_load_extra(const RecordReader& data) {
  file_path = media_path(data);
  surface_id = data.text("surface_id", "");
  hold_time = read_hold_time(data, MAX_HOLD_PICTURE, true);  // older records say "duration"
  read_picture(data, *this);
}

// ---- InVideoCue

InVideoCue::InVideoCue() : Cue(CueType::IN_VIDEO) { sphere_init(*this); }

std::string_view InVideoCue::icon() const { return "📷"; }

Json InVideoCue::to_dict() const {
  Json record = Cue::to_dict();
  put(record, "input_id", input_id);
  put(record, "surface_id", surface_id);
  put(record, "hold_time", hold_time);
  put_picture(record, *this);
  put_mixer(record, *this);
  return record;
}

void InVideoCue::_load_extra(const RecordReader& data) {
  input_id = data.text("input_id", "");
  surface_id = data.text("surface_id", "");
  hold_time = read_hold_time(data, MAX_HOLD_PICTURE, false);
  read_picture(data, *this);
  read_mixer(data, *this);
}

// ---- InAudioCue

InAudioCue::InAudioCue() : Cue(CueType::IN_AUDIO) {}

std::string_view InAudioCue::icon() const { return "🎙"; }

Json InAudioCue::to_dict() const {
  Json record = Cue::to_dict();
  put(record, "input_id", input_id);
  put(record, "hold_time", hold_time);
  put_mixer(record, *this);
  return record;
}

void InAudioCue::_load_extra(const RecordReader& data) {
  input_id = data.text("input_id", "");
  hold_time = read_hold_time(data, MAX_HOLD_SOUND_TEXT, false);
  read_mixer(data, *this);
}

// ---- TextCue

TextCue::TextCue() : Cue(CueType::TEXT) {}

double TextCue::duration() const { return std::max(0.0, hold_time); }

std::string_view TextCue::icon() const { return "T"; }

Json TextCue::to_dict() const {
  Json record = Cue::to_dict();
  put(record, "text", text);
  put(record, "surface_id", surface_id);
  put(record, "hold_time", hold_time);
  put(record, "font_family", font_family);
  put(record, "font_size", font_size);
  put(record, "bold", bold);
  put(record, "italic", italic);
  put(record, "underline", underline);
  put(record, "text_color", text_color);
  put(record, "highlight_color", highlight_color);
  put(record, "bg_color", bg_color);
  put(record, "fade_in", fade_in);
  put(record, "fade_out", fade_out);
  put(record, "valign", valign);
  return record;
}

void TextCue::_load_extra(const RecordReader& data) {
  text = data.text("text", "");
  surface_id = data.text("surface_id", "");
  hold_time = read_hold_time(data, MAX_HOLD_SOUND_TEXT, false);
  font_family = data.text("font_family", "");
  font_size = data.integer("font_size", 48);
  bold = data.boolean("bold", false);
  italic = data.boolean("italic", false);
  underline = data.boolean("underline", false);
  text_color = data.text("text_color", "#ffffff");
  highlight_color = data.text("highlight_color", "");
  bg_color = data.text("bg_color", "");
  fade_in = data.decimal("fade_in", 1.0);
  fade_out = data.decimal("fade_out", 1.0);
  valign = data.text("valign", "bottom");
}

VideoCue::VideoCue(const VideoCue& other)
    : Cue(other),
      MediaFileFields(other),
      MixerFields(other),
      PlacementFields(other),
      SphereFields(other),
      PictureEffectFields(other),
      AudioEffectFields(other) {}

CuePtr AudioCue::clone() const { return CuePtr(new AudioCue(*this)); }
CuePtr VideoCue::clone() const { return CuePtr(new VideoCue(*this)); }
CuePtr StreamCue::clone() const { return CuePtr(new StreamCue(*this)); }
CuePtr ImageCue::clone() const { return CuePtr(new ImageCue(*this)); }
CuePtr InVideoCue::clone() const { return CuePtr(new InVideoCue(*this)); }
CuePtr InAudioCue::clone() const { return CuePtr(new InAudioCue(*this)); }
CuePtr TextCue::clone() const { return CuePtr(new TextCue(*this)); }

}  // namespace tvx
