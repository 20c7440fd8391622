#include "session/media_durations.h"

#include "audio/decoding/ffmpeg.h"
#include "core/logging.h"
#include "core/models/cue_media.h"

#include <QImageReader>
#include <QString>

namespace tvx {

double probe_media_header(const std::string& path) {
  // The same guarded opening as decoding: a local path is read by a media demuxer only.
  const ffmpeg::Format format = ffmpeg::open_container(path, nullptr);
  if (format->duration > 0) return static_cast<double>(format->duration) / AV_TIME_BASE;
  const int index = ffmpeg::first_audio_stream(*format);
  if (index >= 0) return ffmpeg::announced_seconds(*format, *format->streams[index]);
  return 0.0;
}

media_info::HeaderReading read_media_header(const std::string& path, CueType kind) {
  if (kind != CueType::IMAGE) return media_info::DurationCache::shared().read_header(path);
  if (path.empty() || is_network_url(path)) return {};
  if (const std::optional<FileCheck> fault = media_info::file_fault(path)) return {*fault, 0.0};
  // The header only: the format and the size, never the pixels.
  QImageReader reader(QString::fromStdString(path));
  return {reader.canRead() ? FileCheck::PLAYABLE : FileCheck::NOT_MEDIA, 0.0};
}

namespace {

MediaFileFields* media_fields(Cue& cue) {
  if (cue.cue_type == CueType::AUDIO) return static_cast<AudioCue*>(&cue);
  if (cue.cue_type == CueType::VIDEO) return static_cast<VideoCue*>(&cue);
  return nullptr;
}

const char* fault_text(FileCheck check) {
  switch (check) {
    case FileCheck::MISSING: return "introuvable";
    case FileCheck::UNREADABLE: return "illisible";
    default: return "non reconnu comme média";
  }
}

}  // namespace

MediaDurationProber::MediaDurationProber(Probe probe)
    : probe_(std::make_shared<const Probe>(std::move(probe))), waiting_(std::make_shared<Waiting>()) {}

MediaDurationProber::~MediaDurationProber() = default;  // the queue stops as it goes, unless stopped

std::size_t MediaDurationProber::probe_cues_async(const CueVector& cues, Done on_done) {
  return queue(media_info::cues_needing_check(cues), std::move(on_done));
}

std::size_t MediaDurationProber::check_cues_async(const CueVector& cues, Done on_done) {
  CueVector found;
  for (const CuePtr& cue : cues) {
    const std::string* path = cue ? checked_file_path(*cue) : nullptr;
    if (path && !path->empty() && !is_network_url(*path)) found.push_back(cue);
  }
  return queue(found, std::move(on_done));
}

std::size_t MediaDurationProber::queue(const CueVector& found, Done on_done) {
  if (jobs_.stopping()) return 0;
  std::vector<Item> items;
  {
    std::lock_guard lock(waiting_->mutex);
    // A cue still waiting with the same file is read once: the edits of a fader drag
    // on a stalled share do not pile up behind the reading that hangs.
    for (const CuePtr& cue : found) {
      const std::string& path = *checked_file_path(*cue);
      if (!waiting_->items.contains({cue, path})) items.push_back({cue, path, cue->cue_type, keep_unreadable_lengths_});
    }
    for (const Item& item : items) waiting_->items.insert({item.cue, item.path});
  }
  if (items.empty()) {
    if (on_done) on_done(0);
    return 0;
  }
  const std::size_t count = items.size();
  const bool queued =
      jobs_.post([probe = probe_, waiting = waiting_, items, on_done = std::move(on_done)](JobQueue::Run& run) {
        probe_request(run, *probe, *waiting, items, on_done);
      });
  if (!queued) {
    std::lock_guard lock(waiting_->mutex);
    for (const Item& item : items) waiting_->items.erase(waiting_->items.find({item.cue, item.path}));
    return 0;
  }
  return count;
}

void MediaDurationProber::stop() {
  jobs_.stop(STOP_WAIT_S);
  std::lock_guard lock(waiting_->mutex);
  waiting_->items.clear();
}

// Worker thread: owns nothing but the request it took and what the queue shares;
// writes only each cue's atomic length and its verdict, behind the verdict's own lock.
void MediaDurationProber::probe_request(JobQueue::Run& run, const Probe& probe, Waiting& waiting,
                                        const std::vector<Item>& items, const Done& on_done) {
  {
    std::lock_guard lock(waiting.mutex);
    for (const Item& item : items) {
      const auto it = waiting.items.find({item.cue, item.path});
      if (it != waiting.items.end()) waiting.items.erase(it);
    }
  }
  int changed = 0;
  // Cues sharing a file cost one reading; a picture and a sound of one path are two.
  Probed probed;
  try {
    for (const Item& item : items) {
      if (run.stopping()) return;
      if (take(probe, item, probed)) ++changed;
    }
  } catch (const std::exception& e) {
    spdlog::warn("[MediaProbe] sondage des durees interrompu : {}", e.what());
    changed = 0;
  }
  try {
    if (on_done) on_done(changed);
  } catch (const std::exception& e) {
    spdlog::warn("[MediaProbe] sondage des durees interrompu : {}", e.what());
  }
}

bool MediaDurationProber::take(const Probe& probe, const Item& item, Probed& probed) {
  auto [known, fresh] = probed.try_emplace({item.path, item.kind == CueType::IMAGE});
  if (fresh) {
    try {
      if (probe) known->second = probe(item.path, item.kind);
    } catch (const std::exception&) {
      return false;  // nothing learnt: the cues of that file stay as they were
    }
  }
  const media_info::HeaderReading& reading = known->second;
  bool changed = false;
  bool other_file = false;
  if (FileCheckField* field = file_check_of(*item.cue); field && reading.check != FileCheck::UNCHECKED) {
    const FileCheck before = field->for_path(item.path);
    other_file = field->publish(item.path, reading.check);
    // Not read yet and readable look alike in the views; any fault shows its own reason.
    if (is_fault(before) || is_fault(reading.check)) changed = before != reading.check;
    if (changed && is_fault(reading.check)) {
      spdlog::warn("[MediaProbe] fichier {} : {}", fault_text(reading.check), item.path);
    }
  }
  // Played meanwhile: the engine's length prevails over a header's; but a length known
  // before the cue was given another file is that file's, and a file that cannot be
  // read has none: the views show no length rather than another file's. A client's
  // unreadable file keeps the length the host gave: the file is the host's.
  MediaFileFields* media = media_fields(*item.cue);
  if (media) {
    const double known = media->_file_duration.load();
    const bool replaced = other_file || (is_fault(reading.check) && !item.keep_length);
    if (replaced ? known != reading.seconds : reading.seconds > 0.0 && !(known > 0.0)) {
      media->_file_duration.store(reading.seconds);
      changed = true;
    }
  }
  return changed;
}

}  // namespace tvx
