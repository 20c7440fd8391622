#include "session/media_durations.h"

#include "audio/ffmpeg.h"
#include "core/logging.h"
#include "core/models/cue_media.h"

#include <unordered_map>

namespace tvx {

double probe_media_header(const std::string& path) {
  // The same guarded opening as decoding: a local path is read by a media demuxer only.
  const ffmpeg::Format format = ffmpeg::open_container(path, nullptr);
  if (format->duration > 0) return static_cast<double>(format->duration) / AV_TIME_BASE;
  const int index = ffmpeg::first_audio_stream(*format);
  if (index >= 0) return ffmpeg::announced_seconds(*format, *format->streams[index]);
  return 0.0;
}

namespace {

MediaFileFields* media_fields(Cue& cue) {
  if (cue.cue_type == CueType::AUDIO) return static_cast<AudioCue*>(&cue);
  if (cue.cue_type == CueType::VIDEO) return static_cast<VideoCue*>(&cue);
  return nullptr;
}

}  // namespace

MediaDurationProber::MediaDurationProber(Probe probe) : state_(std::make_shared<State>(std::move(probe))) {}

MediaDurationProber::~MediaDurationProber() { stop(); }

std::size_t MediaDurationProber::probe_cues_async(const CueVector& cues, Done on_done) {
  const CueVector found = media_info::cues_needing_probe(cues);
  if (found.empty()) {
    if (on_done) on_done(0);
    return 0;
  }
  Job job;
  job.on_done = std::move(on_done);
  for (const CuePtr& cue : found) job.items.push_back({cue, media_fields(*cue)->file_path});
  {
    std::lock_guard lock(state_->mutex);
    if (state_->stopping) return 0;
    state_->jobs.push_back(std::move(job));
  }
  if (worker_.finished()) worker_ = OwnedThread(THREAD_NAME, [state = state_] { run(state); });
  state_->wake.notify_one();
  return found.size();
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
// each cue's atomic length.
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
    std::unordered_map<std::string, double> probed;  // cues sharing a file cost one probe
    try {
      for (const Item& item : job.items) {
        {
          std::lock_guard lock(state->mutex);
          if (state->stopping) return;
        }
        MediaFileFields* media = media_fields(*item.cue);
        // Played meanwhile: the engine's length prevails over a header's.
        if (!media || media->_file_duration.load() > 0.0) continue;
        auto [known, fresh] = probed.try_emplace(item.path, 0.0);
        if (fresh) {
          try {
            known->second = state->probe ? state->probe(item.path) : 0.0;
          } catch (const std::exception&) {
            continue;  // a missing or unreadable file keeps its unknown length
          }
        }
        const double seconds = known->second;
        if (seconds > 0.0 && media->_file_duration.load() != seconds) {
          media->_file_duration.store(seconds);
          ++changed;
        }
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

}  // namespace tvx
