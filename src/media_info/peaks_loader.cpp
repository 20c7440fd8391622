#include "media_info/peaks_loader.h"

#include "core/logging.h"
#include "media_info/file_stamp.h"
#include "media_info/peaks_cache.h"

namespace tvx::media_info {

PeaksResult load_peaks_now(const std::string& path, const std::atomic<bool>* stop) {
  PeaksResult result;
  result.path = path;
  const std::optional<FileStamp> stamp = regular_file_stamp(path);
  try {
    Peaks peaks = decode_peaks_traced(path, stop);
    if (stamp && peaks.duration > 0.0) PeaksCache::shared().store_computed(path, peaks, *stamp);
    result.peaks = std::move(peaks);
  } catch (const PeaksError& e) {
    if (stop && stop->load()) return result;  // broken off at quit: nobody reads it
    switch (e.kind()) {
      case PeaksError::Kind::EMPTY_STREAM:
        result.error = EMPTY_STREAM_LABEL;
        result.empty_stream = true;
        break;
      case PeaksError::Kind::CONTAINER:
        spdlog::info("[Waveform] EXCEPTION extraction audio: {}", e.what());
        spdlog::error("[Waveform] extraction audio de {} : {}", path, e.what());
        result.error = std::string("Extraction audio: ") + e.what();
        break;
      case PeaksError::Kind::SOUND_FILE: result.error = std::string("Erreur: ") + e.what(); break;
    }
  } catch (const std::exception& e) {
    // Out of memory and the like: the container path logs its failures, the other not.
    result.error = std::string(uses_container_path(path) ? "Extraction audio: " : "Erreur: ") + e.what();
  }
  return result;
}

PeaksLoader::PeaksLoader() : state_(std::make_shared<State>()) {}

PeaksLoader::~PeaksLoader() { stop(); }

bool PeaksLoader::load(std::string path, Done done) {
  {
    std::lock_guard lock(state_->mutex);
    if (state_->stopping) return false;
    state_->jobs.push_back(Job{std::move(path), std::move(done)});
  }
  if (worker_.finished()) worker_ = OwnedThread(THREAD_NAME, [state = state_] { run(state); });
  state_->wake.notify_one();
  return true;
}

void PeaksLoader::stop() {
  {
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
    state_->jobs.clear();
  }
  state_->stop_decoding.store(true);
  state_->wake.notify_all();
  if (!worker_.join_for(STOP_WAIT_S)) {
    spdlog::warn("[Waveform] lecture d'un fichier toujours en cours a l'arret : laissee finir seule");
  }
}

// Worker thread: holds the shared state, so the loader may go first after a bounded stop.
void PeaksLoader::run(const std::shared_ptr<State>& state) {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(state->mutex);
      state->wake.wait(lock, [&] { return state->stopping || !state->jobs.empty(); });
      if (state->stopping) return;
      job = std::move(state->jobs.front());
      state->jobs.pop_front();
    }
    PeaksResult result = load_peaks_now(job.path, &state->stop_decoding);
    {
      std::lock_guard lock(state->mutex);
      if (state->stopping) return;  // broken off: nobody waits for it
    }
    try {
      if (job.done) job.done(std::move(result));
    } catch (const std::exception& e) {
      spdlog::warn("[Waveform] remise des peaks de {} : {}", job.path, e.what());
    }
  }
}

}  // namespace tvx::media_info
