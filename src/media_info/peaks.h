// Waveform peaks of a media file: at most N_PICS values from 0 to 1, the loudest
// stretch of the sound being 1, and the media's length. Sound files go through
// libsndfile, video containers and a few compressed formats through FFmpeg (the
// extension decides, the content never does). Memory stays bounded whatever the
// length: the frames are counted first, then decoded once into the buckets.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

struct AVFormatContext;

namespace tvx::media_info {

inline constexpr std::size_t N_PICS = 4000;

// Shared read-only: the cache, the views and the collaboration host hold the same array.
using PeakArray = std::shared_ptr<const std::vector<float>>;

struct Peaks {
  PeakArray values;       // never null in a result
  double duration = 0.0;  // seconds: decoded frames / rate (the container's for a silent video)
};

// Why peaks could not be made; `what()` is the library's own text, or one of the
// texts below.
class PeaksError : public std::runtime_error {
 public:
  enum class Kind {
    CONTAINER,     // FFmpeg could not open or decode, or a silent video has no length
    EMPTY_STREAM,  // the first audio stream gave no sample
    SOUND_FILE,    // libsndfile could not open or read, or the file is empty
  };
  PeaksError(Kind kind, const std::string& text) : std::runtime_error(text), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

inline constexpr const char* EMPTY_STREAM_TEXT = "flux audio vide";
inline constexpr const char* UNKNOWN_DURATION_TEXT = "duree du media inconnue";

// True when the extension (lower-cased, from the last dot) sends the file to FFmpeg.
bool uses_container_path(const std::string& path);

// Bucket k holds frames floor(k·L/N) to floor((k+1)·L/N) − 1 of the L frames counted
// beforehand, so every frame lands in a bucket; L ≤ N gives one bucket per frame. When
// the frames really given differ from the count, only the last buckets' edges move:
// extra frames join the last bucket, and buckets left without any frame are dropped.
class PeakBuckets {
 public:
  explicit PeakBuckets(std::uint64_t counted_frames);
  // The mono values of the next frames (absolute values taken here).
  void add(const float* mono, std::size_t count);
  std::uint64_t frames() const { return frames_; }
  // The peaks divided by the largest one (all zeros stay zeros).
  std::vector<float> finish() &&;

 private:
  std::uint64_t counted_;
  std::uint64_t frames_ = 0;
  std::size_t bucket_ = 0;
  std::uint64_t bucket_end_ = 0;  // first frame of the next bucket
  std::vector<float> peaks_;
};

// An opened container without sound: N_PICS zeros over its announced length (the
// container's, else its first stream's that has one), a time axis for markers on a
// silent video. Throws PeaksError(CONTAINER, UNKNOWN_DURATION_TEXT) when none is known.
Peaks peaks_media_muet(const AVFormatContext& format);

// Decodes `path` as given, without the cache; `stop` (may be null) breaks it off with
// an error. Throws PeaksError.
Peaks decode_peaks(const std::string& path, const std::atomic<bool>* stop = nullptr);

// The same, logging the "[Waveform] " lines of a widget's loading.
Peaks decode_peaks_traced(const std::string& path, const std::atomic<bool>* stop = nullptr);

// Peaks for the collaboration host, any thread: the cached entry when it is fresh,
// else decodes and stores; `stop` (may be null) breaks the decoding off. Logs nothing.
// Throws PeaksError.
Peaks compute_peaks(const std::string& path, const std::atomic<bool>* stop = nullptr);

// True for peaks fit to store from outside: at most N_PICS finite values in 0..1,
// a finite duration of at least 0.
bool well_formed(const std::vector<float>& values, double duration);

}  // namespace tvx::media_info
