#include "video/live_inputs/ndi_receiver.h"

#include <QTimer>

#include <algorithm>
#include <cstring>
#include <exception>
#include <utility>

#include "core/logging.h"

namespace tvx {

namespace {

// Never destroyed: a connection thread left to end on its own may still reach it at exit.
struct LoaderSlot {
  std::mutex mutex;
  std::shared_ptr<platform::NdiRuntimeLoader> loader;
};
LoaderSlot& slot() {
  static auto* s = new LoaderSlot;
  return *s;
}

std::shared_ptr<platform::NdiRuntimeLoader> loader() {
  auto& s = slot();
  std::lock_guard lock(s.mutex);
  if (!s.loader) s.loader = platform::make_system_ndi_loader_from_environment();
  return s.loader;
}

std::shared_ptr<platform::NdiRuntime> load_runtime() { return loader()->load(); }

// Closes a finder whatever happens, ignoring a failure of the close.
void close_quietly(platform::NdiFinder& finder) {
  try {
    finder.close();
  } catch (...) {
  }
}

}  // namespace

void set_ndi_runtime_loader(std::shared_ptr<platform::NdiRuntimeLoader> l) {
  auto& s = slot();
  std::lock_guard lock(s.mutex);
  s.loader = std::move(l);
}

bool ndi_available() { return ndi_unavailable_reason().empty(); }

std::string ndi_unavailable_reason() {
  try {
    load_runtime();
    return {};
  } catch (const std::exception& e) {
    return e.what()[0] ? e.what() : "erreur inconnue";
  } catch (...) {
    return "erreur inconnue";
  }
}

std::vector<std::string> list_ndi_sources(double timeout) {
  try {
    const auto finder = load_runtime()->open_finder();
    std::vector<std::string> names;
    try {
      finder->wait_for_change(timeout);
      names = finder->names();
    } catch (...) {
      close_quietly(*finder);
      return {};
    }
    finder->close();
    std::sort(names.begin(), names.end());
    return names;
  } catch (...) {
    return {};
  }
}

NDIReceiverSource::NDIReceiverSource(std::string name, bool only_audio, CallInMain call_in_main)
    : source_name(std::move(name)), audio_only(only_audio), call_in_main_(std::move(call_in_main)) {}

NDIReceiverSource::~NDIReceiverSource() {
  _stopped = true;
  _timer.reset();
  _teardown_ndi();
  if (!connect_thread_.is_current() && !connect_thread_.join_for(CONNECT_JOIN_WAIT_S)) {
    spdlog::warn("[NDI] connexion à {} toujours en cours à la fin de la source : laissée finir seule", source_name);
  }
}

void NDIReceiverSource::start(FrameCallback on_frame, ErrorCallback on_error, AudioCallback on_audio) {
  _on_frame = std::move(on_frame);
  _on_audio = std::move(on_audio);
  _on_error = std::move(on_error);
  // The thread shares the source, so that an owner releasing it meanwhile frees
  // nothing the thread still uses.
  connect_thread_ = OwnedThread(CONNECT_THREAD_NAME, [self = shared_from_this()] { self->_connect_job(); });
}

void NDIReceiverSource::stop() {
  _stopped = true;
  if (_timer) {
    _timer->stop();
    _timer.reset();
  }
  _teardown_ndi();
  _on_frame = nullptr;
  _on_audio = nullptr;
  _on_error = nullptr;
}

void NDIReceiverSource::_teardown_ndi() {
  std::shared_ptr<platform::NdiReceiver> receiver;
  std::shared_ptr<platform::NdiFinder> finder;
  {
    std::lock_guard lock(mutex_);
    receiver = std::exchange(_receiver, nullptr);
    finder = std::exchange(_finder, nullptr);
    _vframe.reset();
    _aframe.reset();
    sync_.reset();
  }
  if (receiver) {
    try {
      receiver->disconnect();
    } catch (...) {
    }
  }
  if (finder) close_quietly(*finder);
}

// Connection thread. The finder is published only once the search is over: until
// then this thread alone calls it and closes it, so a stop on the GUI thread never
// closes it under a running wait.
void NDIReceiverSource::_connect_job() {
  std::shared_ptr<platform::NdiFinder> finder;
  try {
    const auto runtime = load_runtime();
    finder = runtime->open_finder();

    std::optional<platform::NdiSourceRef> found;
    double waited = 0.0;
    while (waited < _FIND_TIMEOUT && !_stopped) {
      const auto names = finder->names();
      if (std::find(names.begin(), names.end(), source_name) != names.end()) {
        found = finder->find(source_name);
        break;
      }
      // A wait that saw the list change does not count against the budget.
      if (!finder->wait_for_change(0.5)) waited += 0.5;
    }
    bool stopped = false;
    {
      std::lock_guard lock(mutex_);
      stopped = _stopped;
      if (!stopped) _finder = finder;
    }
    if (stopped) {
      close_quietly(*std::exchange(finder, nullptr));
      _teardown_ndi();
      return;
    }
    finder.reset();
    if (!found) throw platform::NdiError("Source NDI introuvable sur le réseau : " + source_name);

    auto receiver = runtime->create_receiver(audio_only ? platform::NdiBandwidth::audio_only
                                                        : platform::NdiBandwidth::highest);
    auto sync = receiver->frame_sync();
    std::shared_ptr<platform::NdiVideoFrame> vframe;
    if (!audio_only) {
      vframe = sync->attach_video_frame();
      std::lock_guard lock(mutex_);
      _vframe = vframe;
    }
    auto aframe = sync->attach_audio_frame();
    receiver->connect(*found);
    {
      std::lock_guard lock(mutex_);
      _receiver = std::move(receiver);
      sync_ = std::move(sync);
      _aframe = std::move(aframe);
    }
    call_in_main_([self = shared_from_this()] { self->_start_polling(); });
  } catch (const std::exception& e) {
    if (finder) close_quietly(*finder);
    call_in_main_([self = shared_from_this(), why = std::string(e.what())] { self->_fail(why); });
  } catch (...) {
    if (finder) close_quietly(*finder);
    call_in_main_([self = shared_from_this()] { self->_fail("erreur inconnue"); });
  }
}

void NDIReceiverSource::_fail(const std::string& message) {
  _teardown_ndi();
  if (_on_error && !_stopped) {
    const auto on_error = _on_error;
    on_error(message);
  }
}

void NDIReceiverSource::_start_polling() {
  bool connected = false;
  {
    std::lock_guard lock(mutex_);
    connected = _receiver != nullptr;
  }
  if (_stopped || !connected) {
    _teardown_ndi();
    return;
  }
  _timer = std::make_unique<QTimer>();
  QObject::connect(_timer.get(), &QTimer::timeout, [this] { _poll(); });
  _timer->start(_POLL_MS);
}

void NDIReceiverSource::_poll() {
  if (_stopped) return;
  // This tick's own references: an owner stopping the source from a callback
  // releases nothing under the running tick.
  const auto self = shared_from_this();
  std::shared_ptr<platform::NdiFrameSync> sync;
  std::shared_ptr<platform::NdiVideoFrame> vframe;
  std::shared_ptr<platform::NdiAudioFrame> aframe;
  {
    std::lock_guard lock(mutex_);
    if (!_receiver) return;
    sync = sync_;
    vframe = _vframe;
    aframe = _aframe;
  }
  try {
    if (vframe) deliver_video(*sync, *vframe);
    if (_on_audio && aframe && !_stopped) _poll_audio(*sync, *aframe);
  } catch (const std::exception& e) {
    if (_on_error && !_stopped) std::exchange(_on_error, nullptr)(e.what());
  } catch (...) {
    if (_on_error && !_stopped) std::exchange(_on_error, nullptr)("erreur inconnue");
  }
}

// Rows are copied one by one with the frame's own stride: a runtime that pads its
// rows would otherwise give a sheared picture.
void NDIReceiverSource::deliver_video(platform::NdiFrameSync& sync, platform::NdiVideoFrame& vframe) {
  sync.capture_video(vframe);
  const platform::NdiVideoView v = vframe.view();
  if (v.width <= 0 || v.height <= 0 || !v.data) return;
  const auto row_bytes = static_cast<std::size_t>(v.width) * 4;
  const auto stride = static_cast<std::size_t>(v.line_stride);
  if (stride < row_bytes) return;
  if (v.size < stride * static_cast<std::size_t>(v.height - 1) + row_bytes) return;
  QImage image(v.width, v.height, QImage::Format_RGB32);
  if (image.isNull()) return;
  for (int y = 0; y < v.height; ++y)
    std::memcpy(image.scanLine(y), v.data + stride * static_cast<std::size_t>(y), row_bytes);
  if (_on_frame && !_stopped) {
    const auto on_frame = _on_frame;
    on_frame(image);
  }
}

// The queue is sized with the format of the last block, but each block goes out
// with the format it was captured in: the first block must not carry the frame
// object's initial format, since the sound's output opens at the first block's rate.
void NDIReceiverSource::_poll_audio(platform::NdiFrameSync& sync, platform::NdiAudioFrame& aframe) {
  const platform::NdiAudioView before = aframe.view();
  int avail = sync.audio_queue_depth();
  const int n_ch = before.channels;
  if (avail <= 0 || n_ch <= 0 || before.sample_rate <= 0) return;
  avail /= n_ch;
  while (avail - _AUDIO_BLOCK > _AUDIO_MAX_BACKLOG) {
    sync.capture_audio(aframe, _AUDIO_BLOCK);
    avail -= _AUDIO_BLOCK;
  }
  while (avail >= _AUDIO_BLOCK) {
    sync.capture_audio(aframe, _AUDIO_BLOCK);
    avail -= _AUDIO_BLOCK;
    const platform::NdiAudioView a = aframe.view();
    if (!a.data || a.rows <= 0 || a.cols <= 0 || a.sample_rate <= 0) continue;
    NdiAudioBlock block;
    if (a.one_dimensional) {
      block.frames = a.cols;
      block.channels = 1;
    } else if (a.rows == a.channels && a.cols != a.channels) {
      block.frames = a.cols;  // channels first
      block.channels = a.rows;
    } else {
      block.frames = a.rows;
      block.channels = a.cols;
    }
    block.samples.resize(static_cast<std::size_t>(block.frames) * static_cast<std::size_t>(block.channels));
    const bool transpose = !a.one_dimensional && block.frames == a.cols && block.channels == a.rows && a.rows > 1;
    for (int r = 0; r < a.rows; ++r) {
      const float* row = a.data + static_cast<std::ptrdiff_t>(r) * a.row_stride;
      for (int c = 0; c < a.cols; ++c) {
        const auto at = transpose ? static_cast<std::size_t>(c) * a.rows + r : static_cast<std::size_t>(r) * a.cols + c;
        block.samples[at] = row[c];
      }
    }
    if (_on_audio && !_stopped) {
      const auto on_audio = _on_audio;
      on_audio(block, a.sample_rate);
    }
  }
}

}  // namespace tvx
