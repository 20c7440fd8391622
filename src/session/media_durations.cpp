#include "session/media_durations.h"

#include "audio/ffmpeg.h"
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

MediaDurationProber::MediaDurationProber(Probe probe) : state_(std::make_shared<State>(std::move(probe))) {}

MediaDurationProber::~MediaDurationProber() { stop(); }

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
  std::vector<Item> items;
  {
    std::lock_guard lock(state_->mutex);
    if (state_->stopping) return 0;
    // A cue still waiting with the same file is read once: the edits of a fader drag
    // on a stalled share do not pile up behind the reading that hangs.
    const auto waiting = [&](const CuePtr& cue, const std::string& path) {
      for (const Job& queued : state_->jobs)
        for (const Item& item : queued.items)
          if (item.cue == cue && item.path == path) return true;
      return false;
    };
    for (const CuePtr& cue : found) {
      const std::string& path = *checked_file_path(*cue);
      if (!waiting(cue, path)) items.push_back({cue, path, cue->cue_type});
    }
    if (!items.empty()) state_->jobs.push_back(Job{items, on_done});
  }
  if (items.empty()) {
    if (on_done) on_done(0);
    return 0;
  }
  if (worker_.finished()) worker_ = OwnedThread(THREAD_NAME, [state = state_] { run(state); });
  state_->wake.notify_one();
  return items.size();
}

void MediaDurationProber::stop() {
  {
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
    state_->jobs.clear();
  }
  state_->wake.notify_all();
  if (!worker_.join_for(STOP_WAIT_S)) {
    spdlog::warn("[MediaProbe] lecture d'un fichier toujours en cours a l'arret : laissee finir seule");
  }
}

// Worker thread: owns nothing but the job it took and the shared state; writes only
// each cue's atomic length and its verdict, behind the verdict's own lock.
void MediaDurationProber::run(const std::shared_ptr<State>& state) {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(state->mutex);
      state->wake.wait(lock, [&] { return state->stopping || !state->jobs.empty(); });
      if (state->stopping) return;
      job = std::move(state->jobs.front());
      state->jobs.pop_front();
    }
    int changed = 0;
    // Cues sharing a file cost one reading; a picture and a sound of one path are two.
    std::map<std::pair<std::string, bool>, media_info::HeaderReading> probed;
    try {
      for (const Item& item : job.items) {
        {
          std::lock_guard lock(state->mutex);
          if (state->stopping) return;
        }
        if (take(*state, item, probed)) ++changed;
      }
    } catch (const std::exception& e) {
      spdlog::warn("[MediaProbe] sondage des durees interrompu : {}", e.what());
      changed = 0;
    }
    try {
      if (job.on_done) job.on_done(changed);
    } catch (const std::exception& e) {
      spdlog::warn("[MediaProbe] sondage des durees interrompu : {}", e.what());
    }
  }
}

bool MediaDurationProber::take(State& state, const Item& item,
                               std::map<std::pair<std::string, bool>, media_info::HeaderReading>& probed) {
  auto [known, fresh] = probed.try_emplace({item.path, item.kind == CueType::IMAGE});
  if (fresh) {
    try {
      if (state.probe) known->second = state.probe(item.path, item.kind);
    } catch (const std::exception&) {
      return false;  // nothing learnt: the cues of that file stay as they were
    }
  }
  const media_info::HeaderReading& reading = known->second;
  bool changed = false;
  if (FileCheckField* field = file_check_of(*item.cue); field && reading.check != FileCheck::UNCHECKED) {
    const FileCheck before = field->for_path(item.path);
    field->publish(item.path, reading.check);
    // Not read yet and readable look alike in the views; any fault shows its own reason.
    if (is_fault(before) || is_fault(reading.check)) changed = before != reading.check;
    if (changed && is_fault(reading.check)) {
      spdlog::warn("[MediaProbe] fichier {} : {}", fault_text(reading.check), item.path);
    }
  }
  // Played meanwhile: the engine's length prevails over a header's.
  MediaFileFields* media = media_fields(*item.cue);
  if (media && reading.seconds > 0.0 && !(media->_file_duration.load() > 0.0)) {
    media->_file_duration.store(reading.seconds);
    changed = true;
  }
  return changed;
}

}  // namespace tvx
