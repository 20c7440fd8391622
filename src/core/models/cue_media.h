// Cues that put media on stage: audio, video and stream files, still images,
// live inputs and surtitle texts.
#pragma once

#include <array>
#include <cstddef>
#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "core/models/cue.h"
#include "core/models/cue_fields.h"

namespace tvx {

// Address prefixes that make a media path a network stream (any letter case).
inline constexpr std::array<std::string_view, 11> NETWORK_SCHEMES{
    "rtsp://", "rtsps://", "rtmp://", "rtmps://", "srt://", "rist://",
    "udp://",  "rtp://",   "tcp://",  "http://",  "https://"};

bool is_network_url(std::string_view path);

class AudioCue : public Cue, public MediaFileFields, public MixerFields, public AudioEffectFields {
 public:
  AudioCue();

  double fade_in = 0.0;   // seconds of a linear rise at the start of the span
  double fade_out = 0.0;  // seconds of a linear fall at its end
  int output_patch = 0;   // fallback output device number; 0 = the system's default
  std::vector<int> output_channels;  // fallback channel list

  double duration() const override;
  Json to_dict() const override;
  void _load_extra(const RecordReader& data) override;

 protected:
  CuePtr clone() const override;
};

class VideoCue : public Cue,
                 public MediaFileFields,
                 public MixerFields,
                 public PlacementFields,
                 public SphereFields,
                 public PictureEffectFields,
                 public AudioEffectFields {
 public:
  explicit VideoCue(CueType cue_type = CueType::VIDEO);

  // Runtime: position in the file while playing, -1.0 when none.
  std::atomic<double> _play_position_sec{-1.0};

  double duration() const override;
  Json to_dict() const override;
  void _load_extra(const RecordReader& data) override;

 protected:
  VideoCue(const VideoCue& other);  // the play position starts afresh
  CuePtr clone() const override;
};

// A video cue whose file path is a network address.
class StreamCue : public VideoCue {
 public:
  StreamCue();

 protected:
  CuePtr clone() const override;
};

class ImageCue : public Cue, public PlacementFields, public SphereFields, public PictureEffectFields {
 public:
  ImageCue();

  std::string file_path;
  double hold_time = 0.0;  // seconds; 0 = until stopped
  // Runtime: what reading the picture's header last found.
  FileCheckField _file_check;

  std::string_view icon() const override;
  Json to_dict() const override;
  void _load_extra(const RecordReader& data) override;

 protected:
  CuePtr clone() const override;
};

class InVideoCue : public Cue,
                   public PlacementFields,
                   public SphereFields,
                   public PictureEffectFields,
                   public MixerFields {
 public:
  InVideoCue();

  std::string input_id;  // a configured live video input
  double hold_time = 0.0;

  std::string_view icon() const override;
  Json to_dict() const override;
  void _load_extra(const RecordReader& data) override;

 protected:
  CuePtr clone() const override;
};

class InAudioCue : public Cue, public MixerFields {
 public:
  InAudioCue();

  std::string input_id;  // a configured live audio input
  double hold_time = 0.0;

  std::string_view icon() const override;
  Json to_dict() const override;
  void _load_extra(const RecordReader& data) override;

 protected:
  CuePtr clone() const override;
};

// A surtitle is a few lines: a text cue's text holds at most this many bytes (UTF-8)
// and lines, so that no text costs the layout more than a moment.
inline constexpr std::size_t TEXT_MAX_BYTES = 64 * 1024;
inline constexpr std::size_t TEXT_MAX_LINES = 1000;

// Whether `text` stays within TEXT_MAX_BYTES and TEXT_MAX_LINES.
bool text_within_bounds(std::string_view text);
// `text` cut to its first TEXT_MAX_LINES lines and TEXT_MAX_BYTES bytes, never inside
// a UTF-8 character.
std::string bounded_text(std::string_view text);

class TextCue : public Cue {
 public:
  TextCue();

  std::string text;
  std::string surface_id;
  double hold_time = 0.0;  // also the cue's duration
  std::string font_family;
  int font_size = 48;  // pixels
  bool bold = false;
  bool italic = false;
  bool underline = false;
  std::string text_color = "#ffffff";
  std::string highlight_color;
  std::string bg_color;
  double fade_in = 1.0;
  double fade_out = 1.0;
  std::string valign = "bottom";  // "bottom", "center" or "top"

  double duration() const override;
  std::string_view icon() const override;
  Json to_dict() const override;
  void _load_extra(const RecordReader& data) override;

 protected:
  CuePtr clone() const override;
};

// The file verdict of an audio, video or image cue; null for every other kind (a
// stream's address is never read as a file).
const FileCheckField* file_check_of(const Cue& cue);
FileCheckField* file_check_of(Cue& cue);
// The path that verdict is about: the cue's file; null where file_check_of is.
const std::string* checked_file_path(const Cue& cue);
// GUI thread (reads the cue's path): the verdict on the file the cue names now.
FileCheck current_file_check(const Cue& cue);

// Hold times become timer milliseconds: readings clamp them to the editors' ranges.
inline constexpr double MAX_HOLD_PICTURE = 3600.0;   // image and live video cues
inline constexpr double MAX_HOLD_SOUND_TEXT = 36000.0;  // live audio and text cues

}  // namespace tvx
