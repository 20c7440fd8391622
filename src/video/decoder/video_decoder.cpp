#include "video/decoder/video_decoder.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <exception>
#include <filesystem>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "audio/decoding/ffmpeg.h"
#include "core/models/cue_media.h"
#include "core/owned_thread.h"
#include "core/picture_limit.h"
#include "video/decoder/picture_conversion.h"

namespace tvx {

struct DecoderShared {
  struct Seek {
    std::int64_t ms = 0;
    std::uint64_t epoch = 0;
  };

  std::mutex mutex;
  std::condition_variable wakeup;
  std::optional<Seek> seek;  // the last one asked for and not yet taken
  bool woken = false;
  std::atomic<bool> aborted{false};
  std::atomic<bool> finished{false};
  // FFmpeg's blocking calls give up at this steady-clock time (nanoseconds since its
  // epoch; 0: never), and say so here.
  std::atomic<std::int64_t> deadline_ns{0};
  std::atomic<bool> timed_out{false};
};

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::int64_t DEFAULT_PERIOD_US = 40000;
// A running clock is read again at least this often, so that one that moves on its
// own (a soundtrack's) is followed; a held one, less often.
constexpr std::chrono::milliseconds RUNNING_POLL{20};
constexpr std::chrono::milliseconds HELD_POLL{200};
// So many damaged packets in a row, and the picture is given up.
constexpr int DAMAGED_RUN_LIMIT = 250;

std::int64_t steady_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// FFmpeg's interrupt callback, on the decoding thread (or FFmpeg's own I/O threads):
// stops on abort, and at the deadline.
int interrupted(void* opaque) {
  auto* shared = static_cast<DecoderShared*>(opaque);
  if (shared->aborted.load()) return 1;
  const std::int64_t deadline = shared->deadline_ns.load();
  if (deadline != 0 && steady_ns() >= deadline) {
    shared->timed_out.store(true);
    return 1;
  }
  return 0;
}

// Why the picture cannot go on; reported once.
struct Failure {
  DecoderFailure failure;
};

// The reasons, each the key of its translation.
constexpr const char* OPEN_FAILED = "ouverture impossible : {raison}";
constexpr const char* NOT_A_VIDEO = "le fichier n'est pas une vidéo que le programme sait lire";
constexpr const char* NO_ANSWER = "aucune réponse en {secondes} s";
constexpr const char* NO_PICTURE_STREAM = "aucune image dans le flux";
constexpr const char* NO_TRACK = "aucune piste image ni son";
constexpr const char* NO_DECODER = "FFmpeg n'a pas de décodeur pour {codec}";
constexpr const char* DECODER_UNUSABLE = "décodeur {codec} inutilisable : {raison}";
constexpr const char* NO_MEMORY = "mémoire insuffisante";
constexpr const char* FELL_SILENT = "aucune image reçue depuis {secondes} s";
constexpr const char* READ_BROKEN = "lecture interrompue : {raison}";
constexpr const char* DECODE_FAILED = "décodage impossible : {raison}";
constexpr const char* NOT_CONVERTIBLE = "image {format} impossible à convertir";
constexpr const char* DECODER_ERROR = "erreur du décodeur : {raison}";
constexpr const char* UNKNOWN_ERROR = "erreur inconnue du décodeur";
constexpr const char* TOO_MANY_PIXELS = "{largeur} x {hauteur} pixels, au-delà de la limite de {limite} mégapixels";

// The pictures the decoder holds at once besides those decoded ahead and those inside
// FFmpeg's threads: the one kept aside while seeking and the one being converted.
constexpr std::int64_t PICTURES_HELD_BESIDES = 2;

[[noreturn]] void fail(const char* reason, std::vector<std::pair<std::string, std::string>> values = {}) {
  throw Failure{DecoderFailure{reason, std::move(values)}};
}

// The run ends without a word (the owner aborted).
struct Aborted {};

std::string seconds_text(std::chrono::milliseconds span) {
  return fmt::format("{:g}", static_cast<double>(span.count()) / 1000.0);
}

// One opened source and what its thread keeps between pictures; lives on the decoding
// thread only.
class Session {
 public:
  Session(std::string source, std::shared_ptr<const MediaClock> clock, DecoderListener& listener,
          DecoderShared& shared, const VideoDecoder::Options& options)
      : source_(std::move(source)),
        network_(is_network_url(source_)),
        clock_(std::move(clock)),
        listener_(listener),
        shared_(shared),
        options_(options),
        frames_ahead_(std::max<std::size_t>(1, options.frames_ahead)),
        threads_(std::max(1, options.codec_threads)) {}

  void run() {
    open();
    listener_.loaded(info_);
    loop();
  }

 private:
  void check_abort() const {
    if (shared_.aborted.load()) throw Aborted{};
  }

  // Network calls give up after the time-out from now; local ones never. A time-out
  // is for good: the source's reader is broken from then on.
  void arm_deadline() {
    if (!network_) return;
    const auto span = std::chrono::duration_cast<std::chrono::nanoseconds>(options_.network_timeout);
    shared_.deadline_ns.store(steady_ns() + span.count());
  }
  void disarm_deadline() { shared_.deadline_ns.store(0); }

  void open() {
    arm_deadline();
    try {
      // The size the container announces is checked before its probe decodes a picture.
      format_ = ffmpeg::open_container(source_, AVIOInterruptCB{&interrupted, &shared_}, [](const AVFormatContext& f) {
        for (unsigned i = 0; i < f.nb_streams; ++i) {
          const AVStream& stream = *f.streams[i];
          const AVCodecParameters& par = *stream.codecpar;
          if (par.codec_type == AVMEDIA_TYPE_VIDEO && !(stream.disposition & AV_DISPOSITION_ATTACHED_PIC)) {
            check_size(par.width, par.height);
          }
        }
      });
    } catch (const AudioDecodeError& e) {
      check_abort();
      if (shared_.timed_out.load()) fail(NO_ANSWER, {{"secondes", seconds_text(options_.network_timeout)}});
      // The system's word for it ("Invalid argument") tells the operator nothing.
      if (dynamic_cast<const NotMediaError*>(&e) != nullptr) fail(NOT_A_VIDEO);
      fail(OPEN_FAILED, {{"raison", e.what()}});
    }
    disarm_deadline();
    check_abort();
    AVFormatContext& format = *format_;
    for (unsigned i = 0; i < format.nb_streams; ++i) {
      const AVStream& stream = *format.streams[i];
      const AVMediaType type = stream.codecpar->codec_type;
      if (type == AVMEDIA_TYPE_AUDIO) info_.has_audio = true;
      // A cover picture is a still of the sound, not a picture track.
      if (type == AVMEDIA_TYPE_VIDEO && video_ < 0 && !(stream.disposition & AV_DISPOSITION_ATTACHED_PIC)) {
        video_ = static_cast<int>(i);
      }
    }
    info_.has_video = video_ >= 0;
    if (!info_.has_video && network_) fail(NO_PICTURE_STREAM);
    if (!info_.has_video && !info_.has_audio) fail(NO_TRACK);
    ffmpeg::discard_other_streams(format, video_);
    if (info_.has_video) open_decoder(*format.streams[video_]);

    origin_us_ = format.start_time != AV_NOPTS_VALUE ? format.start_time : 0;
    if (format.duration > 0) {
      duration_us_ = format.duration;
    } else if (info_.has_video) {
      duration_us_ = std::llround(ffmpeg::announced_seconds(format, *format.streams[video_]) * 1e6);
    }
    info_.duration_ms = duration_us_ / 1000;
    const AVIOContext* io = format.pb;
    const bool seeks = network_ ? (io ? (io->seekable & AVIO_SEEKABLE_NORMAL) != 0 : format.iformat->read_seek != nullptr)
                                : true;
    info_.seekable = info_.duration_ms > 0 && seeks;
    if (!network_ && io) opened_bytes_ = avio_size(format.pb);
    // Nothing to decode: the clock alone runs to the end.
    eof_ = !info_.has_video;
  }

  // A picture past the limit image cues have is refused before any of it is decoded.
  static void check_size(std::int64_t width, std::int64_t height) {
    if (width <= 0 || height <= 0 || width * height <= PICTURE_MAX_PIXELS) return;
    fail(TOO_MANY_PIXELS, {{"largeur", std::to_string(width)},
                           {"hauteur", std::to_string(height)},
                           {"limite", std::to_string(PICTURE_MAX_MEGAPIXELS)}});
  }

  // Fewer pictures ahead and fewer FFmpeg threads for large pictures: what the decoder
  // holds at once stays within one picture limit's worth of pixels (one of each at the
  // least, for a picture within the limit).
  void fit_buffers(std::int64_t width, std::int64_t height) {
    const std::int64_t pixels = width * height;
    if (pixels <= 0) return;
    const auto held = [&] {
      return (static_cast<std::int64_t>(frames_ahead_) + threads_ + PICTURES_HELD_BESIDES) * pixels;
    };
    while (held() > PICTURE_MAX_PIXELS && (threads_ > 1 || frames_ahead_ > 1)) {
      if (threads_ > 1 && threads_ >= static_cast<int>(frames_ahead_)) {
        --threads_;
      } else {
        --frames_ahead_;
      }
    }
  }

  void open_decoder(AVStream& stream) {
    check_size(stream.codecpar->width, stream.codecpar->height);
    fit_buffers(stream.codecpar->width, stream.codecpar->height);
    const AVCodec* codec = avcodec_find_decoder(stream.codecpar->codec_id);
    if (!codec) fail(NO_DECODER, {{"codec", avcodec_get_name(stream.codecpar->codec_id)}});
    codec_.reset(avcodec_alloc_context3(codec));
    if (!codec_) fail(NO_MEMORY);
    int err = avcodec_parameters_to_context(codec_.get(), stream.codecpar);
    if (err >= 0) {
      codec_->pkt_timebase = stream.time_base;
      codec_->thread_count = threads_;
      codec_->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
      // FFmpeg's own check of every picture it decodes, whatever the container said.
      codec_->max_pixels = PICTURE_MAX_PIXELS;
      err = avcodec_open2(codec_.get(), codec, nullptr);
    }
    if (err < 0) fail(DECODER_UNUSABLE, {{"codec", codec->name}, {"raison", ffmpeg::error_text(err)}});
    time_base_ = stream.time_base;
    const AVRational rate = av_guess_frame_rate(format_.get(), &stream, nullptr);
    if (rate.num > 0 && rate.den > 0) {
      info_.frame_rate = av_q2d(rate);
      period_us_ = std::max<std::int64_t>(1, std::llround(1e6 / info_.frame_rate));
    }
    packet_.reset(av_packet_alloc());
    frame_.reset(av_frame_alloc());
    held_.reset(av_frame_alloc());
    if (!packet_ || !frame_ || !held_) fail(NO_MEMORY);
  }

  void loop() {
    while (!shared_.aborted.load()) {
      take_seek();
      bool decoded = false;
      if (!eof_ && queue_.size() < frames_ahead_) {
        decode_step();
        decoded = true;
      }
      present_due();
      check_end();
      if (!decoded) wait();
    }
  }

  void take_seek() {
    std::optional<DecoderShared::Seek> seek;
    {
      std::lock_guard lock(shared_.mutex);
      seek = std::exchange(shared_.seek, std::nullopt);
    }
    if (seek) apply_seek(*seek);
  }

  void apply_seek(const DecoderShared::Seek& seek) {
    epoch_ = seek.epoch;
    queue_.clear();
    ended_ = false;
    preroll_ = true;
    if (!info_.has_video) return;
    const std::int64_t target_us = std::max<std::int64_t>(0, seek.ms) * 1000;
    skip_until_us_ = target_us;
    has_held_ = false;
    av_frame_unref(held_.get());
    // A fresh source stands at its start already.
    if (!read_any_ && target_us == 0) return;
    const std::int64_t ts = av_rescale_q(target_us + origin_us_, AV_TIME_BASE_Q, time_base_);
    arm_deadline();
    const int err = av_seek_frame(format_.get(), video_, ts, AVSEEK_FLAG_BACKWARD);
    disarm_deadline();
    check_abort();
    // A source that cannot seek goes on from where it stands.
    if (err >= 0) {
      avcodec_flush_buffers(codec_.get());
      draining_ = false;
      eof_ = false;
    }
  }

  void decode_step() {
    int err = avcodec_receive_frame(codec_.get(), frame_.get());
    if (err == 0) {
      damaged_run_ = 0;
      take_frame();
      av_frame_unref(frame_.get());
      return;
    }
    if (err == AVERROR_EOF) {
      at_end_of_stream();
      return;
    }
    if (err != AVERROR(EAGAIN)) {
      damaged(err);
      return;
    }
    if (draining_) {
      at_end_of_stream();
      return;
    }
    arm_deadline();
    err = av_read_frame(format_.get(), packet_.get());
    disarm_deadline();
    check_abort();
    // Whatever the demuxer made of it (an end, a short packet), a silent source fails.
    if (shared_.timed_out.load()) fail(FELL_SILENT, {{"secondes", seconds_text(options_.network_timeout)}});
    if (err == AVERROR_EOF) {
      check_not_shrunk();
      // Drained: the decoder gives what it still holds, then says so.
      avcodec_send_packet(codec_.get(), nullptr);
      draining_ = true;
      return;
    }
    if (err == AVERROR(EAGAIN)) {
      std::unique_lock lock(shared_.mutex);
      shared_.wakeup.wait_for(lock, std::chrono::milliseconds(5));
      return;
    }
    if (err < 0) {
      if (err == AVERROR_INVALIDDATA) {
        damaged(err);
        return;
      }
      fail(READ_BROKEN, {{"raison", ffmpeg::error_text(err)}});
    }
    read_any_ = true;
    if (packet_->stream_index != video_) {
      av_packet_unref(packet_.get());
      return;
    }
    err = avcodec_send_packet(codec_.get(), packet_.get());
    av_packet_unref(packet_.get());
    if (err < 0 && err != AVERROR(EAGAIN)) damaged(err);
  }

  // A packet the demuxer or the decoder refused: passed over, said once in the log;
  // only a long run of them, or no memory, ends the picture.
  void damaged(int err) {
    if (err == AVERROR(ENOMEM)) fail(DECODE_FAILED, {{"raison", ffmpeg::error_text(err)}});
    check_not_shrunk();
    if (!damaged_logged_) {
      damaged_logged_ = true;
      spdlog::warn("[VideoEngine] paquet vidéo endommagé ignoré ({}) ; les suivants ne sont plus signalés",
                   ffmpeg::error_text(err));
    }
    if (++damaged_run_ >= DAMAGED_RUN_LIMIT) fail(DECODE_FAILED, {{"raison", ffmpeg::error_text(err)}});
  }

  // A local file emptied or cut short while it plays reads as its end, or as damage:
  // either way the picture is lost, and the cue ends in error saying why.
  void check_not_shrunk() const {
    if (network_ || opened_bytes_ <= 0) return;
    std::error_code ec;
    const std::uintmax_t now = std::filesystem::file_size(source_, ec);
    if (ec || now >= static_cast<std::uintmax_t>(opened_bytes_)) return;
    fail(READ_BROKEN, {{"raison", fmt::format("le fichier a été vidé ou raccourci pendant la lecture ({} octets au "
                                              "lieu de {})", now, opened_bytes_)}});
  }

  void take_frame() {
    const AVFrame& frame = *frame_;
    check_size(frame.width, frame.height);
    any_picture_ = true;
    std::int64_t start_us = last_end_us_;
    if (frame.best_effort_timestamp != AV_NOPTS_VALUE) {
      start_us = av_rescale_q(frame.best_effort_timestamp, time_base_, AV_TIME_BASE_Q) - origin_us_;
    }
    const std::int64_t length_us =
        frame.pkt_duration > 0 ? av_rescale_q(frame.pkt_duration, time_base_, AV_TIME_BASE_Q) : period_us_;
    const std::int64_t end_us = start_us + std::max<std::int64_t>(1, length_us);
    last_end_us_ = std::max(last_end_us_, end_us);
    if (skip_until_us_) {
      // Decoding from the key frame before the position sought: the last picture that
      // ends before it is kept aside, for a position past every picture.
      if (end_us <= *skip_until_us_) {
        av_frame_unref(held_.get());
        av_frame_ref(held_.get(), &frame);
        has_held_ = true;
        held_start_us_ = start_us;
        held_end_us_ = end_us;
        return;
      }
      skip_until_us_.reset();
      has_held_ = false;
      av_frame_unref(held_.get());
    }
    queue_.push_back(make_picture(frame, start_us, end_us));
  }

  void at_end_of_stream() {
    eof_ = true;
    if (!any_picture_ && !told_no_pictures_) {
      told_no_pictures_ = true;
      listener_.no_pictures();
    }
    if (skip_until_us_) {
      skip_until_us_.reset();
      if (has_held_) queue_.push_back(make_picture(*held_, held_start_us_, held_end_us_));
      has_held_ = false;
      av_frame_unref(held_.get());
    }
    // Nothing more will come to show at once.
    if (queue_.empty()) preroll_ = false;
  }

  Picture make_picture(const AVFrame& frame, std::int64_t start_us, std::int64_t end_us) {
    try {
      const HandOver how = hand_over_for(frame);
      std::unique_ptr<PictureBuffer> buffer = listener_.allocate(how.shape);
      if (!buffer) fail(NO_MEMORY);
      converter_.convert(frame, how, *buffer);
      buffer->finish();
      return Picture{how.shape, start_us, end_us, std::move(buffer)};
    } catch (const ConversionError& e) {
      fail(NOT_CONVERTIBLE, {{"format", e.format()}});
    }
  }

  void present_due() {
    if (queue_.empty()) return;
    if (!preroll_) {
      const std::int64_t now = clock_->now_us();
      int late = 0;
      for (; queue_.size() >= 2 && queue_[1].start_us <= now; ++late) queue_.pop_front();
      if (late > 0) listener_.passed_over(late);
      if (queue_.front().start_us > now) return;
    }
    preroll_ = false;
    Picture picture = std::move(queue_.front());
    queue_.pop_front();
    listener_.present(std::move(picture), epoch_);
  }

  std::int64_t end_us() const { return std::max(duration_us_, last_end_us_); }

  void check_end() {
    if (ended_ || !eof_ || !queue_.empty()) return;
    // Sound alone of no known length: its end is the soundtrack's to find.
    if (!info_.has_video && duration_us_ <= 0) return;
    // A live stream that ends has no length: its end is its last picture's.
    if (clock_->now_us() < end_us()) return;
    ended_ = true;
    listener_.ended(epoch_);
  }

  // Until the next picture is due, the end is reached, or the owner asks something.
  void wait() {
    std::optional<std::int64_t> due;
    if (!queue_.empty()) {
      due = queue_.front().start_us;
    } else if (eof_ && !ended_) {
      due = end_us();
    }
    std::chrono::microseconds span = HELD_POLL;
    const double speed = clock_->speed();
    if (speed > 0) {
      span = RUNNING_POLL;
      if (due) {
        const double wall_us = static_cast<double>(*due - clock_->now_us()) / speed;
        span = std::clamp(std::chrono::microseconds(static_cast<std::int64_t>(std::max(0.0, wall_us))),
                          std::chrono::microseconds(0), std::chrono::microseconds(RUNNING_POLL));
      }
    }
    std::unique_lock lock(shared_.mutex);
    shared_.wakeup.wait_for(lock, span, [&] { return shared_.woken || shared_.seek || shared_.aborted.load(); });
    shared_.woken = false;
  }

  const std::string source_;
  const bool network_;
  const std::shared_ptr<const MediaClock> clock_;
  DecoderListener& listener_;
  DecoderShared& shared_;
  const VideoDecoder::Options options_;
  std::size_t frames_ahead_;
  int threads_;

  ffmpeg::Format format_;
  ffmpeg::Codec codec_;
  ffmpeg::Packet packet_;
  ffmpeg::Frame frame_;
  ffmpeg::Frame held_;
  PictureConverter converter_;
  MediaInfo info_;
  int video_ = -1;
  AVRational time_base_{1, AV_TIME_BASE};
  std::int64_t origin_us_ = 0;
  std::int64_t duration_us_ = 0;
  std::int64_t period_us_ = DEFAULT_PERIOD_US;

  std::deque<Picture> queue_;
  std::uint64_t epoch_ = 0;
  bool preroll_ = true;   // the next picture is shown at once
  bool ended_ = false;    // the end was told for this epoch
  bool eof_ = false;      // the decoder has given its last picture
  bool draining_ = false;
  bool read_any_ = false;
  std::int64_t opened_bytes_ = 0;  // a local file's size when opened
  std::optional<std::int64_t> skip_until_us_;
  bool has_held_ = false;
  std::int64_t held_start_us_ = 0;
  std::int64_t held_end_us_ = 0;
  std::int64_t last_end_us_ = 0;
  bool any_picture_ = false;       // a picture was decoded since the source opened
  bool told_no_pictures_ = false;
  bool damaged_logged_ = false;
  int damaged_run_ = 0;
};

}  // namespace

const std::vector<std::string_view>& decoder_reasons() {
  static const std::vector<std::string_view> reasons = {
      OPEN_FAILED,   NOT_A_VIDEO, NO_ANSWER,  NO_PICTURE_STREAM, NO_TRACK,        NO_DECODER,    DECODER_UNUSABLE, NO_MEMORY,
      FELL_SILENT,   READ_BROKEN, DECODE_FAILED,    NOT_CONVERTIBLE, DECODER_ERROR, UNKNOWN_ERROR,
      TOO_MANY_PIXELS};
  return reasons;
}

std::string DecoderFailure::text() const {
  // One pass, so that a value that looks like a place stays as it is.
  std::string out;
  for (std::size_t at = 0; at < reason.size();) {
    bool filled = false;
    for (const auto& [name, value] : values) {
      const std::string place = "{" + name + "}";
      if (reason.compare(at, place.size(), place) == 0) {
        out += value;
        at += place.size();
        filled = true;
        break;
      }
    }
    if (!filled) out += reason[at++];
  }
  return out;
}

VideoDecoder::VideoDecoder(std::string source, std::shared_ptr<const MediaClock> clock, DecoderListener& listener,
                           std::int64_t start_ms, std::uint64_t epoch, Options options)
    : shared_(std::make_shared<DecoderShared>()) {
  shared_->seek = DecoderShared::Seek{start_ms, epoch};
  thread_ = OwnedThread("tvx-video-dec", [shared = shared_, source = std::move(source), clock = std::move(clock),
                                          &listener, options]() mutable {
    // Nothing escapes the thread: what fails is told to the listener, once.
    std::optional<DecoderFailure> why;
    try {
      Session(std::move(source), std::move(clock), listener, *shared, options).run();
    } catch (const Aborted&) {
    } catch (const Failure& e) {
      why = e.failure;
    } catch (const std::exception& e) {
      why = DecoderFailure{DECODER_ERROR, {{"raison", e.what()}}};
    } catch (...) {
      why = DecoderFailure{UNKNOWN_ERROR, {}};
    }
    if (why && !shared->aborted.load()) {
      try {
        listener.failed(*why);
      } catch (...) {
        spdlog::error("[VideoEngine] décodeur vidéo : {}", why->text());
      }
    }
    shared->finished.store(true);
  });
}

VideoDecoder::~VideoDecoder() {
  abort();
  // The thread reports to the listener, which is the owner's: joined however long the
  // break takes.
  while (!thread_.join_for(1.0)) {
  }
}

void VideoDecoder::seek(std::int64_t ms, std::uint64_t epoch) {
  {
    std::lock_guard lock(shared_->mutex);
    shared_->seek = DecoderShared::Seek{ms, epoch};
  }
  shared_->wakeup.notify_all();
}

void VideoDecoder::wake() {
  {
    std::lock_guard lock(shared_->mutex);
    shared_->woken = true;
  }
  shared_->wakeup.notify_all();
}

void VideoDecoder::abort() {
  {
    std::lock_guard lock(shared_->mutex);
    shared_->aborted.store(true);
  }
  shared_->wakeup.notify_all();
}

bool VideoDecoder::finished() const { return shared_->finished.load(); }

}  // namespace tvx
