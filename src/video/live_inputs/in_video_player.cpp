#include "video/live_inputs/in_video_player.h"

#include <QImage>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>

#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>
#include <utility>

#include <spdlog/spdlog.h>

#include "audio/live_audio_player.h"
#include "core/gui_thread.h"
#include "video/player/surfaces.h"
#include "video/player/window_factory.h"

namespace tvx {

namespace {

const InVideoCue& as_in_video(const CueSnapshot& saved) {
  const auto* cue = dynamic_cast<const InVideoCue*>(saved.get());
  if (cue == nullptr) throw std::invalid_argument("InVideoPlayer needs the snapshot of a live video cue");
  return *cue;
}

// A hold time in whole milliseconds, truncated; one beyond what a timer holds is
// clamped to that, never wrapped.
int hold_interval_ms(double hold_time) {
  const double ms = std::trunc(hold_time * 1000.0);
  constexpr int most = std::numeric_limits<int>::max();
  if (!(ms <= most)) {
    spdlog::info("[InVideoEngine] temps de maintien trop long ({} s), ramené à {} ms", hold_time, most);
    return most;
  }
  return static_cast<int>(ms);
}

int device_rate(double default_sample_rate) {
  const double rate = std::trunc(default_sample_rate);
  return rate >= 1.0 && rate <= std::numeric_limits<int>::max() ? static_cast<int>(rate) : MIC_FALLBACK_RATE;
}

}  // namespace

OpenOutputWindow factory_output_windows(std::shared_ptr<const WindowFactory> factory) {
  return [factory = std::move(factory)](const Cue& cue, const OutputWindowArgs& args) {
    return factory->make_output_window(cue, args);
  };
}

InVideoPlayer::InVideoPlayer(std::shared_ptr<InVideoCue> cue, CueSnapshot saved, Services services,
                             FinishCallback on_finish, bool preview_only)
    : cue_(std::move(cue)),
      saved_(std::move(saved)),
      fields_(as_in_video(saved_)),
      services_(std::move(services)),
      on_finish_(std::move(on_finish)),
      _preview_only(preview_only) {
  if (!services_.capture) services_.capture = qt_capture_backend();
  if (!services_.mics) services_.mics = portaudio_mic_inputs();
  if (!services_.input_def) {
    services_.input_def = [](const std::string& id) { return _resolve_input_def(id); };
  }
}

InVideoPlayer::~InVideoPlayer() {
  delete _timer;
  delete _sync_timer;
}

void InVideoPlayer::start() {
  services_.call_in_main([self = shared_from_this()] { self->_setup(); });
}

void InVideoPlayer::stop() {
  services_.call_in_main([self = shared_from_this()] { self->_finish(CueStatus::DONE); });
}

void InVideoPlayer::_setup() {
  assert_gui_thread("InVideoPlayer::_setup");
  // A stop that ran first has ended the player: nothing is opened after its end.
  if (closing_) return;
  try {
    setup_steps();
  } catch (const std::exception& e) {
    spdlog::info("[InVideoEngine] _setup erreur: {}", e.what());
    // What the set-up opened is released by the one finish, which calls back once.
    _finish(CueStatus::ERROR);
  }
}

void InVideoPlayer::setup_steps() {
  const VideoInputDef* found = services_.input_def(fields_.input_id);
  if (found == nullptr) throw std::runtime_error(NO_INPUT_DEF_MESSAGE);
  // A copy: the preferences may replace the record while the input plays.
  const VideoInputDef def = *found;
  if (def.source_type != "device" && def.source_type != "ndi") {
    throw std::runtime_error("Type de source non pris en charge : " + def.source_type);
  }
  std::optional<CaptureDeviceInfo> device;
  if (def.source_type == "device") {
    for (const CaptureDeviceInfo& candidate : services_.capture->devices()) {
      if (capture_id_text(candidate.id) == def.device_id) {
        device = candidate;
        break;
      }
    }
    if (!device) throw std::runtime_error("Périphérique d'acquisition introuvable : " + def.name);
  } else {
    if (def.ndi_source.empty()) throw std::runtime_error("Aucune source NDI choisie pour l'entrée : " + def.name);
    throw std::runtime_error("Réception NDI indisponible sur cette machine");
  }

  OutputWindowArgs args;
  const ResolvedSurface where = _resolve_surface(*saved_);
  args.screen_index = where.screen_index;
  args.surface = where.surface;
  args.screen_rect = where.combined_rect;
  args.preview_only = _preview_only;
  std::weak_ptr<InVideoPlayer> weak = weak_from_this();
  args.on_close = [weak] {
    if (auto self = weak.lock()) self->_on_user_close();
  };
  if (services_.open_window) win_ = services_.open_window(*saved_, args);
  if (win_ == nullptr) throw std::runtime_error("aucune fenêtre de sortie");
  win_->apply_geometry(*saved_);

  live_audio_ = std::make_shared<LiveAudioPlayer>(saved_, services_.audio);

  const int offset = def.av_offset_ms;
  _audio_delay = std::max(0, offset) / 1000.0;
  _video_delay = std::max(0, -offset) / 1000.0;
  if (_audio_delay > 0 || _video_delay > 0) {
    _sync_timer = new QTimer();
    _sync_timer->setInterval(SYNC_TIMER_MS);
    _sync_timer->start();
  }

  start_device(def, *device);

  cue_->status = CueStatus::PLAYING;
  if (fields_.hold_time > 0) arm_hold_timer();
}

void InVideoPlayer::start_device(const VideoInputDef& def, const CaptureDeviceInfo& device) {
  QWidget* parent = win_->widget();
  std::weak_ptr<InVideoPlayer> weak = weak_from_this();
  camera_ = services_.capture->open(device, parent, [weak](int error, const QString& message) {
    if (auto self = weak.lock()) self->_on_camera_error(error, message);
  });
  if (_video_delay > 0) {
    _own_sink = new QVideoSink(parent);
    QObject::connect(_own_sink, &QVideoSink::videoFrameChanged, parent, [weak](const QVideoFrame& frame) {
      if (auto self = weak.lock()) self->_on_cam_frame(frame);
    });
    camera_->set_video_sink(_own_sink);
  } else {
    // Undelayed frames take the video path: the window converts only the latest.
    camera_->set_video_sink(win_->sink());
  }
  camera_->start();
  _start_device_audio(def, device.description.toStdString());
}

void InVideoPlayer::_start_device_audio(const VideoInputDef& input_def, const std::string& camera_desc) {
  try {
    const auto input = _resolve_audio_input(input_def, camera_desc, services_.devices);
    if (!input) return;  // no sound for this input: nothing to say
    const auto [index, channels] = *input;
    const std::vector<InputDeviceInfo> devices =
        services_.devices.audio_devices ? services_.devices.audio_devices() : system_audio_devices();
    if (index < 0 || static_cast<std::size_t>(index) >= devices.size()) {
      throw std::runtime_error("périphérique audio disparu");
    }
    const InputDeviceInfo& info = devices[static_cast<std::size_t>(index)];
    MicStreamParams params;
    params.device = index;
    params.channels = channels;
    params.samplerate = device_rate(info.default_sample_rate);
    params.frames_per_buffer = MIC_FRAMES_PER_BUFFER;
    params.suggested_latency = info.default_low_input_latency;
    mic_channels_ = channels;
    mic_rate_ = params.samplerate;
    // The stream's thread: the block is handed on as it is (the consumers copy it).
    InVideoPlayer* self = this;
    auto stream = services_.mics->open(params, [self](const float* data, std::size_t frames) {
      self->_on_live_audio(data, frames, self->mic_channels_, self->mic_rate_);
    });
    stream->start();
    _mic_stream = std::move(stream);
  } catch (const std::exception& e) {
    _mic_stream.reset();
    spdlog::info("[InVideoEngine] audio du périphérique indisponible : {}", e.what());
  }
}

void InVideoPlayer::arm_hold_timer() {
  _timer = new QTimer();
  _timer->setSingleShot(true);
  std::weak_ptr<InVideoPlayer> weak = weak_from_this();
  QObject::connect(_timer, &QTimer::timeout, _timer, [weak] {
    if (auto self = weak.lock()) self->_finish(CueStatus::DONE);
  });
  _timer->start(hold_interval_ms(fields_.hold_time));
}

void InVideoPlayer::_on_cam_frame(const QVideoFrame& frame) {
  if (!frame.isValid() || closing_) return;
  QImage image = frame.toImage();
  if (image.isNull()) return;
  if (image.format() != QImage::Format_RGB32) image = image.convertToFormat(QImage::Format_RGB32);
  _deliver_frame(image);
}

void InVideoPlayer::_deliver_frame(const QImage& image) {
  if (closing_ || win_ == nullptr) return;
  win_->_commit_frame(image);
}

void InVideoPlayer::_on_camera_error(int /*error*/, const QString& message) {
  if (closing_) return;
  spdlog::info("[InVideoEngine] erreur caméra : {}", message.toStdString());
  _finish(CueStatus::ERROR);
}

void InVideoPlayer::_on_live_audio(const float* chunk, std::size_t frames, int channels, int samplerate) {
  if (closing_) return;
  if (live_audio_ != nullptr) live_audio_->push(chunk, frames, channels, samplerate);
}

void InVideoPlayer::_on_user_close() { _finish(CueStatus::DONE); }

void InVideoPlayer::_finish(CueStatus status) {
  assert_gui_thread("InVideoPlayer::_finish");
  if (closing_.exchange(true)) return;
  // The player lives until its callback has returned, whoever drops it meanwhile.
  auto keep = shared_from_this();
  if (QTimer* timer = std::exchange(_timer, nullptr)) {
    timer->stop();
    timer->deleteLater();  // it may be delivering the timeout that called us
  }
  // Sources before their consumers.
  if (auto camera = std::exchange(camera_, nullptr)) {
    try {
      camera->stop();
    } catch (...) {
    }
  }
  if (auto stream = std::exchange(_mic_stream, nullptr)) {
    // Closed even when its stop fails: a stream left open holds its device.
    try {
      stream->stop();
    } catch (...) {
    }
    try {
      stream->close();
    } catch (...) {
    }
  }
  if (auto sound = std::exchange(live_audio_, nullptr)) sound->stop();
  if (QTimer* timer = std::exchange(_sync_timer, nullptr)) {
    timer->stop();
    timer->deleteLater();
  }
  _own_sink = nullptr;
  cue_->status = status;
  if (OutputWindowPtr win = std::exchange(win_, nullptr)) {
    try {
      win->_arreter_conversion();
    } catch (...) {
    }
    try {
      win->release_render_buffers();
      win->widget()->update();
    } catch (...) {
    }
    win->_on_close_cb = nullptr;
    QTimer::singleShot(0, win->widget(), [win] { _close(win); });
  }
  if (auto on_finish = std::exchange(on_finish_, nullptr)) on_finish(cue_);
}

void InVideoPlayer::_close(const OutputWindowPtr& window) {
  try {
    window->widget()->hide();
    window->release_render_buffers();
    window->widget()->close();
  } catch (...) {
  }
  // The last holder's release deletes the window (and its camera objects) later.
}

}  // namespace tvx
