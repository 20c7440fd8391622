/*
 * Turns the media cues into show file records and back, and tells which verdict applies to the
 * file a cue names. Each record layout is one field list that both to_dict and _load_extra walk,
 * so key, member, default and converter cannot drift apart between writing and reading. The
 * converters at the top check, cut or clamp values as they are read. The verdict functions choose
 * the member by cue_type, and the clone methods go through copy constructors that decide which
 * runtime values a snapshot keeps.
 */
#include "core/models/cue_media.h"
#include "core/models/cue_ranges.h"
#include "core/models/text_caps.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

namespace tvx {
namespace {

// A media path with a NUL byte would open another file than it names (the system
// stops at the NUL): refused where it enters. No path is longer than the system's.
struct MediaPath : ByType {
  void read(const RecordReader& data, std::string_view key, std::string& member, std::string_view fallback) const {
    // Works on a local copy; the member is assigned last, after both the NUL check and the length
    // bound.
    std::string path = data.text(key, fallback);
    if (path.find('\0') != std::string::npos) data.fail(key, "le chemin contient un caractère nul");
    PATH_TEXT.hold(data, key, path);
    member = std::move(path);
  }
};
constexpr MediaPath MEDIA_PATH{};

// Hold times become timer milliseconds: a reading clamps them to the editors' range.
// Older image records named the hold "duration".
struct HoldTime : ByType {
  constexpr explicit HoldTime(double maximum, bool older_key_duration = false)
      : maximum(maximum), older_key_duration(older_key_duration) {}

  double maximum;
  bool older_key_duration;

  void read(const RecordReader& data, std::string_view key, double& member, double fallback) const {
    double hold = data.decimal(key, fallback);
    // The older key counts only when the current one is absent: a record with hold_time 0 and
    // duration 8 reads as 0.
    if (older_key_duration && !data.find(key)) hold = data.decimal("duration", fallback);
    // With a maximum of 3600, -2 becomes 0 and 5000 becomes 3600.
    member = std::clamp(hold, 0.0, maximum);
  }
};

// A text cue's text, within its bounds (see ShowFileReading).
struct BoundedTextField : ByType {
  void read(const RecordReader& data, std::string_view key, std::string& member, std::string_view fallback) const {
    std::string text = data.text(key, fallback);
    if (!text_within_bounds(text)) {
      // Two policies for a text that is too long: while a show file is being read it is cut and
      // the cut is noted, so the show still loads; at other times the value is refused.
      if (!ShowFileReading::active()) {
        data.fail(key, fmt::format("texte de plus de {} octets ou de {} lignes", TEXT_MAX_BYTES, TEXT_MAX_LINES));
      }
      // The id serves only the warning, so a missing or non-text id is logged as an empty string
      // instead of failing the record.
      const Json* id = data.find("id");
      spdlog::warn("[TVX] Texte de la cue \"{}\" trop long ({} octets) : coupé à {} octets et {} lignes",
                   id && id->is_string() ? id->get_ref<const std::string&>() : std::string(), text.size(),
                   TEXT_MAX_BYTES, TEXT_MAX_LINES);
      // Cut after the warning, which reports the size the text had before.
      text = bounded_text(text);
      ShowFileReading::note_cut(data, key, TEXT_MAX_BYTES, CapUnit::Bytes);
    }
    member = std::move(text);
  }
};
constexpr BoundedTextField BOUNDED_TEXT{};

// The envelope is written only when it has points.
struct Envelope {
  void write(Json& record, std::string_view key, const VolumeEnvField& envelope) const {
    // Fetched once, so the emptiness test and the writing see the same points even if the envelope
    // is replaced meanwhile.
    EnvelopePtr points = envelope.get();
    if (!points->empty()) put(record, key, envelope_to_json(*points));
  }
  void read(const RecordReader& data, std::string_view key, VolumeEnvField& envelope) const {
    const Json* value = data.find(key);
    // A missing key sets an empty envelope, which matches write leaving the key out; points held
    // before the reading do not survive it.
    envelope.set(value ? normaliser(*value) : EnvPoints{});
  }
};
constexpr Envelope ENVELOPE{};

struct IntList : ByType {
  void read(const RecordReader& data, std::string_view key, std::vector<int>& member) const {
    // Collected apart and moved in at the end, so a missing key empties the member instead of
    // keeping its former channels.
    std::vector<int> list;
    if (const Json* value = data.find(key)) {
      if (!value->is_array()) data.fail(key, ValueError(*value, " n'est pas une liste"));
      try {
        for (const Json& item : *value) list.push_back(int_value(item));
      } catch (const ValueError& e) {
        // The item's error does not pass through as it is: it is reported again under the key of
        // the list.
        data.fail(key, e);
      }
    }
    member = std::move(list);
  }
};
constexpr IntList INT_LIST{};

// fullscreen, the frame, the sphere and the picture effect: the picture of a still
// image or a live input, in record order.
constexpr auto PICTURE_FIELDS = [](auto& field) {
  field("fullscreen", &PlacementFields::fullscreen, true);
  FRAME_FIELDS(field);
  SPHERE_FIELDS(field);
  PICTURE_EFFECT_FIELDS(field);
};

constexpr auto AUDIO_FIELDS = [](auto& field) {
  field("file_path", &AudioCue::file_path, "", MEDIA_PATH);
  // The mixer keys are spelled out here because others stand between volume and faders. A change
  // to MIXER_FIELDS has to be repeated in this list.
  field("volume", &AudioCue::volume, 0.0);
  field("fade_in", &AudioCue::fade_in, 0.0, InRange{ranges::SECONDS});
  field("fade_out", &AudioCue::fade_out, 0.0, InRange{ranges::SECONDS});
  field("loop", &AudioCue::loop, false);
  field("loop_count", &AudioCue::loop_count, 0);
  field("start_time", &AudioCue::start_time, 0.0, InRange{ranges::SECONDS});
  field("end_time", &AudioCue::end_time, -1.0, InRange{ranges::END_TIME});
  field("output_patch", &AudioCue::output_patch, 0);
  field("output_channels", &AudioCue::output_channels, {}, INT_LIST);
  field("faders", &AudioCue::faders);
  field("fader_links", &AudioCue::fader_links, {}, FADER_LINKS);
  AUDIO_EFFECT_FIELDS(field);
  field("playback_rate", &AudioCue::playback_rate, 1.0);
  field("volume_env", &AudioCue::volume_env, {}, ENVELOPE);
};

constexpr auto VIDEO_FIELDS = [](auto& field) {
  field("file_path", &VideoCue::file_path, "", MEDIA_PATH);
  MIXER_FIELDS(field);
  field("loop", &VideoCue::loop, false);
  field("loop_count", &VideoCue::loop_count, 0);
  // PICTURE_FIELDS does not fit here: surface_id and the trim times stand between fullscreen and
  // the frame.
  field("fullscreen", &VideoCue::fullscreen, true);
  field("surface_id", &VideoCue::surface_id, "", SHORT_TEXT);
  field("start_time", &VideoCue::start_time, 0.0, InRange{ranges::SECONDS});
  field("end_time", &VideoCue::end_time, -1.0, InRange{ranges::END_TIME});
  FRAME_FIELDS(field);
  SPHERE_FIELDS(field);
  PICTURE_EFFECT_FIELDS(field);
  AUDIO_EFFECT_FIELDS(field);
  field("playback_rate", &VideoCue::playback_rate, 1.0);
  field("volume_env", &VideoCue::volume_env, {}, ENVELOPE);
};

constexpr auto IMAGE_FIELDS = [](auto& field) {
  field("file_path", &ImageCue::file_path, "", MEDIA_PATH);
  field("surface_id", &ImageCue::surface_id, "", SHORT_TEXT);
  // The true lets records that only have "duration" supply the hold; the other lists leave this
  // off.
  field("hold_time", &ImageCue::hold_time, 0.0, HoldTime{MAX_HOLD_PICTURE, true});
  PICTURE_FIELDS(field);
};

constexpr auto IN_VIDEO_FIELDS = [](auto& field) {
  field("input_id", &InVideoCue::input_id, "", SHORT_TEXT);
  field("surface_id", &InVideoCue::surface_id, "", SHORT_TEXT);
  field("hold_time", &InVideoCue::hold_time, 0.0, HoldTime{MAX_HOLD_PICTURE});
  PICTURE_FIELDS(field);
  MIXER_FIELDS(field);
};

constexpr auto IN_AUDIO_FIELDS = [](auto& field) {
  field("input_id", &InAudioCue::input_id, "", SHORT_TEXT);
  field("hold_time", &InAudioCue::hold_time, 0.0, HoldTime{MAX_HOLD_SOUND_TEXT});
  MIXER_FIELDS(field);
};

constexpr auto TEXT_FIELDS = [](auto& field) {
  field("text", &TextCue::text, "", BOUNDED_TEXT);
  field("surface_id", &TextCue::surface_id, "", SHORT_TEXT);
  field("hold_time", &TextCue::hold_time, 0.0, HoldTime{MAX_HOLD_SOUND_TEXT});
  field("font_family", &TextCue::font_family, "", SHORT_TEXT);
  field("font_size", &TextCue::font_size, 48);
  field("bold", &TextCue::bold, false);
  field("italic", &TextCue::italic, false);
  field("underline", &TextCue::underline, false);
  field("text_color", &TextCue::text_color, "#ffffff", SHORT_TEXT);
  field("highlight_color", &TextCue::highlight_color, "", SHORT_TEXT);
  field("bg_color", &TextCue::bg_color, "", SHORT_TEXT);
  // These defaults repeat the initialisers in the class. Change both together, or a new cue and a
  // record without the key will differ.
  field("fade_in", &TextCue::fade_in, 1.0, InRange{ranges::SECONDS});
  field("fade_out", &TextCue::fade_out, 1.0, InRange{ranges::SECONDS});
  field("valign", &TextCue::valign, "bottom", SHORT_TEXT);
};

}  // namespace

bool is_network_url(std::string_view path) {
  if (path.empty()) return false;
  return std::any_of(NETWORK_SCHEMES.begin(), NETWORK_SCHEMES.end(), [&](std::string_view scheme) {
    if (path.size() < scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
      // The cast matters: tolower is undefined for a negative char, which a byte of an accented
      // letter can be.
      if (std::tolower(static_cast<unsigned char>(path[i])) != scheme[i]) return false;
    }
    return true;
  });
}

// The casts rely on cue_type matching the object's real class. STREAM takes the default branch
// although StreamCue derives from VideoCue.
FileCheckField* file_check_of(Cue& cue) {
  switch (cue.cue_type) {
    case CueType::AUDIO: return &static_cast<AudioCue&>(cue)._file_check;
    case CueType::VIDEO: return &static_cast<VideoCue&>(cue)._file_check;
    case CueType::IMAGE: return &static_cast<ImageCue&>(cue)._file_check;
    default: return nullptr;
  }
}

// The const_cast only reuses the switch: the other overload takes an address and writes nothing,
// and the result is const again.
const FileCheckField* file_check_of(const Cue& cue) { return file_check_of(const_cast<Cue&>(cue)); }

// Must cover the same kinds as file_check_of, since current_file_check pairs the two results.
const std::string* checked_file_path(const Cue& cue) {
  switch (cue.cue_type) {
    case CueType::AUDIO: return &static_cast<const AudioCue&>(cue).file_path;
    case CueType::VIDEO: return &static_cast<const VideoCue&>(cue).file_path;
    case CueType::IMAGE: return &static_cast<const ImageCue&>(cue).file_path;
    default: return nullptr;
  }
}

FileCheck current_file_check(const Cue& cue) {
  const FileCheckField* field = file_check_of(cue);
  const std::string* path = checked_file_path(cue);
  // Audio and video cues may name a network address too, so the path is tested as well as the
  // kind.
  if (!field || !path || path->empty() || is_network_url(*path)) return FileCheck::UNCHECKED;
  // After MISSING was published for "a.wav", a cue renamed to "b.wav" gets UNCHECKED until its own
  // file has been read.
  return field->for_path(*path);
}

// ---- AudioCue

AudioCue::AudioCue() : Cue(CueType::AUDIO) {}

// The span in file time: neither loop_count nor playback_rate enters into it.
double AudioCue::duration() const { return media_duration(); }

Json AudioCue::to_dict() const { return with_fields(Cue::to_dict(), *this, AUDIO_FIELDS); }

void AudioCue::_load_extra(const RecordReader& data) {
  read_fields(data, *this, AUDIO_FIELDS);
  // The path may have changed, so the old length is dropped until it is learnt again. The verdict
  // needs no reset, being tied to its path; storing 0.0 does not count as a length learnt.
  _file_duration = 0.0;
}

// ---- VideoCue and StreamCue

VideoCue::VideoCue(CueType cue_type) : Cue(cue_type) { sphere_init(*this); }

double VideoCue::duration() const { return media_duration(); }

Json VideoCue::to_dict() const { return with_fields(Cue::to_dict(), *this, VIDEO_FIELDS); }

void VideoCue::_load_extra(const RecordReader& data) {
  read_fields(data, *this, VIDEO_FIELDS);
  _file_duration = 0.0;
}

// Only the type differs: the record layout, loading and duration are those of VideoCue.
StreamCue::StreamCue() : VideoCue(CueType::STREAM) {}

// ---- ImageCue

ImageCue::ImageCue() : Cue(CueType::IMAGE) { sphere_init(*this); }

std::string_view ImageCue::icon() const { return "🖼"; }

Json ImageCue::to_dict() const { return with_fields(Cue::to_dict(), *this, IMAGE_FIELDS); }

void ImageCue::_load_extra(const RecordReader& data) { read_fields(data, *this, IMAGE_FIELDS); }

// ---- InVideoCue

InVideoCue::InVideoCue() : Cue(CueType::IN_VIDEO) { sphere_init(*this); }

std::string_view InVideoCue::icon() const { return "📷"; }

Json InVideoCue::to_dict() const { return with_fields(Cue::to_dict(), *this, IN_VIDEO_FIELDS); }

void InVideoCue::_load_extra(const RecordReader& data) { read_fields(data, *this, IN_VIDEO_FIELDS); }

// ---- InAudioCue

InAudioCue::InAudioCue() : Cue(CueType::IN_AUDIO) {}

std::string_view InAudioCue::icon() const { return "🎙"; }

Json InAudioCue::to_dict() const { return with_fields(Cue::to_dict(), *this, IN_AUDIO_FIELDS); }

void InAudioCue::_load_extra(const RecordReader& data) { read_fields(data, *this, IN_AUDIO_FIELDS); }

// ---- TextCue

bool text_within_bounds(std::string_view text) {
  // Line feeds are counted, and n feeds make n + 1 lines, hence the strict comparison: 999 feeds
  // are 1000 lines and pass, 1000 feeds do not.
  return text.size() <= TEXT_MAX_BYTES &&
         static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) < TEXT_MAX_LINES;
}

std::string bounded_text(std::string_view text) {
  std::size_t end = std::min(text.size(), TEXT_MAX_BYTES);
  std::size_t feeds = 0;
  for (std::size_t i = 0; i < end; ++i) {
    // Cuts at the 1000th feed and leaves it out; the 999 feeds kept make exactly 1000 lines, so
    // the result passes text_within_bounds.
    if (text[i] == '\n' && ++feeds == TEXT_MAX_LINES) {
      end = i;
      break;
    }
  }
  // Back to the start of a character when the cut fell inside one.
  if (end < text.size()) {
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  }
  // Example of the byte limit: if "é" fills bytes 65535 and 65536, end starts at 65536, inside it,
  // and steps back to 65535, so the whole letter is dropped.
  return std::string(text.substr(0, end));
}

TextCue::TextCue() : Cue(CueType::TEXT) {}

// Readings already clamp the hold, but the member is public and can be set directly; a negative
// hold counts as 0.
double TextCue::duration() const { return std::max(0.0, hold_time); }

std::string_view TextCue::icon() const { return "T"; }

Json TextCue::to_dict() const { return with_fields(Cue::to_dict(), *this, TEXT_FIELDS); }

void TextCue::_load_extra(const RecordReader& data) { read_fields(data, *this, TEXT_FIELDS); }

// Each base has to be named: one left out would be default-constructed and the copy would silently
// lose its fields. The play position is omitted on purpose and so takes its -1.0 initialiser.
VideoCue::VideoCue(const VideoCue& other)
    : Cue(other),
      MediaFileFields(other),
      MixerFields(other),
      PlacementFields(other),
      SphereFields(other),
      PictureEffectFields(other),
      AudioEffectFields(other) {}

// The implicit copy goes through the MediaFileFields copy constructor, so the learnt length and
// the verdict come along.
CuePtr AudioCue::clone() const { return CuePtr(new AudioCue(*this)); }
// Plain new within the class, because the copy constructor is protected and a std::make_ helper
// could not reach it.
CuePtr VideoCue::clone() const { return CuePtr(new VideoCue(*this)); }
// Without this override the inherited clone would build a plain VideoCue from a stream.
CuePtr StreamCue::clone() const { return CuePtr(new StreamCue(*this)); }
CuePtr ImageCue::clone() const { return CuePtr(new ImageCue(*this)); }
CuePtr InVideoCue::clone() const { return CuePtr(new InVideoCue(*this)); }
CuePtr InAudioCue::clone() const { return CuePtr(new InAudioCue(*this)); }
CuePtr TextCue::clone() const { return CuePtr(new TextCue(*this)); }

}  // namespace tvx
