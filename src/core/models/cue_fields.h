// Field groups that several cue classes hold, each defined once. A cue class
// derives from Cue (its only cue base) and from the groups it holds, so generic
// code finds a group with dynamic_cast (does this cue have mixer fields?).
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "core/models/enveloppe_volume.h"
#include "core/models/record.h"

namespace tvx {

// Master level and per-channel faders of the ten-channel patch, in dB.
struct MixerFields {
  double volume = 0.0;        // 0 = unity
  OrderedMap<double> faders;  // patch channel "1".."10" to dB
  std::array<bool, 5> fader_links{};  // pairs 1-2, 3-4, 5-6, 7-8, 9-10

  virtual ~MixerFields() = default;
};

struct AudioEffectFields {
  bool afx_enabled = false;
  std::string afx_type = "none";
  OrderedMap<double> afx_params;

  virtual ~AudioEffectFields() = default;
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

struct PictureEffectFields {
  bool fx_enabled = false;
  std::string fx_type = "none";
  OrderedMap<double> fx_params;

  virtual ~PictureEffectFields() = default;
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

void sphere_init(SphereFields& cue);
Json sphere_vers_dict(const SphereFields& cue);
// Unknown formats read as "normale"; angles must be decimals (numbers or texts).
void sphere_depuis_dict(SphereFields& cue, const RecordReader& data);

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
  std::atomic<double> _file_duration{0.0};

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

// Readers shared by the classes that hold these groups.
std::array<bool, 5> read_fader_links(const RecordReader& data);
Json fader_links_to_json(const std::array<bool, 5>& links);

}  // namespace tvx
