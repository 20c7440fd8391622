// Field groups that several cue classes hold, each defined once with its field list
// (record.h). A cue class derives from Cue (its only cue base) and from the groups it
// holds, so generic code finds a group with dynamic_cast (does this cue have mixer
// fields?); its own field list calls the groups' lists where their keys stand.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "core/models/enveloppe_volume.h"
#include "core/models/geometry_ranges.h"
#include "core/models/record.h"

namespace tvx {

// The links of the five fader pairs, written as a list of five booleans. A list, a
// text (one per character) or a map (one per key) is read by truth value; any other
// value fails the record.
struct FaderLinks {
  void write(Json& record, std::string_view key, const std::array<bool, 5>& links) const;
  void read(const RecordReader& data, std::string_view key, std::array<bool, 5>& links) const;
};
inline constexpr FaderLinks FADER_LINKS{};

// Master level and per-channel faders of the ten-channel patch, in dB.
struct MixerFields {
  double volume = 0.0;        // 0 = unity
  OrderedMap<double> faders;  // patch channel "1".."10" to dB
  std::array<bool, 5> fader_links{};  // pairs 1-2, 3-4, 5-6, 7-8, 9-10

  virtual ~MixerFields() = default;
};

inline constexpr auto MIXER_FIELDS = [](auto& field) {
  field("volume", &MixerFields::volume, 0.0);
  field("faders", &MixerFields::faders);
  field("fader_links", &MixerFields::fader_links, {}, FADER_LINKS);
};

struct AudioEffectFields {
  bool afx_enabled = false;
  std::string afx_type = "none";
  OrderedMap<double> afx_params;

  virtual ~AudioEffectFields() = default;
};

inline constexpr auto AUDIO_EFFECT_FIELDS = [](auto& field) {
  field("afx_enabled", &AudioEffectFields::afx_enabled, false);
  field("afx_type", &AudioEffectFields::afx_type, "none");
  field("afx_params", &AudioEffectFields::afx_params);
};

// Played span of a media file (file time) and its repetition.
struct TrimLoopFields {
  double start_time = 0.0;
  double end_time = -1.0;  // 0 or less: the end of the file
  bool loop = false;
  int loop_count = 0;  // passes while looping; 0 = without end

  virtual ~TrimLoopFields() = default;
};

// Where a picture sits on its projection surface.
struct PlacementFields {
  std::string surface_id;
  bool fullscreen = true;
  double opacity = 1.0;
  double scale_x = 100.0;  // percent of the surface
  double scale_y = 100.0;
  bool lock_aspect = true;
  int pos_x = 0;  // surface pixels
  int pos_y = 0;
  double rot_x = 0.0;  // degrees
  double rot_y = 0.0;
  double rot_z = 0.0;

  virtual ~PlacementFields() = default;
};

// The frame of a placement: every field but the surface and fullscreen, which stand
// elsewhere in the records.
inline constexpr auto FRAME_FIELDS = [](auto& field) {
  field("opacity", &PlacementFields::opacity, 1.0);
  field("scale_x", &PlacementFields::scale_x, 100.0, InRange{ranges::SCALE});
  field("scale_y", &PlacementFields::scale_y, 100.0, InRange{ranges::SCALE});
  field("lock_aspect", &PlacementFields::lock_aspect, true);
  field("pos_x", &PlacementFields::pos_x, 0, InRange{ranges::POSITION});
  field("pos_y", &PlacementFields::pos_y, 0, InRange{ranges::POSITION});
  field("rot_x", &PlacementFields::rot_x, 0.0, InRange{ranges::TURN});
  field("rot_y", &PlacementFields::rot_y, 0.0, InRange{ranges::TURN});
  field("rot_z", &PlacementFields::rot_z, 0.0, InRange{ranges::TURN});
};

struct PictureEffectFields {
  bool fx_enabled = false;
  std::string fx_type = "none";
  OrderedMap<double> fx_params;

  virtual ~PictureEffectFields() = default;
};

inline constexpr auto PICTURE_EFFECT_FIELDS = [](auto& field) {
  field("fx_enabled", &PictureEffectFields::fx_enabled, false);
  field("fx_type", &PictureEffectFields::fx_type, "none");
  field("fx_params", &PictureEffectFields::fx_params);
};

// Layout of spherical media and the turn of the virtual sphere.
inline constexpr std::array<std::string_view, 4> SPHERE_FORMATS{"normale", "domemaster", "equirect",
                                                                 "dual_fisheye"};

struct SphereFields {
  std::string sphere_format = "normale";
  double sphere_fov = 180.0;     // degrees, fisheye lens field
  double sphere_lacet = 0.0;     // yaw, degrees
  double sphere_tangage = 0.0;   // pitch, degrees
  double sphere_roulis = 0.0;    // roll, degrees
  bool sphere_miroir = false;

  virtual ~SphereFields() = default;
};

// Unknown formats read as "normale"; angles must be decimals (numbers or texts).
inline constexpr auto SPHERE_FIELDS = [](auto& field) {
  field("sphere_format", &SphereFields::sphere_format, SPHERE_FORMATS[0], OneOf{SPHERE_FORMATS});
  field("sphere_fov", &SphereFields::sphere_fov, 180.0, InRange{ranges::FISHEYE_FOV});
  field("sphere_lacet", &SphereFields::sphere_lacet, 0.0, InRange{ranges::TURN});
  field("sphere_tangage", &SphereFields::sphere_tangage, 0.0, InRange{ranges::TURN});
  field("sphere_roulis", &SphereFields::sphere_roulis, 0.0, InRange{ranges::TURN});
  field("sphere_miroir", &SphereFields::sphere_miroir, false);
};

void sphere_init(SphereFields& cue);
Json sphere_vers_dict(const SphereFields& cue);
void sphere_depuis_dict(SphereFields& cue, const RecordReader& data);

// What the last reading of a media file's header found. Only the three faults mark a
// cue; a file not read yet counts as present.
enum class FileCheck {
  UNCHECKED,   // not read yet, or the path changed since
  PLAYABLE,    // a file of a kind the program plays
  MISSING,     // no such file
  UNREADABLE,  // there, but it cannot be opened (rights, a folder, a device)
  NOT_MEDIA,   // opened, but no reader understands it
};

inline bool is_fault(FileCheck check) {
  return check == FileCheck::MISSING || check == FileCheck::UNREADABLE || check == FileCheck::NOT_MEDIA;
}

// Runtime, never saved: the verdict on a cue's media file with the path it is about,
// so that a verdict on a file the cue no longer names counts for nothing. Written by
// the thread that reads the header, read by the GUI on every cue table rebuild.
class FileCheckField {
 public:
  FileCheckField() = default;
  // A snapshot's copy keeps what was found, as it keeps the file's length.
  FileCheckField(const FileCheckField& other);
  FileCheckField& operator=(const FileCheckField&) = delete;

  // Any thread: the verdict on `path`, UNCHECKED when the last one was on another path.
  FileCheck for_path(const std::string& path) const;
  // Header-reading thread: the verdict on `path`, replacing any earlier one. True when
  // the earlier one was on another file: the cue's file was changed since.
  bool publish(std::string path, FileCheck check);

 private:
  mutable std::mutex mutex_;  // guards the pair, never held while a file is read
  std::string path_;
  FileCheck check_ = FileCheck::UNCHECKED;
};

// A media file's length in seconds, 0.0 while unknown. Every length learnt (a store of
// a new positive value) is counted process-wide, so that whoever keeps lengths by file
// knows whether any cue learnt one since it last looked, without reading every cue.
class FileLength : public std::atomic<double> {
 public:
  using std::atomic<double>::atomic;
  // Any thread; lock-free, as the atomic itself.
  void store(double seconds, std::memory_order order = std::memory_order_seq_cst) noexcept {
    const double before = exchange(seconds, order);
    if (seconds > 0.0 && seconds != before) learnt_.fetch_add(1, std::memory_order_relaxed);
  }
  double operator=(double seconds) noexcept {
    store(seconds);
    return seconds;
  }
  // Puts back the length this cue already had (counted when it was learnt).
  void keep(double seconds) noexcept { std::atomic<double>::store(seconds); }
  // How many lengths were learnt so far, by any cue.
  static std::uint64_t learnt() noexcept { return learnt_.load(std::memory_order_relaxed); }

 private:
  static inline std::atomic<std::uint64_t> learnt_{0};
};

// The sound of a media file: shared by audio and video cues.
struct MediaFileFields : TrimLoopFields {
  MediaFileFields() = default;
  // A snapshot's copy: the envelope's current points are shared and the learnt length kept.
  MediaFileFields(const MediaFileFields& other);
  MediaFileFields& operator=(const MediaFileFields&) = delete;

  std::string file_path;
  VolumeEnvField volume_env;
  double playback_rate = 1.0;
  // Runtime: the file's length once learnt (0.0 = unknown); probes and engines write it.
  FileLength _file_duration{0.0};
  // Runtime: what reading the file's header last found.
  FileCheckField _file_check;

  // The played span in file time, never negative.
  double media_duration() const;
};

// Outcome of the last send of a network device cue.
struct DeviceReport {
  std::string last_response;             // readable outcome, "ERREUR…" on failure
  std::optional<bool> last_response_ok;  // unset until a send has been reported
  double last_response_at = 0.0;         // seconds since the epoch; 0.0 = never
};

// The report of HTTP, TCP/UDP and MQTT cues: written by the send thread, polled
// by the GUI. One report is published whole, so a reader that sees a new time
// sees its text and outcome.
class DeviceReportFields {
 public:
  DeviceReportFields() = default;
  // A snapshot's copy starts with no report: reports are written to the live cue.
  DeviceReportFields(const DeviceReportFields&) {}
  DeviceReportFields& operator=(const DeviceReportFields&) = delete;
  virtual ~DeviceReportFields() = default;

  DeviceReport report() const;
  // Send thread: text, then outcome (false when the text begins with "ERREUR"), then time.
  void publish_report(std::string text, double at_epoch_seconds);
  void clear_report();

 private:
  mutable std::mutex mutex_;
  DeviceReport report_;
};

}  // namespace tvx
