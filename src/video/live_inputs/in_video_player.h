// One playing live video input cue: a capture device or a network video source shown
// in an output window made by the window factory, its sound played through the cue's
// routing by a LiveAudioPlayer, the picture or the sound held back by the input's
// audio-video offset.
//
// Threads: start and stop may be called from any thread and hand their work to the
// GUI thread; set-up, the handlers, the finish and the close run there. The sound-card
// input's callback runs on its stream's thread and reaches only _on_live_audio. The
// player is held by a shared_ptr: the work it posts keeps it alive until it has run.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "audio/audio_player.h"
#include "contract/engine_contract.h"
#include "core/models/cue_media.h"
#include "video/live_inputs/capture_source.h"
#include "video/live_inputs/input_devices.h"
#include "video/live_inputs/mic_input.h"
#include "video/player/output_common.h"
#include "video/player/player_window.h"

class QImage;
class QTimer;
class QVideoFrame;
class QVideoSink;

namespace tvx {

class LiveAudioPlayer;
class WindowFactory;

inline constexpr const char* NO_INPUT_DEF_MESSAGE =
    "Aucune entrée vidéo configurée pour cette cue (Préférences > Vidéo > Entrées)";
inline constexpr int SYNC_TIMER_MS = 15;
inline constexpr unsigned long MIC_FRAMES_PER_BUFFER = 512;
inline constexpr int MIC_FALLBACK_RATE = 48000;

// Makes the cue's output window: the surface resolved, the factory's window, shown.
using OpenOutputWindow = std::function<OutputWindowPtr(const Cue& cue, const OutputWindowArgs& args)>;
// The program's: the factory's window for the cue.
OpenOutputWindow factory_output_windows(std::shared_ptr<const WindowFactory> factory);

class InVideoPlayer : public std::enable_shared_from_this<InVideoPlayer> {
 public:
  struct Services {
    CallInMain call_in_main;
    OpenOutputWindow open_window;                   // the cue's output window
    std::shared_ptr<CaptureBackend> capture;        // null: Qt Multimedia's cameras
    std::shared_ptr<MicInputs> mics;                // null: PortAudio's inputs
    DeviceLists devices;                            // the sound-input list; empty: PortAudio's
    std::function<const VideoInputDef*(const std::string&)> input_def;  // empty: the settings'
    std::shared_ptr<const AudioServices> audio;     // the LiveAudioPlayer's
  };

  // `cue` is the live cue whose status is written; `saved` its snapshot, where the
  // input id and the hold time are read.
  InVideoPlayer(std::shared_ptr<InVideoCue> cue, CueSnapshot saved, Services services, FinishCallback on_finish = {},
                bool preview_only = false);
  ~InVideoPlayer();
  InVideoPlayer(const InVideoPlayer&) = delete;
  InVideoPlayer& operator=(const InVideoPlayer&) = delete;

  // Any thread: the set-up on the GUI thread (already run when called there).
  void start();
  // Any thread: ends the play with "done" on the GUI thread.
  void stop();

  const std::shared_ptr<InVideoCue>& cue() const { return cue_; }

  // GUI thread.
  void _on_cam_frame(const QVideoFrame& frame);
  void _on_camera_error(int error, const QString& message);
  void _on_user_close();
  void _finish(CueStatus status);
  // Capture thread for a camera's sound, GUI thread for a network source's.
  void _on_live_audio(const float* chunk, std::size_t frames, int channels, int samplerate);

  // GUI thread: the picture shown or queued; the delayed path's hand-over.
  void _deliver_frame(const QImage& image);

  // GUI thread: what the engine and the live changes reach.
  const OutputWindowPtr& _win() const { return win_; }
  const std::shared_ptr<LiveAudioPlayer>& _live_audio() const { return live_audio_; }
  bool _closing() const { return closing_.load(); }
  bool has_mic_stream() const { return _mic_stream != nullptr; }
  bool has_own_sink() const { return _own_sink != nullptr; }
  bool has_sync_timer() const { return _sync_timer != nullptr; }
  bool has_hold_timer() const { return _timer != nullptr; }
  const std::shared_ptr<CaptureSource>& _camera() const { return camera_; }

 private:
  void _setup();
  void setup_steps();
  void start_device(const VideoInputDef& def, const CaptureDeviceInfo& device);
  void _start_device_audio(const VideoInputDef& input_def, const std::string& camera_desc);
  void arm_hold_timer();
  static void _close(const OutputWindowPtr& window);

  const std::shared_ptr<InVideoCue> cue_;
  const CueSnapshot saved_;
  const InVideoCue& fields_;  // the snapshot as a live video cue
  Services services_;
  FinishCallback on_finish_;
  const bool _preview_only;

  OutputWindowPtr win_;
  std::shared_ptr<CaptureSource> camera_;
  std::shared_ptr<LiveAudioPlayer> live_audio_;
  std::unique_ptr<MicStream> _mic_stream;
  int mic_channels_ = 0;
  int mic_rate_ = 0;
  QVideoSink* _own_sink = nullptr;  // a child of the window
  QTimer* _sync_timer = nullptr;    // owned: deleted by _finish
  QTimer* _timer = nullptr;         // owned: deleted by _finish
  // Written on the GUI thread, read by the capture thread.
  std::atomic<bool> closing_{false};
  std::atomic<double> _video_delay{0.0};
  std::atomic<double> _audio_delay{0.0};
};

}  // namespace tvx
