// Reading a whole audio file into memory as interleaved 32-bit floats at the file's
// own channel count, at its own sample rate or converted to a device's: libsndfile
// for the sound formats it reads, FFmpeg for video containers and for ".aac", ".m4a"
// and ".wma"; libswresample converts the sample format and the rate.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tvx {

class AudioDecodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A local file that opened but that no reader the program allows understands (a
// picture or a text under a media file's name).
class NotMediaError : public AudioDecodeError {
 public:
  using AudioDecodeError::AudioDecodeError;
};

// Decoded samples, frames × channels interleaved, shared read-only between the cache
// and the players (an evicted file stays alive for a player that still holds it).
class DecodedAudio {
 public:
  struct Free {
    void operator()(float* p) const noexcept { std::free(p); }
  };
  using Buffer = std::unique_ptr<float[], Free>;

  DecodedAudio(Buffer samples, std::size_t frames, int channels, int sample_rate)
      : samples_(std::move(samples)), frames_(frames), channels_(channels), sample_rate_(sample_rate) {}
  // A copy of the given interleaved samples (tests, generated sound).
  static std::shared_ptr<const DecodedAudio> from_samples(const float* samples, std::size_t frames, int channels,
                                                          int sample_rate);

  const float* data() const noexcept { return samples_.get(); }
  std::size_t frames() const noexcept { return frames_; }
  int channels() const noexcept { return channels_; }
  int sample_rate() const noexcept { return sample_rate_; }
  float at(std::size_t frame, int channel) const noexcept {
    return samples_[frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(channel)];
  }
  // The size the cache counts: frames × channels × 4 bytes.
  std::size_t byte_size() const noexcept { return frames_ * static_cast<std::size_t>(channels_) * sizeof(float); }

 private:
  Buffer samples_;
  std::size_t frames_;
  int channels_;
  int sample_rate_;
};

using DecodedAudioPtr = std::shared_ptr<const DecodedAudio>;

// The extension of the last path element, from its last dot, lower-cased (".m4a");
// empty without a dot.
std::string file_extension(std::string_view path);

// A network address, or a file whose extension is a video container's: its sound is
// decoded while it plays and never cached (the audio player's _is_video_file).
bool is_video_file(std::string_view path);

// Whether _read_audio_data sends the file to FFmpeg rather than libsndfile.
bool decodes_with_ffmpeg(std::string_view path);

// A file FFmpeg reads for its sound alone (".aac", ".m4a", ".wma"), not a video.
bool is_ffmpeg_audio_file(std::string_view path);

// The length of the file's first sound stream as its container announces it, in
// seconds (0 when it announces none); reads the header only. Throws AudioDecodeError
// when the file cannot be opened or holds no sound.
double announced_audio_seconds(const std::string& file_path);

// The protocols FFmpeg may use for a path: "file" alone for a local file, network
// protocols alone for a network address (never concat, subfile or data).
std::string ffmpeg_protocol_whitelist(std::string_view path);

// Reads the whole file. Throws AudioDecodeError: "Pas de piste audio dans le
// fichier" (FFmpeg, no audio stream), "Flux audio vide" (either reader, no frame), a
// sound too long for memory, or the library's own error (FFmpeg refuses a local file
// that is not a media container, such as a playlist). `cancel`, when given and set, stops the read with an error.
// Samples keep their format's scale: nothing is normalised.
// `target_rate` 0 keeps the file's rate; a positive rate converts the whole sound to
// it with a high-quality resampler, its first sample still first and its tail kept
// (length × target / source, within a frame).
DecodedAudioPtr _read_audio_data(const std::string& file_path, const std::atomic<bool>* cancel = nullptr,
                                 int target_rate = 0);

}  // namespace tvx
