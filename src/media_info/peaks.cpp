/*
 * Turns a media file into at most N_PICS peaks between 0 and 1, plus its duration. compute_peaks
 * asks the cache first, then decode picks a path by extension: FFmpeg for containers, libsndfile
 * for the rest. Both reduce each frame to one mono value and feed PeakBuckets, which must know the
 * expected number of frames before the first one arrives. libsndfile announces that number; a
 * container is read twice, once to count frames and once to decode them. Failures and
 * interruptions leave as PeaksError, whose kind names the path that was running.
 */
#include "media_info/peaks.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "audio/decoding/ffmpeg.h"
#include "core/logging.h"
#include "media_info/file_stamp.h"
#include "media_info/media_probe.h"
#include "media_info/peaks_cache.h"

namespace tvx::media_info {

namespace {

// Stands in when the stream, or later its decoder, gives no positive sample rate, so that no
// division by zero follows.
constexpr int FALLBACK_RATE = 44100;
constexpr const char* NOT_A_FILE_TEXT = "fichier introuvable ou qui n'est pas un fichier ordinaire";

std::string lower_extension(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t dot = path.find_last_of('.');
  // A dot before the last slash belongs to a folder: /shows.old/intro has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string ext = path.substr(dot);
  // std::tolower is undefined for negative values, which a plain char holds for bytes above 127;
  // hence the cast.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

// A damaged float file may hold NaN or infinity: they count as silence.
inline float magnitude(float v) {
  const float a = std::fabs(v);
  // Comparisons with NaN are false, so this single test turns both NaN and infinity into 0.
  return a <= FLT_MAX ? a : 0.0f;
}

void check_stop(const std::atomic<bool>* stop, PeaksError::Kind kind) {
  // Relaxed order is enough: the flag carries no other data. A null flag means that the work
  // cannot be interrupted.
  if (stop && stop->load(std::memory_order_relaxed)) throw PeaksError(kind, "interrompu");
}

// ---- Container path ----

struct Trace {
  bool on = false;
  template <class... A>
  void info(spdlog::format_string_t<A...> fmt, A&&... args) const {
    if (on) spdlog::info(fmt, std::forward<A>(args)...);
  }
};

// The planes' average of each frame, as the decoder gives it: planar formats one plane
// per channel, packed ones split per channel first, so one value stands for one frame.
template <class T>
void mix_frame(const AVFrame& frame, int channels, bool planar, float offset, float* out) {
  const auto n = static_cast<std::size_t>(frame.nb_samples);
  const auto ch = static_cast<std::size_t>(channels);
  // The sum over the channels is scaled once at the end: 16-bit stereo samples 1000 and 3000 give
  // 4000 * 0.5 = 2000. Opposite samples cancel out, unlike in sound_file_peaks, which keeps the
  // loudest channel.
  const float scale = 1.0f / static_cast<float>(channels);
  if (planar) {
    std::fill_n(out, n, 0.0f);
    for (std::size_t c = 0; c < ch; ++c) {
      // extended_data reaches every plane; the data array of an AVFrame stops at eight, too few
      // for planar sound with more channels.
      const T* plane = reinterpret_cast<const T*>(frame.extended_data[c]);
      for (std::size_t i = 0; i < n; ++i) out[i] += static_cast<float>(plane[i]) - offset;
    }
  } else {
    const T* data = reinterpret_cast<const T*>(frame.extended_data[0]);
    for (std::size_t i = 0; i < n; ++i, data += ch) {
      float sum = 0.0f;
      for (std::size_t c = 0; c < ch; ++c) sum += static_cast<float>(data[c]) - offset;
      out[i] = sum;
    }
  }
  if (channels > 1) {
    for (std::size_t i = 0; i < n; ++i) out[i] *= scale;
  }
}

// Integer samples keep their magnitude (the normalisation removes it); unsigned 8-bit
// ones are centred first, or silence would read as a loud constant.
void mix_to_mono(const AVFrame& frame, std::vector<float>& out) {
  // At least one channel, since mix_frame divides by this number.
  const int channels = std::max(frame.ch_layout.nb_channels, 1);
  out.resize(static_cast<std::size_t>(frame.nb_samples));
  const auto format = static_cast<AVSampleFormat>(frame.format);
  const bool planar = av_sample_fmt_is_planar(format) != 0;
  // Planar and packed variants of a sample type share one case here; the planar flag, read from
  // the original format, tells mix_frame how the samples are laid out.
  switch (av_get_packed_sample_fmt(format)) {
    case AV_SAMPLE_FMT_U8: mix_frame<std::uint8_t>(frame, channels, planar, 128.0f, out.data()); break;
    case AV_SAMPLE_FMT_S16: mix_frame<std::int16_t>(frame, channels, planar, 0.0f, out.data()); break;
    case AV_SAMPLE_FMT_S32: mix_frame<std::int32_t>(frame, channels, planar, 0.0f, out.data()); break;
    case AV_SAMPLE_FMT_S64: mix_frame<std::int64_t>(frame, channels, planar, 0.0f, out.data()); break;
    case AV_SAMPLE_FMT_FLT: mix_frame<float>(frame, channels, planar, 0.0f, out.data()); break;
    case AV_SAMPLE_FMT_DBL: mix_frame<double>(frame, channels, planar, 0.0f, out.data()); break;
    default: throw PeaksError(PeaksError::Kind::CONTAINER, "format d'échantillons inconnu");
  }
}

ffmpeg::Format open_media(const std::string& path, const std::atomic<bool>* stop) {
  try {
    return ffmpeg::open_container(path, stop);
  } catch (const std::exception& e) {
    // Opening errors are given the container kind here, so callers of the decoding meet a
    // PeaksError whatever the opening threw.
    throw PeaksError(PeaksError::Kind::CONTAINER, e.what());
  }
}

std::uint32_t read_le32(const uint8_t* p) {
  // Each byte is widened before its shift: promoted to a signed int, a top byte of 128 or more
  // would not fit once shifted by 24. Bytes 64, 8, 0, 0 give 64 + 8 * 256 = 2112.
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 | static_cast<std::uint32_t>(p[2]) << 16 |
         static_cast<std::uint32_t>(p[3]) << 24;
}

// The frames of the stream, from a pass over its packets that decodes nothing: their
// durations, less the samples the decoder is told to skip at either end.
std::uint64_t count_frames(AVFormatContext& format, int index, int rate, const std::atomic<bool>* stop) {
  const AVStream& stream = *format.streams[index];
  ffmpeg::Packet packet(av_packet_alloc());
  if (!packet) throw PeaksError(PeaksError::Kind::CONTAINER, "mémoire insuffisante");
  std::int64_t samples = 0;  // packets whose size tells their frames (PCM, fixed-size codecs)
  std::int64_t ticks = 0;    // the others, by their duration
  std::int64_t first_pts = AV_NOPTS_VALUE;  // and by their span, which rounds only once
  std::int64_t end_pts = AV_NOPTS_VALUE;
  bool stamped = true;
  std::int64_t skipped = 0;
  // Any negative result ends the count, a read error included; the decoding loop of
  // container_peaks is where an error is told from the end of the file.
  while (av_read_frame(&format, packet.get()) >= 0) {
    if (packet->stream_index == index) {
      // A container's rounded packet durations (Matroska counts milliseconds) would drift.
      const int sized = av_get_audio_frame_duration2(stream.codecpar, packet->size);
      if (sized > 0) {
        samples += sized;
      } else {
        const std::int64_t duration = std::max<std::int64_t>(packet->duration, 0);
        ticks += duration;
        if (packet->pts == AV_NOPTS_VALUE) {
          // One packet without a timestamp makes the span unreliable for the whole stream; the
          // summed durations are used then.
          stamped = false;
        } else {
          first_pts = first_pts == AV_NOPTS_VALUE ? packet->pts : std::min(first_pts, packet->pts);
          // The maximum, not the last packet's end, because packets may come out of presentation
          // order.
          end_pts = end_pts == AV_NOPTS_VALUE ? packet->pts + duration : std::max(end_pts, packet->pts + duration);
        }
      }
      std::size_t size = 0;
      if (const uint8_t* skip = av_packet_get_side_data(packet.get(), AV_PKT_DATA_SKIP_SAMPLES, &size);
          skip && size >= 8) {
        // The side data starts with two 32-bit counts, samples to drop at the start and at the
        // end; hence the test for eight bytes.
        skipped += static_cast<std::int64_t>(read_le32(skip)) + static_cast<std::int64_t>(read_le32(skip + 4));
      }
    }
    av_packet_unref(packet.get());
    check_stop(stop, PeaksError::Kind::CONTAINER);
  }
  // Take three packets of 1024 frames at 48000 Hz in millisecond ticks, stamped 0, 21 and 43 and
  // each lasting 21. The durations add up to 63 ticks, or 3024 frames; the span is 43 + 21 = 64
  // ticks, or the exact 3072.
  if (stamped && first_pts != AV_NOPTS_VALUE) ticks = end_pts - first_pts;
  const std::int64_t frames = samples + av_rescale_q(ticks, stream.time_base, AVRational{1, rate}) - skipped;
  // A skip larger than the count would wrap around in the unsigned result; 0 makes container_peaks
  // fall back on the announced length.
  return frames > 0 ? static_cast<std::uint64_t>(frames) : 0;
}

Peaks container_peaks(const std::string& path, const std::atomic<bool>* stop, const Trace& trace) {
  trace.info("[Waveform] FFmpeg {} charge, ouverture {}", av_version_info(), path);
  ffmpeg::Format format = open_media(path, stop);
  int audio_streams = 0;
  for (unsigned i = 0; i < format->nb_streams; ++i) {
    if (format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) ++audio_streams;
  }
  trace.info("[Waveform] {} flux audio trouves", audio_streams);
  const int index = ffmpeg::first_audio_stream(*format);
  // A file with no audio stream is no failure as long as its header gives a length: it gets a flat
  // trace.
  if (index < 0) return peaks_media_muet(*format);

  ffmpeg::discard_other_streams(*format, index);
  const int codec_rate = format->streams[index]->codecpar->sample_rate;
  const int rate = codec_rate > 0 ? codec_rate : FALLBACK_RATE;
  std::uint64_t counted = count_frames(*format, index, rate, stop);
  if (counted == 0) {
    // Only an estimate, which PeakBuckets tolerates: extra frames go to the last bucket, and
    // buckets never reached are cut off by finish().
    counted = static_cast<std::uint64_t>(std::max(0.0, ffmpeg::announced_seconds(*format, *format->streams[index]) * rate));
  }

  // Decoding from the start again: a fresh opening is exact where a seek may not be.
  // The first one goes first: a long file's index is megabytes.
  format.reset();
  format = open_media(path, stop);
  ffmpeg::discard_other_streams(*format, index);
  ffmpeg::Codec decoder;
  try {
    decoder = ffmpeg::open_decoder(*format->streams[index]);
  } catch (const std::exception& e) {
    throw PeaksError(PeaksError::Kind::CONTAINER, e.what());
  }
  const int decoder_rate = decoder->sample_rate > 0 ? decoder->sample_rate : FALLBACK_RATE;
  ffmpeg::Packet packet(av_packet_alloc());
  ffmpeg::Frame frame(av_frame_alloc());
  if (!packet || !frame) throw PeaksError(PeaksError::Kind::CONTAINER, "mémoire insuffisante");
  PeakBuckets buckets(counted);
  std::vector<float> mono;
  std::uint64_t frames_decoded = 0;
  auto receive = [&] {
    for (;;) {
      const int got = avcodec_receive_frame(decoder.get(), frame.get());
      // EAGAIN means the decoder wants another packet, EOF that it is drained. Neither is an
      // error, and one packet may yield no frame or several.
      if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return;
      if (got < 0) throw PeaksError(PeaksError::Kind::CONTAINER, ffmpeg::error_text(got));
      ++frames_decoded;
      mix_to_mono(*frame, mono);
      buckets.add(mono.data(), mono.size());
      av_frame_unref(frame.get());
    }
  };
  int err = 0;
  while ((err = av_read_frame(format.get(), packet.get())) >= 0) {
    if (packet->stream_index == index) {
      const int sent = avcodec_send_packet(decoder.get(), packet.get());
      av_packet_unref(packet.get());
      if (sent < 0) throw PeaksError(PeaksError::Kind::CONTAINER, ffmpeg::error_text(sent));
      // Emptying the decoder after each packet leaves it room for the next one, so that a negative
      // result from the send can be treated as a real failure.
      receive();
      check_stop(stop, PeaksError::Kind::CONTAINER);
    } else {
      av_packet_unref(packet.get());
    }
  }
  // The loop also stops on read errors; without this test, a file that fails halfway would pass
  // for a shorter one.
  if (err != AVERROR_EOF) throw PeaksError(PeaksError::Kind::CONTAINER, ffmpeg::error_text(err));
  // A null packet puts the decoder in drain mode: the frames it still holds back come out now, or
  // the end of the sound would be missing.
  if (avcodec_send_packet(decoder.get(), nullptr) >= 0) receive();
  format.reset();
  trace.info("[Waveform] {} frames audio decodees", frames_decoded);
  if (frames_decoded == 0) throw PeaksError(PeaksError::Kind::EMPTY_STREAM, EMPTY_STREAM_TEXT);
  if (buckets.frames() == 0) throw PeaksError(PeaksError::Kind::CONTAINER, "aucun échantillon dans les trames décodées");
  // Based on the frames really decoded, not on the count made beforehand. It is read before
  // finish(), which consumes the buckets.
  const double duration = static_cast<double>(buckets.frames()) / decoder_rate;
  Peaks peaks{std::make_shared<const std::vector<float>>(std::move(buckets).finish()), duration};
  trace.info("[Waveform] peaks prets, duree={:.1f}s", duration);
  return peaks;
}

// ---- Sound-file path ----

Peaks sound_file_peaks(const std::string& path, const std::atomic<bool>* stop) {
  SF_INFO info{};
  std::string error;
  SNDFILE* file = open_sound_file(path, info, error);
  if (!file) throw PeaksError(PeaksError::Kind::SOUND_FILE, error);
  // Closes the file on every way out, the throws and the interruption below included.
  std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> guard(file, sf_close);
  if (info.channels < 1) throw PeaksError(PeaksError::Kind::SOUND_FILE, "fichier son sans canal");
  if (info.samplerate < 1) throw PeaksError(PeaksError::Kind::SOUND_FILE, "fréquence d'échantillonnage invalide");
  // When no length is announced the count is 0, and PeakBuckets puts the whole sound in a single
  // bucket.
  PeakBuckets buckets(info.frames > 0 ? static_cast<std::uint64_t>(info.frames) : 0);
  constexpr std::size_t CHUNK = 16384;
  const auto channels = static_cast<std::size_t>(info.channels);
  // libsndfile counts in frames, one sample per channel: a stereo chunk holds 16384 * 2 = 32768
  // floats.
  std::vector<float> chunk(CHUNK * channels);
  std::vector<float> mono(CHUNK);
  for (;;) {
    check_stop(stop, PeaksError::Kind::SOUND_FILE);
    const sf_count_t got = sf_readf_float(file, chunk.data(), static_cast<sf_count_t>(CHUNK));
    // Zero or less may mean the end or a failure; sf_error after the loop tells which.
    if (got <= 0) break;
    const auto frames = static_cast<std::size_t>(got);
    const float* in = chunk.data();
    for (std::size_t i = 0; i < frames; ++i, in += channels) {
      float loudest = 0.0f;
      for (std::size_t c = 0; c < channels; ++c) loudest = std::max(loudest, magnitude(in[c]));
      mono[i] = loudest;
    }
    buckets.add(mono.data(), frames);
  }
  if (sf_error(file) != SF_ERR_NO_ERROR) throw PeaksError(PeaksError::Kind::SOUND_FILE, sf_strerror(file));
  if (buckets.frames() == 0) throw PeaksError(PeaksError::Kind::SOUND_FILE, "fichier son sans aucune trame");
  const double duration = static_cast<double>(buckets.frames()) / info.samplerate;
  return Peaks{std::make_shared<const std::vector<float>>(std::move(buckets).finish()), duration};
}

Peaks decode(const std::string& path, const std::atomic<bool>* stop, bool trace) {
  // Chosen before the file is looked at, so that even a missing file is reported with the kind of
  // the path that would have read it.
  const bool container = uses_container_path(path);
  // Only a regular local file is opened: a FIFO or a device named like a sound would
  // block the thread, and a network address is no file.
  if (!regular_file_stamp(path)) {
    throw PeaksError(container ? PeaksError::Kind::CONTAINER : PeaksError::Kind::SOUND_FILE, NOT_A_FILE_TEXT);
  }
  return container ? container_peaks(path, stop, Trace{trace}) : sound_file_peaks(path, stop);
}

}  // namespace

Peaks peaks_media_muet(const AVFormatContext& format) {
  const double seconds = header_seconds(format);
  // Written as a negation so that NaN is refused as well as zero and negative lengths.
  if (!(seconds > 0.0) || !std::isfinite(seconds)) throw PeaksError(PeaksError::Kind::CONTAINER, UNKNOWN_DURATION_TEXT);
  return Peaks{std::make_shared<const std::vector<float>>(N_PICS, 0.0f), seconds};
}

bool uses_container_path(const std::string& path) {
  static constexpr std::array<std::string_view, 10> FFMPEG_EXTS{
      ".mp4", ".m4v", ".mov", ".avi", ".wmv", ".mkv", ".webm", ".aac", ".m4a", ".wma"};
  // Clip.MP4 gives .mp4 and takes the container path; a name without extension gives an empty
  // string, matches nothing and goes to libsndfile. The same answer sets the order of the readers
  // in DurationCache::read_header.
  const std::string ext = lower_extension(path);
  return std::find(FFMPEG_EXTS.begin(), FFMPEG_EXTS.end(), ext) != FFMPEG_EXTS.end();
}

PeakBuckets::PeakBuckets(std::uint64_t counted_frames) : counted_(counted_frames) {
  // One bucket per frame for short sounds, N_PICS at most, and at least one, since add() relies on
  // a last bucket that exists.
  const std::uint64_t buckets = std::clamp<std::uint64_t>(counted_, 1, N_PICS);
  peaks_.assign(static_cast<std::size_t>(buckets), 0.0f);
  bucket_end_ = counted_ <= N_PICS ? 1 : counted_ / N_PICS;
}

void PeakBuckets::add(const float* mono, std::size_t count) {
  const std::size_t last = peaks_.size() - 1;
  while (count > 0) {
    // State carries over between calls, so the size of the chunks does not change the result.
    // Moving on only when another frame is waiting keeps bucket_ on the bucket of the last frame
    // added, which finish() counts on.
    while (frames_ >= bucket_end_ && bucket_ < last) {
      ++bucket_;
      // Each end is computed from the total rather than by adding a fixed width, so rounding does
      // not build up. If N_PICS were 4, 10 frames would end their buckets at 2, 5, 7 and 10.
      bucket_end_ = counted_ <= N_PICS ? bucket_ + 1 : (bucket_ + 1) * counted_ / N_PICS;
    }
    // The last bucket takes every frame beyond the count.
    const std::size_t take = bucket_ == last ? count : static_cast<std::size_t>(std::min<std::uint64_t>(count, bucket_end_ - frames_));
    float peak = peaks_[bucket_];
    for (std::size_t i = 0; i < take; ++i) peak = std::max(peak, magnitude(mono[i]));
    peaks_[bucket_] = peak;
    mono += take;
    count -= take;
    frames_ += take;
  }
}

std::vector<float> PeakBuckets::finish() && {
  // With 3 frames counted and only 2 added, bucket_ is 1 and two values remain.
  peaks_.resize(frames_ == 0 ? 0 : bucket_ + 1);  // buckets past the frames given stay out
  const float top = peaks_.empty() ? 0.0f : *std::max_element(peaks_.begin(), peaks_.end());
  // Silence stays at zero: dividing by a top of 0 would fill the trace with NaN.
  if (top > 0.0f) {
    for (float& p : peaks_) p /= top;
  }
  return std::move(peaks_);
}

Peaks decode_peaks(const std::string& path, const std::atomic<bool>* stop) { return decode(path, stop, false); }

Peaks decode_peaks_traced(const std::string& path, const std::atomic<bool>* stop) { return decode(path, stop, true); }

Peaks compute_peaks(const std::string& path, const std::atomic<bool>* stop) {
  PeaksCache& cache = PeaksCache::shared();
  if (std::optional<Peaks> cached = cache.find(path)) return *cached;
  // Taken before decoding, so that peaks of a file rewritten meanwhile are not stored under the
  // stamp of its new content.
  const std::optional<FileStamp> stamp = regular_file_stamp(path);
  Peaks peaks = decode_peaks(path, stop);
  if (stamp && peaks.duration > 0.0) cache.store_computed(path, peaks, *stamp);
  return peaks;
}

bool well_formed(const std::vector<float>& values, double duration) {
  // An empty list and a duration of 0 both pass; values must lie in the range that finish()
  // produces.
  if (values.size() > N_PICS || !std::isfinite(duration) || duration < 0.0) return false;
  return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v) && v >= 0.0f && v <= 1.0f; });
}

}  // namespace tvx::media_info
