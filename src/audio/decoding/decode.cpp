#include "audio/decoding/decode.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <vector>

#include <sndfile.h>
#include <sys/mman.h>

#include "audio/decoding/ffmpeg.h"
#include "audio/decoding/sndfile_read.h"
#include "core/models/cue_media.h"

extern "C" {
#include <libavutil/opt.h>
}

namespace tvx {
namespace {

constexpr std::array<std::string_view, 8> VIDEO_EXTENSIONS{".mp4", ".m4v", ".mov", ".avi",
                                                           ".flv", ".wmv", ".mkv", ".webm"};
constexpr std::array<std::string_view, 3> FFMPEG_AUDIO_EXTENSIONS{".aac", ".m4a", ".wma"};
constexpr int FALLBACK_RATE = 48000;

bool one_of(std::string_view ext, auto list) { return std::find(list.begin(), list.end(), ext) != list.end(); }

// A decoded file is written once from start to end: large pages spare most of the
// page faults of its first touch (where the system grants them on request).
void advise_huge_pages(void* data, std::size_t bytes) {
  constexpr std::size_t HUGE_PAGE = 2u << 20;
  if (bytes < 4 * HUGE_PAGE) return;
  const auto start = (reinterpret_cast<std::uintptr_t>(data) + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(HUGE_PAGE - 1);
  if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

constexpr const char* EMPTY_STREAM = "Flux audio vide";
constexpr const char* TOO_LONG = "son décodé trop long pour la mémoire";

// a + b, or SIZE_MAX when it would wrap (a size that large is then refused).
std::size_t saturated_sum(std::size_t a, std::size_t b) {
  return a > std::numeric_limits<std::size_t>::max() - b ? std::numeric_limits<std::size_t>::max() : a + b;
}

// The frames to reserve before reading, from the length a header announces: a header
// may announce anything (NaN, thousands of years), so the reservation is bounded by
// what the file's bytes can plausibly hold and by a fixed ceiling. A longer sound
// only grows the buffer.
// `announced` counts output frames; `rate_ratio` is output rate / file rate, scaling
// what the file's bytes can hold the same way.
std::size_t reservation_frames(double announced, std::int64_t file_bytes, int channels, double rate_ratio = 1.0) {
  constexpr double FRAMES_PER_BYTE = 64.0;       // above any usual codec's ratio
  constexpr double MAX_BYTES = double(1u << 31);  // untouched room is free, but keep it sane
  if (!(announced > 0.0) || channels < 1 || !(rate_ratio > 0.0)) return 0;
  double cap = MAX_BYTES / (static_cast<double>(channels) * sizeof(float));
  if (file_bytes > 0) cap = std::min(cap, static_cast<double>(file_bytes) * FRAMES_PER_BYTE * rate_ratio + 4096.0);
  return static_cast<std::size_t>(std::min(announced, cap));
}

// Interleaved samples that grow at their end. A large buffer comes from mmap, so
// realloc moves pages instead of copying and untouched room costs no memory: the
// decoded file is never held twice. Sizes are checked before any allocation: a size
// that would wrap is a decode error.
class SampleBuffer {
 public:
  explicit SampleBuffer(int channels) : channels_(static_cast<std::size_t>(channels)) {}

  void reserve(std::size_t frames) {
    if (frames <= capacity_) return;
    const std::size_t bytes = bytes_for(frames);
    void* grown = std::realloc(data_.get(), bytes);
    if (!grown) throw AudioDecodeError("mémoire insuffisante pour le son décodé");
    data_.release();
    data_.reset(static_cast<float*>(grown));
    capacity_ = frames;
    advise_huge_pages(grown, bytes);
  }
  // Room for exactly `frames` more frames.
  float* room(std::size_t frames) {
    const std::size_t needed = saturated_sum(frames_, frames);
    if (needed > capacity_) reserve(std::max(needed, saturated_sum(capacity_ + capacity_ / 2, 4096)));
    return data_.get() + frames_ * channels_;
  }
  // Room for up to `wanted` more frames; `granted` says how many.
  float* some_room(std::size_t wanted, std::size_t& granted) {
    if (frames_ == capacity_) reserve(saturated_sum(capacity_, std::max(wanted, capacity_ / 2)));
    granted = std::min(wanted, capacity_ - frames_);
    return data_.get() + frames_ * channels_;
  }
  void commit(std::size_t frames) { frames_ += frames; }
  std::size_t frames() const { return frames_; }
  bool full() const { return frames_ == capacity_; }

  // Every frame's samples in a new order: column c takes the old column from[c].
  void reorder(const std::vector<int>& from) {
    if (from.size() == channels_) reorder_frames(data_.get(), frames_, from);
  }


  DecodedAudioPtr finish(int channels, int rate) {
    if (frames_ > 0 && frames_ < capacity_) {
      if (void* fitted = std::realloc(data_.get(), frames_ * channels_ * sizeof(float))) {
        data_.release();
        data_.reset(static_cast<float*>(fitted));
        capacity_ = frames_;
      }
    }
    return std::make_shared<const DecodedAudio>(std::move(data_), frames_, channels, rate);
  }

 private:
  std::size_t bytes_for(std::size_t frames) const {
    if (frames > std::numeric_limits<std::size_t>::max() / sizeof(float) / channels_) throw AudioDecodeError(TOO_LONG);
    return frames * channels_ * sizeof(float);
  }

  std::size_t channels_;
  DecodedAudio::Buffer data_;
  std::size_t frames_ = 0;
  std::size_t capacity_ = 0;
};

void check_cancel(const std::atomic<bool>* cancel) {
  if (cancel && cancel->load(std::memory_order_relaxed)) throw AudioDecodeError("lecture annulée");
}

// ------------------------------------------------------------------ rate conversion


// Converts `frames` input frames (none with null `in`: flushes) onto the end of `out`.
// Returns the frames written.
int convert_into(SwrContext* swr, const uint8_t* const* in, int frames, SampleBuffer& out) {
  const int room = swr_get_out_samples(swr, frames);
  if (room < 0) throw AudioDecodeError(ffmpeg::error_text(room));
  if (!in && room == 0) return 0;  // nothing held back
  const int wanted = std::max(room, 1);
  uint8_t* dst[1] = {reinterpret_cast<uint8_t*>(out.room(static_cast<std::size_t>(wanted)))};
  const int got = swr_convert(swr, dst, wanted, const_cast<const uint8_t**>(in), in ? frames : 0);
  if (got < 0) throw AudioDecodeError(ffmpeg::error_text(got));
  out.commit(static_cast<std::size_t>(got));
  return got;
}

// Whatever the converter still holds: the tail of a rate conversion.
void drain_into(SwrContext* swr, SampleBuffer& out) {
  while (convert_into(swr, nullptr, 0, out) > 0) {
  }
}

// ------------------------------------------------------------------ libsndfile

// The patch's order of a multichannel sound (the WAV and SMPTE order: L, R, C, LFE,
// rear L, rear R, ...): the rank of each speaker position in it.
int patch_rank(int position) {
  switch (position) {
    case SF_CHANNEL_MAP_LEFT:
    case SF_CHANNEL_MAP_FRONT_LEFT: return 0;
    case SF_CHANNEL_MAP_RIGHT:
    case SF_CHANNEL_MAP_FRONT_RIGHT: return 1;
    case SF_CHANNEL_MAP_MONO:
    case SF_CHANNEL_MAP_CENTER:
    case SF_CHANNEL_MAP_FRONT_CENTER: return 2;
    case SF_CHANNEL_MAP_LFE: return 3;
    case SF_CHANNEL_MAP_REAR_LEFT: return 4;
    case SF_CHANNEL_MAP_REAR_RIGHT: return 5;
    case SF_CHANNEL_MAP_FRONT_LEFT_OF_CENTER: return 6;
    case SF_CHANNEL_MAP_FRONT_RIGHT_OF_CENTER: return 7;
    case SF_CHANNEL_MAP_REAR_CENTER: return 8;
    case SF_CHANNEL_MAP_SIDE_LEFT: return 9;
    case SF_CHANNEL_MAP_SIDE_RIGHT: return 10;
    case SF_CHANNEL_MAP_TOP_CENTER: return 11;
    case SF_CHANNEL_MAP_TOP_FRONT_LEFT: return 12;
    case SF_CHANNEL_MAP_TOP_FRONT_CENTER: return 13;
    case SF_CHANNEL_MAP_TOP_FRONT_RIGHT: return 14;
    case SF_CHANNEL_MAP_TOP_REAR_LEFT: return 15;
    case SF_CHANNEL_MAP_TOP_REAR_CENTER: return 16;
    case SF_CHANNEL_MAP_TOP_REAR_RIGHT: return 17;
    default: return -1;  // no speaker (ambisonics, unknown): the order is left as it is
  }
}

// The order Vorbis and Opus in Ogg give 3 to 8 channels in (Vorbis I, 4.3.9), as
// speaker positions.
std::vector<int> vorbis_positions(int channels) {
  constexpr int L = SF_CHANNEL_MAP_FRONT_LEFT, R = SF_CHANNEL_MAP_FRONT_RIGHT, C = SF_CHANNEL_MAP_FRONT_CENTER,
                LFE = SF_CHANNEL_MAP_LFE, RL = SF_CHANNEL_MAP_REAR_LEFT, RR = SF_CHANNEL_MAP_REAR_RIGHT,
                RC = SF_CHANNEL_MAP_REAR_CENTER, SL = SF_CHANNEL_MAP_SIDE_LEFT, SR = SF_CHANNEL_MAP_SIDE_RIGHT;
  switch (channels) {
    case 3: return {L, C, R};
    case 4: return {L, R, RL, RR};
    case 5: return {L, C, R, RL, RR};
    case 6: return {L, C, R, RL, RR, LFE};
    case 7: return {L, C, R, SL, SR, RC, LFE};
    case 8: return {L, C, R, SL, SR, RL, RR, LFE};
    default: return {};
  }
}

// For each column in the patch's order, the file's column that goes there; empty when
// the file's order is that already or is not known.
std::vector<int> patch_order(SNDFILE* file, const SF_INFO& info) {
  if (info.channels < 3) return {};
  std::vector<int> positions(static_cast<std::size_t>(info.channels));
  if (sf_command(file, SFC_GET_CHANNEL_MAP_INFO, positions.data(),
                 static_cast<int>(positions.size() * sizeof(int))) != SF_TRUE) {
    const int major = info.format & SF_FORMAT_TYPEMASK;
    const int sub = info.format & SF_FORMAT_SUBMASK;
    if (major != SF_FORMAT_OGG || (sub != SF_FORMAT_VORBIS && sub != SF_FORMAT_OPUS)) return {};
    positions = vorbis_positions(info.channels);
    if (positions.empty()) return {};
  }
  std::vector<int> from(positions.size());
  std::vector<bool> seen(18, false);
  for (std::size_t c = 0; c < positions.size(); ++c) {
    const int rank = patch_rank(positions[c]);
    if (rank < 0 || seen[static_cast<std::size_t>(rank)]) return {};  // no speaker, or one twice
    seen[static_cast<std::size_t>(rank)] = true;
    from[c] = static_cast<int>(c);
  }
  std::stable_sort(from.begin(), from.end(), [&](int a, int b) {
    return patch_rank(positions[static_cast<std::size_t>(a)]) < patch_rank(positions[static_cast<std::size_t>(b)]);
  });
  for (std::size_t c = 0; c < from.size(); ++c) {
    if (from[c] != static_cast<int>(c)) return from;
  }
  return {};
}

// Reads the rest of the file through a rate converter into `buffer`.
void convert_sndfile(SNDFILE* file, const SF_INFO& info, int out_rate, SampleBuffer& buffer,
                     const std::atomic<bool>* cancel) {
  ffmpeg::Swr swr = sndfile_converter(info, out_rate);
  constexpr int CHUNK = 16384;
  std::vector<float> chunk(static_cast<std::size_t>(CHUNK) * static_cast<std::size_t>(info.channels));
  for (;;) {
    check_cancel(cancel);
    const sf_count_t got = sf_readf_float(file, chunk.data(), CHUNK);
    if (got <= 0) break;
    const uint8_t* in[1] = {reinterpret_cast<const uint8_t*>(chunk.data())};
    convert_into(swr.get(), in, static_cast<int>(got), buffer);
  }
  drain_into(swr.get(), buffer);
}

DecodedAudioPtr read_with_sndfile(const std::string& path, const std::atomic<bool>* cancel, int target_rate) {
  SF_INFO info{};
  std::string error;
  SNDFILE* file = open_sound_file(path, info, error);
  if (!file) throw AudioDecodeError(error);
  std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> guard(file, sf_close);
  if (info.channels < 1) throw AudioDecodeError("fichier son sans canal");
  if (info.samplerate < 1) throw AudioDecodeError("fréquence d'échantillonnage invalide");
  const int out_rate = target_rate > 0 ? target_rate : info.samplerate;
  const double ratio = static_cast<double>(out_rate) / info.samplerate;
  SampleBuffer buffer(info.channels);
  std::error_code size_error;
  const auto file_bytes = std::filesystem::file_size(path, size_error);
  const bool converting = out_rate != info.samplerate;
  // A conversion's length is only near the estimate: room for its rounding and tail.
  buffer.reserve(reservation_frames(static_cast<double>(info.frames) * ratio,
                                    size_error ? -1 : static_cast<std::int64_t>(file_bytes), info.channels, ratio) +
                 (converting ? 4096 : 0));
  const std::vector<int> order = patch_order(file, info);
  if (converting) {
    convert_sndfile(file, info, out_rate, buffer, cancel);
    if (sf_error(file) != SF_ERR_NO_ERROR) throw AudioDecodeError(sf_strerror(file));
    if (buffer.frames() == 0) throw AudioDecodeError(EMPTY_STREAM);
    buffer.reorder(order);
    return buffer.finish(info.channels, out_rate);
  }
  constexpr std::size_t CHUNK = 65536;
  std::vector<float> beyond;  // frames past the announced length (rare): read aside first
  for (;;) {
    check_cancel(cancel);
    if (buffer.full()) {
      // Growing would move a buffer of the whole file: only when frames remain.
      beyond.resize(CHUNK * static_cast<std::size_t>(info.channels));
      const sf_count_t got = sf_readf_float(file, beyond.data(), static_cast<sf_count_t>(CHUNK));
      if (got <= 0) break;
      const auto frames = static_cast<std::size_t>(got);
      std::memcpy(buffer.room(frames), beyond.data(), frames * static_cast<std::size_t>(info.channels) * sizeof(float));
      buffer.commit(frames);
      continue;
    }
    std::size_t granted = 0;
    float* out = buffer.some_room(CHUNK, granted);
    const sf_count_t got = sf_readf_float(file, out, static_cast<sf_count_t>(granted));
    if (got <= 0) break;
    buffer.commit(static_cast<std::size_t>(got));
  }
  if (sf_error(file) != SF_ERR_NO_ERROR) throw AudioDecodeError(sf_strerror(file));
  if (buffer.frames() == 0) throw AudioDecodeError(EMPTY_STREAM);
  buffer.reorder(order);
  return buffer.finish(info.channels, info.samplerate);
}

// ------------------------------------------------------------------ FFmpeg

class Layout {
 public:
  Layout() = default;
  ~Layout() { av_channel_layout_uninit(&layout_); }
  Layout(const Layout&) = delete;
  Layout& operator=(const Layout&) = delete;

  // A layout FFmpeg can convert: the given one, or the default order of its channels.
  void set(const AVChannelLayout& from) {
    av_channel_layout_uninit(&layout_);
    ffmpeg::convertible_layout(from, layout_);
  }
  const AVChannelLayout& get() const { return layout_; }
  int channels() const { return layout_.nb_channels; }

 private:
  AVChannelLayout layout_{};
};

// Converts decoded frames to interleaved floats at the output's rate and layout,
// keeping their scale. The buffer is made at the first frame, reserving for the
// announced length within what the file's size allows.
class FrameConverter {
 public:
  FrameConverter(int out_rate, double announced_frames, std::int64_t file_bytes, double rate_ratio)
      : out_rate_(out_rate), announced_frames_(announced_frames), file_bytes_(file_bytes), rate_ratio_(rate_ratio) {}

  int channels() const { return out_layout_.channels(); }

  void add(const AVFrame& frame, std::unique_ptr<SampleBuffer>& buffer) {
    AVChannelLayout frame_layout = frame.ch_layout;
    if (!swr_ || frame.format != in_format_ || frame.sample_rate != in_rate_ ||
        av_channel_layout_compare(&frame_layout, &in_source_) != 0) {
      drain(*ensure(buffer, frame_layout));
      configure(frame);
    }
    SampleBuffer& out = *ensure(buffer, frame_layout);
    if (frame.nb_samples > 0) convert_into(swr_.get(), frame.extended_data, frame.nb_samples, out);
  }

  // Whatever the converter still holds (only when it resamples).
  void drain(SampleBuffer& out) {
    if (swr_) drain_into(swr_.get(), out);
  }

  ~FrameConverter() { av_channel_layout_uninit(&in_source_); }

 private:
  SampleBuffer* ensure(std::unique_ptr<SampleBuffer>& buffer, const AVChannelLayout& first) {
    if (!buffer) {
      // The first frame fixes the output's channels.
      out_layout_.set(first);
      if (out_layout_.channels() < 1) throw AudioDecodeError("piste audio sans canal");
      buffer = std::make_unique<SampleBuffer>(out_layout_.channels());
      buffer->reserve(reservation_frames(announced_frames_, file_bytes_, out_layout_.channels(), rate_ratio_) + 4096);
    }
    return buffer.get();
  }

  void configure(const AVFrame& frame) {
    Layout in;
    in.set(frame.ch_layout);
    SwrContext* raw = nullptr;
    // FFmpeg 5 takes the layouts by non-const pointer but only reads them.
    int err = swr_alloc_set_opts2(&raw, const_cast<AVChannelLayout*>(&out_layout_.get()), AV_SAMPLE_FMT_FLT,
                                  out_rate_, const_cast<AVChannelLayout*>(&in.get()),
                                  static_cast<AVSampleFormat>(frame.format), frame.sample_rate, 0, nullptr);
    ffmpeg::Swr swr(raw);
    if (err >= 0) err = ffmpeg::init_resampler(swr.get());
    if (err < 0) throw AudioDecodeError(ffmpeg::error_text(err));
    swr_ = std::move(swr);
    in_format_ = frame.format;
    in_rate_ = frame.sample_rate;
    av_channel_layout_uninit(&in_source_);
    av_channel_layout_copy(&in_source_, &frame.ch_layout);
  }

  int out_rate_;
  double announced_frames_;
  std::int64_t file_bytes_;
  double rate_ratio_;
  Layout out_layout_;
  ffmpeg::Swr swr_;
  int in_format_ = -1;
  int in_rate_ = 0;
  AVChannelLayout in_source_{};
};

DecodedAudioPtr read_with_ffmpeg(const std::string& path, const std::atomic<bool>* cancel, int target_rate) {
  ffmpeg::Format format = ffmpeg::open_container(path, nullptr);
  const int index = ffmpeg::first_audio_stream(*format);
  if (index < 0) throw AudioDecodeError("Pas de piste audio dans le fichier");
  ffmpeg::discard_other_streams(*format, index);
  const AVStream* stream = format->streams[index];
  ffmpeg::Codec decoder = ffmpeg::open_decoder(*stream);

  const int source_rate = decoder->sample_rate > 0 ? decoder->sample_rate : FALLBACK_RATE;
  const int rate = target_rate > 0 ? target_rate : source_rate;
  const double announced_frames = ffmpeg::announced_seconds(*format, *stream) * rate;

  ffmpeg::Packet packet(av_packet_alloc());
  ffmpeg::Frame frame(av_frame_alloc());
  if (!packet || !frame) throw AudioDecodeError("mémoire insuffisante pour le décodage");
  FrameConverter converter(rate, announced_frames, format->pb ? avio_size(format->pb) : -1,
                           static_cast<double>(rate) / source_rate);
  std::unique_ptr<SampleBuffer> buffer;

  auto receive = [&] {
    for (;;) {
      const int got = avcodec_receive_frame(decoder.get(), frame.get());
      if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return;
      if (got < 0) throw AudioDecodeError(ffmpeg::error_text(got));
      converter.add(*frame, buffer);
      av_frame_unref(frame.get());
    }
  };

  int err = 0;
  while ((err = av_read_frame(format.get(), packet.get())) >= 0) {
    if (packet->stream_index == index) {
      const int sent = avcodec_send_packet(decoder.get(), packet.get());
      av_packet_unref(packet.get());
      if (sent < 0) throw AudioDecodeError(ffmpeg::error_text(sent));
      receive();
      check_cancel(cancel);
    } else {
      av_packet_unref(packet.get());
    }
  }
  if (err != AVERROR_EOF) throw AudioDecodeError(ffmpeg::error_text(err));
  if (avcodec_send_packet(decoder.get(), nullptr) >= 0) receive();
  if (!buffer) throw AudioDecodeError(EMPTY_STREAM);
  converter.drain(*buffer);
  if (buffer->frames() == 0) throw AudioDecodeError(EMPTY_STREAM);
  return buffer->finish(converter.channels(), rate);
}

}  // namespace

std::vector<int> sndfile_patch_order(SNDFILE* file, const SF_INFO& info) { return patch_order(file, info); }

ffmpeg::Swr sndfile_converter(const SF_INFO& info, int out_rate) {
  silence_ffmpeg_log();
  AVChannelLayout layout{};
  av_channel_layout_default(&layout, info.channels);
  SwrContext* raw = nullptr;
  int err = swr_alloc_set_opts2(&raw, &layout, AV_SAMPLE_FMT_FLT, out_rate, &layout, AV_SAMPLE_FMT_FLT,
                                info.samplerate, 0, nullptr);
  av_channel_layout_uninit(&layout);
  ffmpeg::Swr swr(raw);
  if (err >= 0) err = ffmpeg::init_resampler(swr.get());
  if (err < 0) throw AudioDecodeError(ffmpeg::error_text(err));
  return swr;
}

void reorder_frames(float* data, std::size_t frames, const std::vector<int>& from) {
  const std::size_t channels = from.size();
  if (channels == 0) return;
  std::array<float, 64> frame{};
  if (channels > frame.size()) return;
  for (std::size_t i = 0; i < frames; ++i, data += channels) {
    std::copy_n(data, channels, frame.begin());
    for (std::size_t c = 0; c < channels; ++c) data[c] = frame[static_cast<std::size_t>(from[c])];
  }
}

DecodedAudioPtr DecodedAudio::from_samples(const float* samples, std::size_t frames, int channels, int sample_rate) {
  if (channels > 0 && frames > std::numeric_limits<std::size_t>::max() / sizeof(float) / static_cast<std::size_t>(channels)) {
    throw std::bad_alloc();
  }
  const std::size_t count = frames * static_cast<std::size_t>(channels);
  Buffer buffer(static_cast<float*>(std::malloc(std::max<std::size_t>(count, 1) * sizeof(float))));
  if (!buffer) throw std::bad_alloc();
  if (count) std::memcpy(buffer.get(), samples, count * sizeof(float));
  return std::make_shared<const DecodedAudio>(std::move(buffer), frames, channels, sample_rate);
}

std::string file_extension(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.find_last_of('.');
  if (dot == std::string_view::npos) return {};
  std::string ext(name.substr(dot));
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

bool is_video_file(std::string_view path) {
  return is_network_url(path) || one_of(file_extension(path), VIDEO_EXTENSIONS);
}

bool decodes_with_ffmpeg(std::string_view path) {
  const std::string ext = file_extension(path);
  return one_of(ext, VIDEO_EXTENSIONS) || one_of(ext, FFMPEG_AUDIO_EXTENSIONS);
}

bool is_ffmpeg_audio_file(std::string_view path) {
  return !is_network_url(path) && one_of(file_extension(path), FFMPEG_AUDIO_EXTENSIONS);
}

double announced_audio_seconds(const std::string& file_path) {
  ffmpeg::Format format = ffmpeg::open_container(file_path, nullptr);
  const int index = ffmpeg::first_audio_stream(*format);
  if (index < 0) throw AudioDecodeError("Pas de piste audio dans le fichier");
  const double seconds = ffmpeg::announced_seconds(*format, *format->streams[index]);
  return std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0;
}

std::string ffmpeg_protocol_whitelist(std::string_view path) {
  if (!is_network_url(path)) return "file";
  return "http,https,tls,tcp,udp,rtp,srtp,rtsp,rtmp,rtmps,rtmpt,rtmpts,srt,rist,crypto,httpproxy";
}

DecodedAudioPtr _read_audio_data(const std::string& file_path, const std::atomic<bool>* cancel, int target_rate) {
  if (target_rate < 0) throw AudioDecodeError("fréquence de sortie invalide");
  if (decodes_with_ffmpeg(file_path)) return read_with_ffmpeg(file_path, cancel, target_rate);
  return read_with_sndfile(file_path, cancel, target_rate);
}

namespace ffmpeg {

int init_resampler(SwrContext* swr) {
  if (av_opt_set(swr, "resampler", "soxr", 0) >= 0 && av_opt_set_int(swr, "precision", 28, 0) >= 0 &&
      swr_init(swr) >= 0) {
    return 0;
  }
  av_opt_set(swr, "resampler", "swr", 0);
  av_opt_set_int(swr, "filter_size", 64, 0);
  av_opt_set_int(swr, "phase_shift", 10, 0);
  av_opt_set_int(swr, "linear_interp", 1, 0);
  return swr_init(swr);
}

}  // namespace ffmpeg

}  // namespace tvx
