/*
 * Answers preview requests from a cache or through a queue served by worker threads started on
 * demand. A request whose kept asset still matches the file's stamp is published again at once;
 * otherwise its job waits for a worker, which computes it with the mutex released, then records
 * and publishes the result. One mutex guards the queue, cache and counters, and the publish
 * callback runs outside it, so it may call back into the service.
 */
#include "cowork/assets/asset_service.h"

#include <spdlog/spdlog.h>

#include <QByteArray>

#include <algorithm>
#include <exception>

#include "cowork/assets/first_frame.h"
#include "media_info/peaks.h"

namespace tvx {

AssetService::AssetService(Publish publish, Compute compute)
    : publish_(std::move(publish)), compute_(std::move(compute)) {}

AssetService::~AssetService() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex, so a worker between testing its condition and going to sleep cannot
    // miss the wake-up.
    stop_ = true;
    waiting_.clear();
  }
  wake_.notify_all();
  // The workers use this service: each is joined however long its computation takes
  // to break off.
  for (OwnedThread& worker : workers_) {
    while (!worker.join_for(1.0)) {
    }
  }
}

AssetService::Answer AssetService::request(const std::string& kind, const ServedMedia& media) {
  if (kind != ASSET_WAVEFORM && kind != ASSET_THUMB) return Answer::UnknownKind;
  Key key{kind, media.project_path};
  Json again;
  {
    std::lock_guard lock(mutex_);
    if (due_.count(key)) return Answer::AlreadyDue;
    const auto kept = kept_.find(key);
    if (kept != kept_.end() && kept->second.stamp == media.stamp) {
      again = kept->second.asset;
    } else {
      due_.insert(key);
      waiting_.push_back(Job{kind, media});
      // A thread is added only when the present ones cannot take every job: with one idle worker
      // and one waiting job, 1 < 1 + 0 fails and the idle worker serves; if that worker is busy, 1
      // < 1 + 1 starts a second.
      if (workers_.size() < static_cast<std::size_t>(MAX_WORKERS) &&
          workers_.size() < waiting_.size() + static_cast<std::size_t>(running_)) {
        workers_.emplace_back(THREAD_NAME, [this] { work(); });
      }
    }
  }
  // Null means the job was queued, since finish() never keeps a null asset.
  if (again.is_null()) {
    wake_.notify_one();
    return Answer::Queued;
  }
  if (publish_) publish_(again);
  return Answer::FromCache;
}

void AssetService::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !waiting_.empty(); });
    if (stop_) return;
    Job job = std::move(waiting_.front());
    waiting_.pop_front();
    ++running_;
    most_running_ = std::max(most_running_, running_);
    ++computed_[Key{job.kind, job.media.project_path}];
    lock.unlock();
    Json asset;
    try {
      asset = compute_(job.kind, job.media, stop_);
    } catch (const std::exception& e) {
      // The asset stays null, so finish() frees the key without keeping anything and a later
      // request tries again.
      if (!stop_) spdlog::info("[cowork] asset {} impossible : {}", job.kind, e.what());
    }
    finish(job, std::move(asset));
    lock.lock();
  }
}

void AssetService::finish(const Job& job, Json asset) {
  Key key{job.kind, job.media.project_path};
  {
    std::lock_guard lock(mutex_);
    --running_;
    due_.erase(key);
    if (!asset.is_null() && !stop_) {
      // A recomputed asset replaces the old one but keeps its place in the order, so each key
      // stands there once and eviction always finds its entry.
      if (kept_.insert_or_assign(key, Kept{job.media.stamp, asset}).second) kept_order_.push_back(key);
      if (kept_.size() > MAX_KEPT) {
        kept_.erase(kept_order_.front());
        kept_order_.pop_front();
      }
    }
  }
  if (!asset.is_null() && !stop_ && publish_) publish_(asset);
}

int AssetService::running() const {
  std::lock_guard lock(mutex_);
  return running_;
}

int AssetService::most_running() const {
  std::lock_guard lock(mutex_);
  return most_running_;
}

int AssetService::computed(const std::string& kind, const std::string& project_path) const {
  std::lock_guard lock(mutex_);
  const auto it = computed_.find(Key{kind, project_path});
  return it == computed_.end() ? 0 : it->second;
}

bool AssetService::idle() const {
  std::lock_guard lock(mutex_);
  // Keys leave due_ before the publish call, so this can be true while the last asset is still
  // being published.
  return due_.empty();
}

Json AssetService::compute_asset(const std::string& kind, const ServedMedia& media, const std::atomic<bool>& stop) {
  if (kind == ASSET_WAVEFORM) {
    const media_info::Peaks peaks = media_info::compute_peaks(media.local_path, &stop);
    Json values = Json::array();
    for (const float v : *peaks.values) values.push_back(round_half_even(static_cast<double>(v), 3));
    return Json{{"kind", ASSET_WAVEFORM}, {"path", media.project_path}, {"duration", peaks.duration},
                {"peaks", std::move(values)}};
  }
  if (kind == ASSET_THUMB) {
    const QByteArray jpeg = first_frame_jpeg(media.local_path, &stop);
    if (jpeg.isEmpty()) return nullptr;
    return Json{{"kind", ASSET_THUMB}, {"path", media.project_path}, {"jpeg_b64", jpeg.toBase64().toStdString()}};
  }
  return nullptr;
}

}  // namespace tvx
