#include "core/models/timeline_editing.h"

#include <algorithm>
#include <cmath>

#include "core/models/cue_control.h"
#include "core/models/cue_fields.h"
#include "core/models/cue_media.h"
#include "core/models/cue_ranges.h"

namespace tvx {
namespace {

constexpr double NO_CHANGE = 1e-9;
constexpr double END_OF_FILE = 1e-6;

double at_least(double value, double floor) { return value > floor ? value : floor; }

// A time the show keeps (cue_ranges.h): a drag at the far end of a zoomed-out timeline
// stops at a day.
double within_range(double value, double floor) { return std::min(at_least(value, floor), MAX_CUE_SECONDS); }

// Entry and exit points of a cue played from a file: audio and video, not streams.
MediaFileFields* media_of(Cue& cue) {
  if (cue.cue_type != CueType::AUDIO && cue.cue_type != CueType::VIDEO) return nullptr;
  return dynamic_cast<MediaFileFields*>(&cue);
}

// The field that carries the duration of a wait, fade or text cue.
double* duration_field(Cue& cue) {
  if (auto* wait = dynamic_cast<WaitCue*>(&cue)) return &wait->wait_duration;
  if (auto* fade = dynamic_cast<FadeCue*>(&cue)) return &fade->fade_duration;
  if (auto* text = dynamic_cast<TextCue*>(&cue)) return &text->hold_time;
  return nullptr;
}

bool write_if_changed(double& field, double value) {
  if (std::abs(field - value) < NO_CHANGE) return false;
  field = value;
  return true;
}

}  // namespace

std::vector<double> points_daccroche(const Block& block, std::string_view cue_id_exclu) {
  std::vector<double> points{0.0};
  for (const Clip& clip : block.clips) {
    if (clip.cue_id() == cue_id_exclu) continue;
    points.push_back(clip.start);
    if (!clip.instant()) points.push_back(clip.end());
    if (clip.lead_in > 0.0) points.push_back(clip.start - clip.lead_in);
  }
  return points;
}

double snap(double valeur, const std::vector<double>& cibles, double tolerance) {
  if (cibles.empty() || !(tolerance > 0.0)) return valeur;
  double nearest = cibles.front();
  for (double cible : cibles) {
    if (std::abs(cible - valeur) < std::abs(nearest - valeur)) nearest = cible;
  }
  return std::abs(nearest - valeur) <= tolerance ? nearest : valeur;
}

bool set_pre_wait(Cue& cue, double valeur) { return write_if_changed(cue.pre_wait, within_range(valeur, 0.0)); }

bool shift_pre_wait(Cue& cue, double delta) {
  const double old = at_least(cue.pre_wait, 0.0);
  const double value = within_range(old + delta, 0.0);
  if (std::abs(value - old) < NO_CHANGE) return false;
  cue.pre_wait = value;
  return true;
}

bool can_trim_end(const Cue& cue) {
  switch (cue.cue_type) {
    case CueType::AUDIO:
    case CueType::VIDEO:
    case CueType::WAIT:
    case CueType::FADE:
    case CueType::TEXT: return true;
    default: return false;
  }
}

bool set_duration(Cue& cue, double seconds) {
  double duration = within_range(seconds, MIN_DURATION);
  if (MediaFileFields* media = media_of(cue)) {
    const double entry = at_least(media->start_time, 0.0);
    const double file = media->_file_duration.load();
    // Before the file is probed nothing bounds the end, rather than crushing the clip.
    if (file > 0.0) duration = std::max(std::min(duration, file - entry), MIN_DURATION);
    const double end = std::min(entry + duration, MAX_CUE_SECONDS);
    if (file > 0.0 && end >= file - END_OF_FILE) {
      const bool changed = media->end_time != -1.0;
      media->end_time = -1.0;
      return changed;
    }
    return write_if_changed(media->end_time, end);
  }
  if (!can_trim_end(cue)) return false;
  double* field = duration_field(cue);
  return field && write_if_changed(*field, duration);
}

bool can_trim_start(const Cue& cue) { return cue.cue_type == CueType::AUDIO || cue.cue_type == CueType::VIDEO; }

bool set_trim_start(Cue& cue, double delta) {
  MediaFileFields* media = can_trim_start(cue) ? media_of(cue) : nullptr;
  if (!media) return false;
  const double entry = at_least(media->start_time, 0.0);
  const double file = media->_file_duration.load();
  const double hard_end = media->end_time > 0.0 ? media->end_time : file;
  double moved = at_least(entry + delta, 0.0);
  if (hard_end > 0.0 && moved > hard_end - MIN_DURATION) moved = at_least(hard_end - MIN_DURATION, 0.0);
  const double shift = moved - entry;
  if (std::abs(shift) < NO_CHANGE) return false;
  // Entering later into the file starts the cue later by as much: the exit stays put.
  media->start_time = moved;
  cue.pre_wait = at_least(cue.pre_wait + shift, 0.0);
  return true;
}

}  // namespace tvx
