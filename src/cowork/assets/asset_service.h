// The host's previews for its collaborators: waveforms and first-frame thumbnails of
// the show's own media, computed on a small pool of worker threads and kept once
// finished. However many collaborators ask, one (kind, path) is computed at most once
// at a time, at most MAX_WORKERS computations run at once, and a repeated request is
// answered from the kept asset while the file keeps its size and modification time.
// Every finished asset goes to the whole session through `publish`.
//
// Threads: `request` and the state getters on the GUI thread (the getters from any);
// the workers ("tvx-assets") compute and publish on their own threads. The destructor
// breaks off what runs, drops what waits and joins the workers: nothing outlives the
// service.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/models/json_values.h"
#include "core/owned_thread.h"
#include "cowork/assets/media_whitelist.h"

namespace tvx {

inline constexpr const char* ASSET_WAVEFORM = "waveform";
inline constexpr const char* ASSET_THUMB = "thumb";

class AssetService {
 public:
  static constexpr int MAX_WORKERS = 2;
  static constexpr const char* THREAD_NAME = "tvx-assets";
  // Finished assets kept for repeated requests; past this the oldest goes (a waveform
  // takes some 64 KB as a record).
  static constexpr std::size_t MAX_KEPT = 512;

  // Any thread (a worker's): hands a finished asset to the session.
  using Publish = std::function<void(const Json& asset)>;
  // Computes one asset (without "type"); throws with the failing component's text;
  // a null result publishes nothing. Replaceable for tests.
  using Compute = std::function<Json(const std::string& kind, const ServedMedia& media, const std::atomic<bool>& stop)>;

  explicit AssetService(Publish publish, Compute compute = compute_asset);
  ~AssetService();
  AssetService(const AssetService&) = delete;
  AssetService& operator=(const AssetService&) = delete;

  enum class Answer {
    FromCache,    // published again at once
    Queued,       // a worker will compute it
    AlreadyDue,   // the same (kind, path) waits or runs already: its result serves
    UnknownKind,  // neither a waveform nor a thumbnail: nothing
  };
  // GUI thread.
  Answer request(const std::string& kind, const ServedMedia& media);

  // The pool's own state: computations running now, the most seen at once, how many
  // times (kind, project path) was computed, and whether nothing waits or runs.
  int running() const;
  int most_running() const;
  int computed(const std::string& kind, const std::string& project_path) const;
  bool idle() const;

  // The asset of (kind, media) as the service publishes it: "kind", "path" (the
  // project's text), then "duration" and "peaks" rounded to 3 decimals, or "jpeg_b64".
  // Throws on failure; null when a video yields no frame.
  static Json compute_asset(const std::string& kind, const ServedMedia& media, const std::atomic<bool>& stop);

 private:
  using Key = std::pair<std::string, std::string>;  // kind, project path
  struct Job {
    std::string kind;
    ServedMedia media;
  };
  struct Kept {
    media_info::FileStamp stamp;
    Json asset;
  };

  void work();
  void finish(const Job& job, Json asset);

  Publish publish_;
  Compute compute_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> waiting_;
  std::set<Key> due_;  // waiting or running
  std::map<Key, Kept> kept_;
  std::deque<Key> kept_order_;  // oldest first
  std::map<Key, int> computed_;
  int running_ = 0;
  int most_running_ = 0;
  std::atomic<bool> stop_{false};
  std::vector<OwnedThread> workers_;  // started at the first request, GUI thread
};

}  // namespace tvx
