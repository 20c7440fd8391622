// Peaks made off the interface's thread for a waveform widget: one owned worker
// decodes the paths asked for, one after another, stores each result in the shared
// cache and hands it, or the failure, with its path to the caller's callback. The
// worker never consults the cache: the widget looks there itself first.
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>

#include "core/job_queue.h"
#include "media_info/peaks.h"

namespace tvx::media_info {

struct PeaksResult {
  std::string path;
  std::optional<Peaks> peaks;  // set on success
  // On failure, the label's text: "Extraction audio: " or "Erreur: " and the library's
  // text, or EMPTY_STREAM_LABEL, a French source text the widget translates.
  std::string error;
  std::string reason;  // the library's text that ends `error`, for the label to word
  bool empty_stream = false;  // `error` is EMPTY_STREAM_LABEL
  bool ok() const { return peaks.has_value(); }
};

inline constexpr const char* EMPTY_STREAM_LABEL = "Flux audio vide";

class PeaksLoader {
 public:
  // Called once per load, on the worker thread.
  using Done = std::function<void(PeaksResult)>;

  static constexpr const char* THREAD_NAME = "tvx-peaks";
  // How long stop() waits for a decoding to break off.
  static constexpr double STOP_WAIT_S = 2.0;

  PeaksLoader();
  ~PeaksLoader();
  PeaksLoader(const PeaksLoader&) = delete;
  PeaksLoader& operator=(const PeaksLoader&) = delete;

  // Queues `path`; false (and no call of `done`) once stopped.
  bool load(std::string path, Done done);

  // Drops what is queued, breaks off the decoding under way (its callback is not
  // called) and joins the worker within STOP_WAIT_S. Idempotent.
  void stop();

 private:
  JobQueue jobs_{"[Waveform] ", THREAD_NAME};  // its worker made at the first load
};

// One load as the worker runs it (logs its "[Waveform] " lines): the result or the
// failure text. Stores a success in the shared cache.
PeaksResult load_peaks_now(const std::string& path, const std::atomic<bool>* stop = nullptr);

}  // namespace tvx::media_info
