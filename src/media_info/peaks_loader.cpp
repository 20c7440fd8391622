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
        result.reason = e.what();
        break;
      case PeaksError::Kind::SOUND_FILE:
        result.error = std::string("Erreur: ") + e.what();
        result.reason = e.what();
        break;
    }
  } catch (const std::exception& e) {
    // Out of memory and the like: the container path logs its failures, the other not.
    result.error = std::string(uses_container_path(path) ? "Extraction audio: " : "Erreur: ") + e.what();
    result.reason = e.what();
  }
  return result;
}

PeaksLoader::PeaksLoader() = default;

PeaksLoader::~PeaksLoader() = default;  // the queue stops as it goes, unless stopped

bool PeaksLoader::load(std::string path, Done done) {
  // Worker thread: the job holds its path and callback; the queue's flag breaks the
  // decoding off at a stop, and then nothing is handed over.
  return jobs_.post([path = std::move(path), done = std::move(done)](JobQueue::Run& run) {
    PeaksResult result = load_peaks_now(path, &run.stop_flag());
    run.hand_over([&] {
      try {
        if (done) done(std::move(result));
      } catch (const std::exception& e) {
        spdlog::warn("[Waveform] remise des peaks de {} : {}", path, e.what());
      }
    });
  });
}

void PeaksLoader::stop() { jobs_.stop(STOP_WAIT_S); }

}  // namespace tvx::media_info
