/*
 * Plays one live video input. setup_steps checks the source, opens the window and the sound
 * output, then starts a camera or an NDI receiver. NDI pictures and sound blocks pass through the
 * audio-video delay, which hands them on at once or later; camera frames go straight to the
 * window's sink until a picture delay brings in the player's own sink. release() sets closing_,
 * which the frame, sound and error callbacks check, then stops the sources, the sound output and
 * the delay in that order.
 */
#include "video/live_inputs/in_video_player.h"

#include <QImage>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>
#include <utility>

#include <spdlog/spdlog.h>

#include "audio/players/audio_player.h"
#include "audio/players/live_audio_player.h"
#include "audio/backends/sound_inputs.h"
#include "core/gui_thread.h"
#include "video/live_inputs/capture_feed.h"
#include "video/live_inputs/ndi_receiver.h"

namespace tvx {

namespace {

// The result is a reference into the snapshot, valid only while the snapshot is held; the
// constructor therefore passes the one its base class keeps.
const InVideoCue& as_in_video(const CueSnapshot& saved) {
  const auto* cue = dynamic_cast<const InVideoCue*>(saved.get());
  if (cue == nullptr) throw std::invalid_argument("InVideoPlayer needs the snapshot of a live video cue");
  return *cue;
}

}  // namespace

int input_stream_rate(double default_sample_rate) {
  const double rate = std::trunc(default_sample_rate);
  return rate >= 1.0 && rate <= std::numeric_limits<int>::max() ? static_cast<int>(rate) : MIC_FALLBACK_RATE;
}

InVideoPlayer::InVideoPlayer(std::shared_ptr<InVideoCue> cue, CueSnapshot saved, Services services,
                             FinishCallback on_finish, bool preview_only)
    : CuePlayer(cue, saved, IN_VIDEO_PREFIX, services.windows, std::move(on_finish), preview_only),
      in_cue_(std::move(cue)),
      fields_(as_in_video(this->saved())),
      extra_(std::move(services)) {
  if (!extra_.capture) extra_.capture = qt_capture_backend();
  if (!extra_.inputs) extra_.inputs = system_sound_inputs();
  // Without the audio engine's services the input plays without sound.
  if (!extra_.audio) extra_.audio = std::make_shared<AudioServices>();
  // Made with the player: an offset change may come before the set-up.
  AvDelayOutputs outputs;
  // The window and the sound output are looked up at each call, not captured, because neither
  // exists yet when the delay is built; until then pictures and blocks are dropped.
  outputs.commit = [this](const QImage& image) {
    if (_win) _win->_commit_frame(image);
  };
  outputs.sound = [this](const float* block, std::size_t frames, int channels, int samplerate) {
    if (live_audio_) live_audio_->push(block, frames, channels, samplerate);
  };
  outputs.attach_own_sink = [this] { return attach_own_sink(); };
  delay_ = std::make_unique<AvOffsetDelay>(std::move(outputs), extra_.clock);
  if (!extra_.input_def) {
    extra_.input_def = [](const std::string& id) { return _resolve_input_def(id); };
  }
}

InVideoPlayer::~InVideoPlayer() {
  // Dropped without a finish (the program quitting): nothing calls back afterwards.
  if (_mic_stream) _mic_stream->close();
  if (mic_feed_) mic_feed_->stop();
}

std::weak_ptr<InVideoPlayer> InVideoPlayer::weak_self() {
  return std::static_pointer_cast<InVideoPlayer>(shared_from_this());
}

void InVideoPlayer::setup_steps() {
  const VideoInputDef* found = extra_.input_def(fields_.input_id);
  if (found == nullptr) throw std::runtime_error(NO_INPUT_DEF_MESSAGE);
  // A copy: the preferences may replace the record while the input plays.
  const VideoInputDef def = *found;
  if (def.source_type != "device" && def.source_type != "ndi") {
    throw std::runtime_error("Type de source non pris en charge : " + def.source_type);
  }
  // The source is checked before anything opens.
  std::optional<CaptureDeviceInfo> device;
  if (def.source_type == "device") {
    for (const CaptureDeviceInfo& candidate : extra_.capture->devices()) {
      // Ids are compared in their text form, the form in which the input's record stores them.
      if (capture_id_text(candidate.id) == def.device_id) {
        device = candidate;
        break;
      }
    }
    // No other camera stands in for a missing one.
    if (!device) throw std::runtime_error("Périphérique d'acquisition introuvable : " + def.name);
  } else {
    if (!ndi_available()) throw std::runtime_error(NDI_UNAVAILABLE_MESSAGE);
    if (def.ndi_source.empty()) throw std::runtime_error("Aucune source NDI choisie pour l'entrée : " + def.name);
  }

  open_window().apply_geometry(*saved());
  // Made before the source starts, since the delay's sound output drops blocks while this pointer
  // is null.
  live_audio_ = std::make_shared<LiveAudioPlayer>(saved(), extra_.audio);

  if (device) {
    start_device(def, *device);
  } else {
    start_ndi(def);
  }
  cue()->status = CueStatus::PLAYING;
  arm_hold_timer(fields_.hold_time);
}

void InVideoPlayer::start_device(const VideoInputDef& def, const CaptureDeviceInfo& device) {
  QWidget* parent = _win->widget();
  std::weak_ptr<InVideoPlayer> weak = weak_self();
  // A weak reference, because the player owns the camera: a handler holding the player strongly
  // could keep both alive for good.
  camera_ = extra_.capture->open(device, parent, [weak](int error, const QString& message) {
    if (auto self = weak.lock()) self->_on_camera_error(error, message);
  });
  // Undelayed frames take the video path: the window converts only the latest. A
  // delayed picture makes the own sink instead.
  camera_->set_video_sink(_win->sink());
  // Must follow both lines above: attaching the own sink needs camera_, and setting the window's
  // sink afterwards would replace the own sink and bypass the delay.
  delay_->apply_stored_offset(def.av_offset_ms);
  camera_->start();
  _start_device_audio(def, device.description.toStdString());
}

bool InVideoPlayer::attach_own_sink() {
  // With an NDI source camera_ stays null, so this reports false and changes nothing; the same
  // holds for an offset that arrives before set-up.
  if (!camera_ || !_win) return false;
  std::weak_ptr<InVideoPlayer> weak = weak_self();
  // The window's widget owns the sink as its Qt parent; the player only keeps a pointer and never
  // deletes it.
  own_sink_ = new QVideoSink(_win->widget());
  QObject::connect(own_sink_, &QVideoSink::videoFrameChanged, _win->widget(), [weak](const QVideoFrame& frame) {
    if (auto self = weak.lock()) self->_on_cam_frame(frame);
  });
  camera_->set_video_sink(own_sink_);
  return true;
}

void InVideoPlayer::start_ndi(const VideoInputDef& def) {
  // Set before the receiver starts, so that its very first pictures and blocks already meet the
  // stored offset.
  delay_->apply_stored_offset(def.av_offset_ms);
  ndi_ = std::make_shared<NDIReceiverSource>(def.ndi_source, false, services().call_in_main);
  std::weak_ptr<InVideoPlayer> weak = weak_self();
  ndi_->start(
      [weak](const QImage& image) {
        if (auto self = weak.lock()) self->_on_ndi_frame(image);
      },
      [weak](const std::string& message) {
        if (auto self = weak.lock()) self->_on_ndi_error(message);
      },
      [weak](const NdiAudioBlock& block, int samplerate) {
        if (auto self = weak.lock()) {
          self->_on_live_audio(block.samples.data(), static_cast<std::size_t>(block.frames), block.channels,
                               samplerate);
        }
      });
}

// Sound is optional here: any standard exception on the way is logged and undone, and the picture
// plays on without it.
void InVideoPlayer::_start_device_audio(const VideoInputDef& input_def, const std::string& camera_desc) {
  try {
    // One reading of the list for the choice and the device's figures.
    const std::vector<InputDeviceInfo> devices = audio_devices_from(*extra_.inputs);
    DeviceLists lists;
    lists.audio_devices = [&devices] { return devices; };
    const auto input = _resolve_audio_input(input_def, camera_desc, lists);
    if (!input) return;  // no sound for this input: nothing to say
    const auto [index, channels] = *input;
    // The index is both the position in this list and the device number given to the stream, so it
    // must come from the same reading. An index outside the list throws and ends in the catch
    // below.
    const InputDeviceInfo& info = devices.at(static_cast<std::size_t>(index));
    InputStreamConfig config;
    config.device = index;
    config.channels = channels;
    config.sample_rate = input_stream_rate(info.default_sample_rate);
    config.block_frames = MIC_FRAMES_PER_BUFFER;
    config.suggested_latency = info.default_low_input_latency;
    const int rate = config.sample_rate;
    // The ring and its feeder exist before the stream can call back; the feeder is
    // joined before the player goes.
    auto feed = std::make_shared<CaptureFeed>(channels, MIC_FRAMES_PER_BUFFER,
                                              [this, channels, rate](const float* block, std::size_t frames) {
                                                _on_live_audio(block, frames, channels, rate);
                                              });
    feed->start();
    // Stored before the stream opens, so that the catch below can find and stop the running feeder
    // if open or start throws.
    mic_feed_ = feed;
    _mic_stream = extra_.inputs->open(config, feed);
    _mic_stream->start();
  } catch (const std::exception& e) {
    if (auto stream = std::exchange(_mic_stream, nullptr)) stream->close();
    if (auto feed = std::exchange(mic_feed_, nullptr)) feed->stop();
    spdlog::info("{} audio du périphérique indisponible : {}", IN_VIDEO_PREFIX, e.what());
  }
}

void InVideoPlayer::_on_cam_frame(const QVideoFrame& frame) {
  if (!frame.isValid() || closing_) return;
  QImage image = frame.toImage();
  if (image.isNull()) return;
  // Qt may convert a frame to another pixel format, but the delay takes RGB32 pictures.
  if (image.format() != QImage::Format_RGB32) image = image.convertToFormat(QImage::Format_RGB32);
  _deliver_frame(image);
}

void InVideoPlayer::_on_ndi_frame(const QImage& image) {
  if (closing_) return;
  _deliver_frame(image);
}

void InVideoPlayer::_deliver_frame(const QImage& image) {
  if (closing_ || !_win) return;
  delay_->_deliver_frame(image);
}

void InVideoPlayer::_flush_delays() { delay_->_flush_delays(); }

void InVideoPlayer::update_geometry(CueSnapshot fields) {
  // The window is looked up when the step runs, not when it is posted, so a player whose window
  // has gone by then is left alone.
  post([fields = std::move(fields)](CuePlayer& player) {
    if (const OutputWindowPtr& win = player.window()) {
      win->apply_geometry(*fields);
      win->widget()->update();
    }
  });
}

void InVideoPlayer::apply_av_offset(int offset_ms) {
  if (closing_) return;
  delay_->apply_av_offset(offset_ms);
}

void InVideoPlayer::_on_camera_error(int /*error*/, const QString& message) {
  if (closing_) return;
  spdlog::info("{} erreur caméra : {}", IN_VIDEO_PREFIX, message.toStdString());
  _finish(CueStatus::ERROR);
}

void InVideoPlayer::_on_ndi_error(const std::string& message) {
  if (closing_) return;
  spdlog::info("{} erreur NDI : {}", IN_VIDEO_PREFIX, message);
  _finish(CueStatus::ERROR);
}

void InVideoPlayer::_on_live_audio(const float* chunk, std::size_t frames, int channels, int samplerate) {
  // Device sound arrives on the feeder thread; this acquire pairs with the release store in
  // release(), so blocks that come after it are dropped here.
  if (closing_.load(std::memory_order_acquire)) return;
  delay_->hand_on_sound(chunk, frames, channels, samplerate);
}

void InVideoPlayer::release() noexcept {
  // Set before anything stops, so callbacks that still arrive during the steps below return early.
  // Each member is emptied by exchange before its stop, so a repeated call finds nothing left to
  // stop.
  closing_.store(true, std::memory_order_release);
  // Sources before their consumers: no block reaches a stopped sound output.
  if (auto camera = std::exchange(camera_, nullptr)) {
    // The function is noexcept, so an exception leaving it would end the program; caught here, it
    // also lets the remaining sources be stopped.
    try {
      camera->stop();
    } catch (...) {
    }
  }
  if (auto ndi = std::exchange(ndi_, nullptr)) {
    try {
      ndi->stop();
    } catch (...) {
    }
  }
  if (auto stream = std::exchange(_mic_stream, nullptr)) {
    // Closed even when its stop fails: a stream left open keeps calling and holds its device.
    try {
      stream->stop();
    } catch (...) {
    }
    stream->close();
  }
  // Joined: no block is handed on from here.
  if (auto feed = std::exchange(mic_feed_, nullptr)) feed->stop();
  if (auto sound = std::exchange(live_audio_, nullptr)) sound->stop();
  // The release timer stops and the held pictures and blocks are dropped, never released.
  delay_->finish();
  // Only the pointer is dropped; the sink lives until the window's widget is destroyed, and frames
  // it still reports stop at the closing_ test.
  own_sink_ = nullptr;
  if (_win) {
    try {
      _win->_arreter_conversion();
    } catch (...) {
    }
  }
}

}  // namespace tvx
