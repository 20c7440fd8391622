// The threads that decode image cues' pictures: one lane for GOs, one for the
// preparation of the next cue, so that a preparation never holds a GO back and at most
// two pictures are decoded at once. A job's result lands on the GUI thread.
//
// Threads: start and shutdown from any thread but a lane's own; a job's landing and its
// waiters run on the GUI thread, through the CallInMain the decoder is given.
#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "core/owned_thread.h"
#include "video/image_text/picture_decode.h"
#include "video/player/player_window.h"

namespace tvx {

// One decode and where its result goes. The decoding thread reads `key` and
// `cancelled`; the rest is the GUI thread's.
class PictureJob {
 public:
  explicit PictureJob(PictureKey key) : key(std::move(key)) {}

  const PictureKey key;
  // Any thread: nobody wants the result any more; the decode stops at its next read.
  std::atomic<bool> cancelled{false};

  // GUI thread.
  bool landed() const { return landed_; }
  const DecodedPicture& result() const { return result_; }
  // Runs `fn` with the result once it has landed, at once when it has.
  void when_landed(std::function<void(const DecodedPicture&)> fn);
  void land(DecodedPicture result);

 private:
  bool landed_ = false;
  DecodedPicture result_;
  std::vector<std::function<void(const DecodedPicture&)>> waiters_;
};

class PictureDecoder {
 public:
  enum class Lane { GO, PREPARE };

  explicit PictureDecoder(CallInMain call_in_main);
  // Shuts down.
  ~PictureDecoder();
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;

  // Any thread: decodes the job on the lane's thread, after those given before; its
  // result lands on the GUI thread. After shutdown it lands at once, CANCELLED.
  void start(Lane lane, std::shared_ptr<PictureJob> job);
  // Any thread but a lane's: the jobs queued land CANCELLED, those decoding are
  // cancelled, and the lanes' threads are joined.
  void shutdown();

 private:
  struct Shared;
  // Held by the lanes' threads too, so that the decoder may go first.
  const std::shared_ptr<Shared> shared_;
  std::mutex threads_mutex_;
  std::array<OwnedThread, 2> threads_;  // by lane, made at its first job
};

}  // namespace tvx
