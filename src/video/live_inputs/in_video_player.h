// One playing live video input cue: a capture device or a network video source shown
// in an output window made by the window factory, its sound played through the cue's
// routing by a LiveAudioPlayer, the picture or the sound held back by the input's
// audio-video offset.
//
// Threads: start and stop may be called from any thread and hand their work to the
// GUI thread (CuePlayer); set-up, the handlers, the finish and the close run there.
// A camera's sound-card input is captured into a ring on its stream's thread; a
// feeder thread hands the blocks to _on_live_audio, which reads atomics and the sound
// output set before the stream starts and dropped after it has stopped.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "contract/engine_contract.h"
#include "core/models/cue_media.h"
#include "video/live_inputs/capture_source.h"
#include "video/live_inputs/input_devices.h"
#include "video/player/cue_player.h"

class QImage;
class QTimer;
class QVideoFrame;
class QVideoSink;

namespace tvx {

struct AudioServices;
class CaptureFeed;
class InputStream;
class LiveAudioPlayer;
class NDIReceiverSource;
class SoundInputs;

inline constexpr const char* IN_VIDEO_PREFIX = "[InVideoEngine]";
inline constexpr const char* NO_INPUT_DEF_MESSAGE =
    "Aucune entrée vidéo configurée pour cette cue (Préférences > Vidéo > Entrées)";
inline constexpr const char* NDI_UNAVAILABLE_MESSAGE =
    "Réception NDI indisponible sur cette machine (bibliothèque libndi.so.6 introuvable)";
inline constexpr int SYNC_TIMER_MS = 15;
inline constexpr std::size_t MIC_FRAMES_PER_BUFFER = 512;
inline constexpr int MIC_FALLBACK_RATE = 48000;

// A device's default sample rate in whole hertz; MIC_FALLBACK_RATE when it has none.
int input_stream_rate(double default_sample_rate);

class InVideoPlayer final : public CuePlayer {
 public:
  struct Services {
    CuePlayer::Services windows;                 // call_in_main, open_window
    std::shared_ptr<CaptureBackend> capture;     // null: Qt Multimedia's cameras
    std::shared_ptr<SoundInputs> inputs;         // null: the machine's sound inputs
    // The configured input of an id (the settings' record); empty: the settings'.
    std::function<const VideoInputDef*(const std::string&)> input_def;
    std::shared_ptr<const AudioServices> audio;  // the LiveAudioPlayer's; null: no sound
  };

  // `cue` is the live cue whose status is written; `saved` its snapshot, where the
  // input id and the hold time are read.
  InVideoPlayer(std::shared_ptr<InVideoCue> cue, CueSnapshot saved, Services services, FinishCallback on_finish = {},
                bool preview_only = false);
  ~InVideoPlayer() override;

  // GUI thread: the source's handlers.
  void _on_cam_frame(const QVideoFrame& frame);
  void _on_camera_error(int error, const QString& message);
  void _on_ndi_frame(const QImage& image);
  void _on_ndi_error(const std::string& message);
  // The feeder thread for a camera's sound, the GUI thread for a network source's:
  // one block of frames × channels interleaved floats, copied by whoever keeps it.
  void _on_live_audio(const float* chunk, std::size_t frames, int channels, int samplerate);
  // GUI thread: every picture that passes through the player (not the undelayed
  // camera's, which go straight to the window's sink).
  void _deliver_frame(const QImage& image);

  // GUI thread: what the engine and the live changes reach; null outside the play.
  const std::shared_ptr<LiveAudioPlayer>& _live_audio() const { return live_audio_; }
  const std::shared_ptr<CaptureSource>& _camera() const { return camera_; }
  const std::shared_ptr<NDIReceiverSource>& _ndi() const { return ndi_; }
  QVideoSink* _own_sink() const { return own_sink_; }
  QTimer* _sync_timer() const { return sync_timer_; }
  bool has_mic_stream() const { return _mic_stream != nullptr; }
  // Any thread: the delays in seconds.
  double _video_delay() const { return video_delay_.load(); }
  double _audio_delay() const { return audio_delay_.load(); }

 protected:
  void setup_steps() override;
  void release() noexcept override;

 private:
  void start_device(const VideoInputDef& def, const CaptureDeviceInfo& device);
  void start_ndi(const VideoInputDef& def);
  void _start_device_audio(const VideoInputDef& input_def, const std::string& camera_desc);
  std::weak_ptr<InVideoPlayer> weak_self();

  const std::shared_ptr<InVideoCue> in_cue_;
  const InVideoCue& fields_;  // the snapshot as a live video cue
  Services extra_;

  std::shared_ptr<CaptureSource> camera_;
  std::shared_ptr<NDIReceiverSource> ndi_;
  std::shared_ptr<LiveAudioPlayer> live_audio_;
  std::shared_ptr<CaptureFeed> mic_feed_;
  std::unique_ptr<InputStream> _mic_stream;
  QVideoSink* own_sink_ = nullptr;  // a child of the window
  QTimer* sync_timer_ = nullptr;    // the player's own
  // Written on the GUI thread, read by the capture thread.
  std::atomic<bool> closing_{false};
  std::atomic<double> video_delay_{0.0};
  std::atomic<double> audio_delay_{0.0};
};

}  // namespace tvx
