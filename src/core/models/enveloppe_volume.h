// Volume envelope of a media cue: points [t, dB] in media-file time, interpolated
// linearly in decibels, -90 dB meaning exact silence.
//
// A cue's envelope is an immutable, normalised snapshot replaced whole by the GUI
// thread (VolumeEnvField); the audio callback reads it through a SourceEnveloppe
// without locking or allocating.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/models/json_fwd.h"

namespace tvx {

inline constexpr double DB_SILENCE = -90.0;       // gain exactly 0; lowest level a point holds
inline constexpr double DB_MAX = 12.0;            // highest level a point holds
inline constexpr double ECART_MIN = 0.02;         // smallest distance between two points, seconds
inline constexpr double AFFICHAGE_DB_MIN = -60.0; // bottom of the editor's visible scale
inline constexpr double ZONE_SILENCE = 0.04;      // fraction of the editor's height meaning silence

struct EnvPoint {
  double t = 0.0;   // seconds of the media file
  double db = 0.0;  // level in decibels
  friend bool operator==(const EnvPoint&, const EnvPoint&) = default;
};
using EnvPoints = std::vector<EnvPoint>;

// A normalised envelope as a cue holds it, shared with the audio threads.
using EnvelopePtr = std::shared_ptr<const EnvPoints>;

// Normalised copy: finite points only, times >= 0 fixed to 3 decimals, levels
// clamped to [DB_SILENCE, DB_MAX] fixed to 2 decimals, sorted, later duplicates
// winning, neighbours at least ECART_MIN apart (the later of two close points survives).
EnvPoints normaliser(const EnvPoints& points);

// The same from a record's value: anything that is not a list gives no points;
// items without two readable numbers (numbers or texts holding one) are skipped.
EnvPoints normaliser(const Json& points);

// The record form: [[t, dB], ...].
Json envelope_to_json(const EnvPoints& points);

// Level in dB at time t (0.0 without points).
double db_a(const EnvPoints& points, double t);

// n linear gains for samples at t0 + k*dt, or nothing when there is no envelope or n <= 0.
std::optional<std::vector<float>> gains_bloc(const EnvPoints& points, double t0, long n, double dt);

// Adds a point, or grabs the first one closer than ECART_MIN: the normalised list and the index.
std::pair<EnvPoints, int> inserer(const EnvPoints& points, double t, double db);

// Moves the point at index between its neighbours (and before t_max): the list and index.
std::pair<EnvPoints, int> deplacer(const EnvPoints& points, int index, double t, double db,
                                   std::optional<double> t_max = std::nullopt);

// The normalised list without the point at index (unchanged for an index outside it).
EnvPoints supprimer(const EnvPoints& points, int index);

// Editor scale: fraction of the height from the top (0) to the bottom (1) and back.
double db_depuis_fraction(double fraction);
double fraction_depuis_db(double db);

// The envelope field of a cue. Any thread reads the current snapshot; the GUI thread
// replaces it. A replaced snapshot is kept here until no reader holds it any more,
// so an audio thread never releases the last reference (and never frees memory).
class VolumeEnvField {
 public:
  VolumeEnvField();
  // Any thread may read `other`: the copy holds the same snapshot, no points are copied.
  VolumeEnvField(const VolumeEnvField& other) : current_(other.get()) {}
  VolumeEnvField& operator=(const VolumeEnvField&) = delete;

  // Any thread.
  EnvelopePtr get() const { return current_.load(std::memory_order_acquire); }
  const EnvPoints& points_unsafe_gui() const;  // GUI thread only: the points without a reference

  // GUI thread: normalises the points and publishes them in one step.
  void set(const EnvPoints& points);

  bool empty() const { return get()->empty(); }

 private:
  std::atomic<EnvelopePtr> current_;
  std::vector<EnvelopePtr> retired_;  // GUI thread only
};

// Reader of one playing cue's envelope, owned by its player.
class SourceEnveloppe {
 public:
  // The source returns the cue's current snapshot (normalised, as VolumeEnvField
  // guarantees) or null. It is called on the audio thread once per block.
  using Source = std::function<EnvelopePtr()>;

  explicit SourceEnveloppe(Source source);

  // Audio thread. Writes n gains into out (the caller's buffer of at least n floats)
  // and returns true; returns false, leaving out untouched, when there is no
  // envelope, the source fails, or n <= 0. Never allocates, locks, logs or throws;
  // the reference it drops when the envelope changes is never the last one when the
  // snapshot comes from a VolumeEnvField.
  bool gains(double t0, long n, double dt, float* out) noexcept;

 private:
  Source _source;
  EnvelopePtr _cle;  // snapshot of the last block (the cache key and the arrays)
};

}  // namespace tvx
