#include "video/player/ffmpeg_media_player.h"

#include <QFile>
#include <QMetaObject>
#include <QVideoFrame>
#include <QVideoSink>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <optional>
#include <utility>

#include "core/gui_thread.h"
#include "core/models/cue_media.h"
#include "i18n/error_reasons.h"
#include "i18n/i18n.h"
#include "video/decoder/picture_conversion.h"
#include "video/player/frame_conversion.h"
#include "video/player/frame_counters.h"
#include "video/player/soundtrack_clock.h"

namespace tvx {

std::unique_ptr<MediaPlayer> make_ffmpeg_media_player() { return std::make_unique<FfmpegMediaPlayer>(); }

namespace {

// A buffer whose picture goes to the player's thread inside a Qt video frame.
class HandedBuffer : public PictureBuffer {
 public:
  // The written frame, unmapped, shown from `start_us` to `end_us` of media time.
  virtual QVideoFrame take(std::int64_t start_us, std::int64_t end_us) = 0;
};

// A picture's memory inside a Qt video frame, mapped while the decoder writes it.
// Decoding thread: made, written and taken there; the frame then goes whole to the
// player's thread. `on_finish`, when given, counts the picture once it is written.
class FrameBuffer final : public HandedBuffer {
 public:
  explicit FrameBuffer(const PictureShape& shape, std::atomic<std::uint64_t>* on_finish = nullptr)
      : frame_(qt_frame_format(shape)), on_finish_(on_finish) {
    mapped_ = frame_.map(QVideoFrame::WriteOnly);
  }
  ~FrameBuffer() override {
    if (mapped_) frame_.unmap();
  }
  bool mapped() const { return mapped_; }
  PicturePlane plane(int index) override {
    if (!mapped_ || index < 0 || index >= frame_.planeCount()) return {};
    const int stride = frame_.bytesPerLine(index);
    return {frame_.bits(index), stride, stride > 0 ? frame_.mappedBytes(index) / stride : 0};
  }
  void finish() override {
    if (on_finish_) FrameCounters::add(*on_finish_);
  }
  QVideoFrame take(std::int64_t start_us, std::int64_t end_us) override {
    if (mapped_) frame_.unmap();
    mapped_ = false;
    frame_.setStartTime(start_us);
    frame_.setEndTime(end_us);
    return frame_;
  }

 private:
  QVideoFrame frame_;
  std::atomic<std::uint64_t>* const on_finish_;
  bool mapped_ = false;
};

// What one source's RGB32 pictures share on the decoding thread: the planes every
// picture is decoded into, then converted from as soon as it is written, and the
// converter. Decoding thread only.
struct Rgb32Work {
  std::unique_ptr<PictureBuffer> planes;
  PictureShape planes_shape;
  std::unique_ptr<BgrxConverter> converter;
  int converter_threads = 0;
};

// An SDR YUV picture handed over as opaque RGB32: decoded into the shared planes, and
// converted at finish() into a BGRX frame of its own, ahead of its showing. A picture
// that does not convert goes over as its planes, which the window converts itself.
// Decoding thread: made, written, finished and taken there.
class Rgb32Buffer final : public HandedBuffer {
 public:
  Rgb32Buffer(const PictureShape& shape, Rgb32Work& work, FrameCounters* counters)
      : shape_(shape), work_(work), counters_(counters) {}
  PicturePlane plane(int index) override { return work_.planes->plane(index); }
  void finish() override {
    PictureShape bgrx = shape_;
    bgrx.format = PictureFormat::BGRX;
    bgrx.colour = {ColourMatrix::Unspecified, ColourRange::Full, shape_.colour.transfer};
    frame_ = QVideoFrame(qt_frame_format(bgrx));
    PictureView view;
    view.shape = shape_;
    for (int i = 0; i < plane_count(shape_.format); ++i) {
      const PicturePlane p = work_.planes->plane(i);
      view.data[i] = p.data;
      view.stride[i] = p.stride;
    }
    if (frame_.map(QVideoFrame::WriteOnly)) {
      converted_ = work_.converter->convert(view, frame_.bits(0), frame_.bytesPerLine(0));
      frame_.unmap();
    }
    if (converted_) {
      if (counters_) FrameCounters::add(counters_->converted_off_gui);
      return;
    }
    // The planes are the next picture's soon: this one keeps a copy of its own.
    FrameBuffer copy(shape_);
    for (int i = 0; copy.mapped() && i < plane_count(shape_.format); ++i) {
      const PicturePlane from = work_.planes->plane(i);
      const PicturePlane to = copy.plane(i);
      const int lines = std::min({from.lines, to.lines, plane_lines(shape_, i)});
      for (int y = 0; to.data && y < lines; ++y) {
        std::memcpy(to.data + static_cast<std::ptrdiff_t>(y) * to.stride,
                    from.data + static_cast<std::ptrdiff_t>(y) * from.stride,
                    static_cast<std::size_t>(plane_row_bytes(shape_, i)));
      }
    }
    frame_ = copy.take(0, 0);
  }
  QVideoFrame take(std::int64_t start_us, std::int64_t end_us) override {
    frame_.setStartTime(start_us);
    frame_.setEndTime(end_us);
    return frame_;
  }

 private:
  const PictureShape shape_;
  Rgb32Work& work_;
  FrameCounters* const counters_;
  QVideoFrame frame_;
  bool converted_ = false;
};

// The YUV pictures a window that paints RGB32 gets converted: those of an SDR transfer
// (Qt alone maps PQ and HLG).
bool converts_to_rgb32(const PictureShape& shape) {
  return shape.format != PictureFormat::BGRX && shape.colour.transfer != ColourTransfer::ST2084 &&
         shape.colour.transfer != ColourTransfer::STD_B67;
}

// A reason in the interface's language (the operator reads it), its places filled in
// one pass, so that a value that looks like a place stays as it is. The media library's
// and the system's common errors are worded in it too; the log keeps their own words.
QString shown(const DecoderFailure& failure) {
  const QString reason = i18n::tr(failure.reason);
  QString out;
  for (qsizetype at = 0; at < reason.size();) {
    bool filled = false;
    for (const auto& [name, value] : failure.values) {
      const QString place = QLatin1Char('{') + QString::fromStdString(name) + QLatin1Char('}');
      if (reason.mid(at, place.size()) == place) {
        out += name == "raison" ? i18n::error_reason(value) : QString::fromStdString(value);
        at += place.size();
        filled = true;
        break;
      }
    }
    if (!filled) out += reason[at++];
  }
  return out;
}

// The address the decoder opens for a source: a local file's path, or a network
// address; empty, with why, for any other kind.
std::string decoder_address(const QUrl& url, QString* why) {
  if (url.isLocalFile()) return QFile::encodeName(url.toLocalFile()).toStdString();
  const std::string address = url.toString().toStdString();
  if (is_network_url(address)) return address;
  // The address itself stays out: it may carry credentials.
  const std::string scheme = url.scheme().isEmpty() ? "?" : url.scheme().toStdString();
  *why = shown(DecoderFailure{"adresse non prise en charge ({schema})", {{"schema", scheme}}});
  return {};
}

}  // namespace

// The decoder's listener for one source: called on the decoding thread, it hands
// every result to the player's own thread, tagged with the source it belongs to. The
// player outlives it (its destructor joins the thread first), and the player's queued
// calls die with the player. At most one picture waits for the player's thread: a
// newer one takes its place, as the window itself keeps only the newest, so a held
// interface thread never piles pictures up.
class FfmpegMediaPlayer::Bridge final : public DecoderListener {
 public:
  Bridge(FfmpegMediaPlayer* player, std::uint64_t session, FrameForm form, std::shared_ptr<FrameCounters> counters)
      : player_(player), session_(session), form_(form), counters_(std::move(counters)) {}

  // Decoding thread; touches nothing of the player but its event queue.
  std::unique_ptr<PictureBuffer> allocate(const PictureShape& shape) override {
    if (form_ == FrameForm::Rgb32 && converts_to_rgb32(shape)) return rgb32_buffer(shape);
    // A BGRX picture is RGB32 already: made off the GUI thread by the decoder itself.
    std::atomic<std::uint64_t>* made_off_gui =
        form_ == FrameForm::Rgb32 && shape.format == PictureFormat::BGRX && counters_ ? &counters_->converted_off_gui
                                                                                      : nullptr;
    auto buffer = std::make_unique<FrameBuffer>(shape, made_off_gui);
    if (!buffer->mapped()) return nullptr;
    return buffer;
  }
  // Decoding thread.
  void passed_over(int count) override {
    if (counters_) FrameCounters::add(counters_->dropped, static_cast<std::uint64_t>(count));
  }
  // Decoding thread, as are failed, present and ended: each posts to the player's thread.
  void loaded(const MediaInfo& info) override {
    QMetaObject::invokeMethod(player_, [p = player_, s = session_, info] { p->on_loaded(s, info); }, Qt::QueuedConnection);
  }
  void failed(const DecoderFailure& failure) override {
    QMetaObject::invokeMethod(player_, [p = player_, s = session_, why = shown(failure)] { p->on_failed(s, why); },
                              Qt::QueuedConnection);
  }
  void present(Picture picture, std::uint64_t epoch) override {
    auto* buffer = static_cast<HandedBuffer*>(picture.buffer.get());
    const QVideoFrame frame = buffer->take(picture.start_us, picture.end_us);
    bool post = false;
    bool replaced = false;
    {
      std::lock_guard lock(waiting_->mutex);
      post = !waiting_->frame;
      if (waiting_->frame && waiting_->first) {
        // The clip's first picture is never replaced: a GO shows its start even when
        // the player's thread is late to take it; this newer one is the one passed over.
        replaced = true;
      } else {
        // A frame of the same epoch still waiting is never shown; an older one was sought away.
        replaced = waiting_->frame && waiting_->epoch == epoch;
        waiting_->frame = frame;
        waiting_->epoch = epoch;
        waiting_->first = !waiting_->first_given;
        waiting_->first_given = true;
      }
    }
    if (replaced && counters_) FrameCounters::add(counters_->dropped);
    if (!post) return;
    // The slot, not the bridge: a retired bridge may go before the call runs.
    QMetaObject::invokeMethod(
        player_,
        [p = player_, s = session_, waiting = waiting_] {
          std::optional<QVideoFrame> frame;
          std::uint64_t epoch = 0;
          {
            std::lock_guard lock(waiting->mutex);
            frame = std::exchange(waiting->frame, std::nullopt);
            epoch = waiting->epoch;
            waiting->first = false;
          }
          if (frame) p->on_present(s, epoch, *frame);
        },
        Qt::QueuedConnection);
  }
  void ended(std::uint64_t epoch) override {
    QMetaObject::invokeMethod(player_, [p = player_, s = session_, epoch] { p->on_ended(s, epoch); }, Qt::QueuedConnection);
  }
  void no_pictures() override {
    QMetaObject::invokeMethod(player_, [p = player_, s = session_] { p->on_no_pictures(s); }, Qt::QueuedConnection);
  }

 private:
  // The picture waiting for the player's thread; the decoding thread fills it, that
  // thread empties it.
  struct Waiting {
    std::mutex mutex;
    std::optional<QVideoFrame> frame;
    std::uint64_t epoch = 0;
    bool first = false;        // the waiting frame is the source's first picture
    bool first_given = false;  // the source's first picture has been handed over
  };

  std::unique_ptr<PictureBuffer> rgb32_buffer(const PictureShape& shape) {
    if (!work_.planes || !(work_.planes_shape == shape)) {
      work_.planes = HeapPictureAllocator().allocate(shape);
      work_.planes_shape = shape;
    }
    const int threads = rgb32_conversion_threads(shape);
    if (!work_.converter || work_.converter_threads != threads) {
      work_.converter = std::make_unique<BgrxConverter>(threads);
      work_.converter_threads = threads;
    }
    if (!work_.planes) return nullptr;
    return std::make_unique<Rgb32Buffer>(shape, work_, counters_.get());
  }

  FfmpegMediaPlayer* const player_;
  const std::uint64_t session_;
  const FrameForm form_;
  const std::shared_ptr<FrameCounters> counters_;  // may be null
  Rgb32Work work_;                                 // decoding thread only
  const std::shared_ptr<Waiting> waiting_ = std::make_shared<Waiting>();
};

FfmpegMediaPlayer::Session::~Session() {
  // The thread first: it reports to the bridge until it is joined.
  decoder.reset();
  bridge.reset();
}

FfmpegMediaPlayer::FfmpegMediaPlayer(Options options) : _options(std::move(options)) {
  _clock = _options.make_clock ? _options.make_clock() : nullptr;
  if (!_clock) _clock = std::make_shared<SoundtrackClock>();
}

void FfmpegMediaPlayer::follow_sound(std::shared_ptr<const SoundtrackPosition> position) {
  assert_gui_thread("FfmpegMediaPlayer::follow_sound");
  if (auto* clock = dynamic_cast<SoundtrackClock*>(_clock.get())) clock->follow(std::move(position));
}

FfmpegMediaPlayer::~FfmpegMediaPlayer() {
  // Every thread is told first, then each is joined: they end together.
  if (_session) _session->decoder->abort();
  for (const auto& retired : _retired) retired->decoder->abort();
  _session.reset();
  _retired.clear();
}

void FfmpegMediaPlayer::post(std::function<void()> fn) {
  QMetaObject::invokeMethod(this, std::move(fn), Qt::QueuedConnection);
}

void FfmpegMediaPlayer::set_status(Status status, bool later) {
  if (status == _status) return;
  _status = status;
  if (later) {
    post([this, status] { emit media_status_changed(status); });
  } else {
    emit media_status_changed(status);
  }
}

void FfmpegMediaPlayer::set_state(State state, bool later) {
  if (state == _state) return;
  _state = state;
  if (later) {
    post([this, state] { emit playback_state_changed(state); });
  } else {
    emit playback_state_changed(state);
  }
}

void FfmpegMediaPlayer::set_video_sink(QVideoSink* sink) {
  assert_gui_thread("FfmpegMediaPlayer::set_video_sink");
  _sink = sink;
}

void FfmpegMediaPlayer::set_frame_form(FrameForm form) {
  assert_gui_thread("FfmpegMediaPlayer::set_frame_form");
  _form = form;
}

void FfmpegMediaPlayer::set_frame_counters(std::shared_ptr<FrameCounters> counters) {
  assert_gui_thread("FfmpegMediaPlayer::set_frame_counters");
  _counters = std::move(counters);
}

void FfmpegMediaPlayer::retire() {
  _loaded = false;
  if (!_session) return;
  _session->decoder->abort();
  _retired.push_back(std::move(_session));
  // Those whose thread has ended go now; joining them waits for nothing.
  std::erase_if(_retired, [](const std::unique_ptr<Session>& s) { return s->decoder->finished(); });
}

void FfmpegMediaPlayer::open(std::int64_t start_ms) {
  retire();
  _info = MediaInfo{};
  _error.clear();
  _ended = false;
  const std::uint64_t id = ++_session_id;
  auto session = std::make_unique<Session>();
  session->bridge = std::make_unique<Bridge>(this, id, _form, _counters);
  session->decoder =
      std::make_unique<VideoDecoder>(_address, _clock, *session->bridge, start_ms, ++_epoch, _options.decoder);
  _session = std::move(session);
  set_status(Status::Loading, true);
}

void FfmpegMediaPlayer::fail(const QString& why, bool later) {
  retire();
  _clock->hold();
  _error = why;
  set_status(Status::Invalid, later);
  if (later) {
    post([this, why] { emit error_occurred(why); });
  } else {
    emit error_occurred(why);
  }
  set_state(State::Stopped, later);
}

void FfmpegMediaPlayer::set_source(const QUrl& url) {
  assert_gui_thread("FfmpegMediaPlayer::set_source");
  retire();
  _source = url;
  _address.clear();
  _info = MediaInfo{};
  _error.clear();
  _ended = false;
  _clock->hold();
  _clock->jump_to(0);
  set_state(State::Stopped, true);
  if (url.isEmpty()) {
    set_status(Status::NoMedia, true);
    return;
  }
  QString why;
  _address = decoder_address(url, &why);
  if (_address.empty()) {
    fail(why, true);
    return;
  }
  open(0);
}

void FfmpegMediaPlayer::restart_from(std::int64_t ms) {
  _ended = false;
  _clock->jump_to(ms * 1000);
  if (_session) _session->decoder->seek(ms, ++_epoch);
  if (_status == Status::EndOfMedia) set_status(Status::Loaded, true);
}

void FfmpegMediaPlayer::play() {
  assert_gui_thread("FfmpegMediaPlayer::play");
  if (_address.empty() || _status == Status::Invalid) return;
  // A stopped stream, or a source stopped while it opened, opens again.
  if (!_session) open(std::max<std::int64_t>(0, _clock->now_us() / 1000));
  if (_ended) restart_from(0);
  set_state(State::Playing, true);
  if (_loaded) {
    _clock->run();
    _session->decoder->wake();
  }
}

void FfmpegMediaPlayer::pause() {
  assert_gui_thread("FfmpegMediaPlayer::pause");
  if (_address.empty() || _status == Status::Invalid) return;
  if (!_session) open(std::max<std::int64_t>(0, _clock->now_us() / 1000));
  if (_ended) restart_from(0);
  set_state(State::Paused, true);
  _clock->hold();
  _session->decoder->wake();
}

void FfmpegMediaPlayer::stop() {
  assert_gui_thread("FfmpegMediaPlayer::stop");
  _clock->hold();
  _clock->jump_to(0);
  _ended = false;
  if (_session && (!_loaded || is_network_url(_address))) {
    // A blocked open or read breaks now; play() opens the source again.
    retire();
    set_status(Status::NoMedia, true);
  } else if (_session) {
    _session->decoder->seek(0, ++_epoch);
    if (_status == Status::EndOfMedia) set_status(Status::Loaded, true);
  }
  set_state(State::Stopped, true);
  post([this] { emit position_changed(0); });
}

qint64 FfmpegMediaPlayer::position() const {
  std::int64_t ms = std::max<std::int64_t>(0, _clock->now_us() / 1000);
  if (_info.duration_ms > 0) ms = std::min(ms, _info.duration_ms);
  return ms;
}

void FfmpegMediaPlayer::set_position(qint64 ms) {
  assert_gui_thread("FfmpegMediaPlayer::set_position");
  if (_address.empty() || _status == Status::Invalid) return;
  if (_loaded && !_info.seekable) return;
  ms = std::max<qint64>(0, ms);
  if (_info.duration_ms > 0) ms = std::min<qint64>(ms, _info.duration_ms);
  restart_from(ms);
  post([this, ms] { emit position_changed(ms); });
}

void FfmpegMediaPlayer::set_playback_rate(double rate) {
  assert_gui_thread("FfmpegMediaPlayer::set_playback_rate");
  if (!(rate > 0) || !std::isfinite(rate)) return;
  _rate = rate;
  _clock->set_rate(rate);
  if (_session) _session->decoder->wake();
}

void FfmpegMediaPlayer::on_loaded(std::uint64_t session, const MediaInfo& info) {
  if (!_session || session != _session_id) return;
  _loaded = true;
  _info = info;
  if (_info.duration_ms > 0) emit duration_changed(_info.duration_ms);
  set_status(Status::Loaded, false);
  if (_state == State::Playing) {
    _clock->run();
    _session->decoder->wake();
  }
  if (!_info.has_video && _session && session == _session_id) emit no_picture();
}

void FfmpegMediaPlayer::on_no_pictures(std::uint64_t session) {
  if (!_session || session != _session_id || !_info.has_video) return;
  emit no_picture();
}

void FfmpegMediaPlayer::on_failed(std::uint64_t session, const QString& why) {
  if (!_session || session != _session_id) return;
  fail(why, false);
}

void FfmpegMediaPlayer::on_present(std::uint64_t session, std::uint64_t epoch, const QVideoFrame& frame) {
  if (!_session || session != _session_id || epoch != _epoch) return;
  if (_sink) _sink->setVideoFrame(frame);
}

void FfmpegMediaPlayer::on_ended(std::uint64_t session, std::uint64_t epoch) {
  if (!_session || session != _session_id || epoch != _epoch) return;
  _ended = true;
  _clock->hold();
  if (_info.duration_ms > 0) _clock->jump_to(_info.duration_ms * 1000);
  // QMediaPlayer's order, which the video player counts on.
  set_state(State::Stopped, false);
  set_status(Status::EndOfMedia, false);
}

}  // namespace tvx
