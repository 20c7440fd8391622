// Network video (NDI) reception: whether the runtime loads, the sources on the
// network, and the receiver of one source, which hands its pictures and its sound to
// its owner on the GUI thread. The only place that uses the runtime, always on first
// use, so that a machine without it runs everything else as usual.
//
// Threads: finding and connecting run on one thread per started source, owned by the
// source and holding it, which reaches the GUI thread only through the CallInMain it
// is given; every other operation and every callback runs on the GUI thread.
#pragma once

#include <QImage>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/owned_thread.h"
#include "platform/ndi_runtime.h"
#include "video/player/player_window.h"

class QTimer;

namespace tvx {

// The loader behind the three entry points below. Any thread; an empty one puts back
// the system loader (configured from the environment), which is the default.
void set_ndi_runtime_loader(std::shared_ptr<platform::NdiRuntimeLoader> loader);

// Any thread: whether the runtime loads now. Never throws.
bool ndi_available();

// Any thread: why the runtime does not load (empty when it does), for the source
// lists to say instead of listing nothing silently. Never throws.
std::string ndi_unavailable_reason();

// The names of the sources discovered within `timeout` seconds, sorted by character
// code; empty on any failure. Blocks for about the timeout. Never throws.
std::vector<std::string> list_ndi_sources(double timeout = 2.0);

// Frames × channels interleaved 32-bit samples of one sound block.
struct NdiAudioBlock {
  int frames = 0;
  int channels = 0;
  std::vector<float> samples;
};

// Receives one source found by its exact name. Made by its owner as a shared
// object: the connection thread and the hand-overs to the GUI thread keep it alive
// until they have run. The owner calls stop() before dropping it.
class NDIReceiverSource : public std::enable_shared_from_this<NDIReceiverSource> {
 public:
  using FrameCallback = std::function<void(const QImage&)>;
  using ErrorCallback = std::function<void(const std::string&)>;
  using AudioCallback = std::function<void(const NdiAudioBlock&, int samplerate)>;

  static constexpr int _POLL_MS = 33;
  static constexpr double _FIND_TIMEOUT = 8.0;
  static constexpr int _AUDIO_BLOCK = 1600;
  static constexpr int _AUDIO_MAX_BACKLOG = 2400;
  static constexpr const char* CONNECT_THREAD_NAME = "tvx-ndi-connect";
  // How long the source's end waits for its connection thread. The thread holds the
  // source, so another thread ends it only once the connection thread has returned.
  static constexpr double CONNECT_JOIN_WAIT_S = 1.0;

  // Touches no runtime object.
  NDIReceiverSource(std::string source_name, bool audio_only, CallInMain call_in_main);
  // On the GUI thread, or on the connection thread when it held the last reference;
  // joins the connection thread, or leaves it to end when it is the caller.
  ~NDIReceiverSource();
  NDIReceiverSource(const NDIReceiverSource&) = delete;
  NDIReceiverSource& operator=(const NDIReceiverSource&) = delete;

  // GUI thread, once: stores the callbacks, starts connecting in the background and
  // returns at once. `on_frame` may be empty (sound only), as may `on_audio`.
  void start(FrameCallback on_frame, ErrorCallback on_error, AudioCallback on_audio = {});
  // GUI thread, any number of times: ends everything; no callback runs afterwards.
  void stop();

  // GUI thread: one tick of reception (the poll timer's).
  void _poll();

  const std::string source_name;
  const bool audio_only;

  // GUI thread: reception is being polled.
  bool polling() const { return _timer != nullptr; }

 private:
  void _teardown_ndi();
  void _connect_job();
  void _fail(const std::string& message);
  void _start_polling();
  void _poll_audio(platform::NdiFrameSync& sync, platform::NdiAudioFrame& aframe);
  void deliver_video(platform::NdiFrameSync& sync, platform::NdiVideoFrame& vframe);

  CallInMain call_in_main_;

  // Published by the connection thread, taken by teardown on either thread.
  std::mutex mutex_;
  std::shared_ptr<platform::NdiReceiver> _receiver;
  std::shared_ptr<platform::NdiFrameSync> sync_;
  std::shared_ptr<platform::NdiVideoFrame> _vframe;
  std::shared_ptr<platform::NdiAudioFrame> _aframe;
  std::shared_ptr<platform::NdiFinder> _finder;

  // GUI thread only.
  std::unique_ptr<QTimer> _timer;
  FrameCallback _on_frame;
  AudioCallback _on_audio;
  ErrorCallback _on_error;

  std::atomic<bool> _stopped{false};
  OwnedThread connect_thread_;  // made by start(); it holds the source until it ends
};

}  // namespace tvx
