// Media files made at test time with ffmpeg: tones of known amplitude per channel,
// in the formats and containers the decoder meets.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/core.h>
#include <sndfile.h>

#include "audio/decoding/decode.h"
#include "support/test_files.h"

namespace tvx::testing {

inline bool have_ffmpeg() { return std::system("command -v ffmpeg >/dev/null 2>&1") == 0; }

// Amplitude of channel k of the made tones: 0.05, 0.10, 0.15, ...
inline double tone_amplitude(int channel) { return 0.05 * (channel + 1); }

// Makes `name` in `dir`: `channels` sines (440 Hz and up) of tone_amplitude each,
// at `rate` Hz for `seconds`, encoded with the given ffmpeg output options. With
// `video`, a small picture track comes first. With `low_lfe`, the fourth channel (the
// LFE of 5.1 and 7.1, which codecs may low-pass) is at 55 Hz.
inline std::filesystem::path make_tone(const TempFolder& dir, const std::string& name, int rate, int channels,
                                       const std::string& codec_options, double seconds = 0.5, bool video = false,
                                       double scale = 1.0, bool low_lfe = false) {
  std::string exprs;
  for (int k = 0; k < channels; ++k) {
    if (k) exprs += "|";
    exprs += fmt::format("{}*sin(2*PI*{}*t)", tone_amplitude(k) * scale, low_lfe && k == 3 ? 55 : 440 + 110 * k);
  }
  const auto path = dir / name;
  std::string command = "ffmpeg -nostdin -v error -y";
  // Decimal points whatever the locale: ffmpeg reads "0,5" as something else.
  if (video) command += fmt::format(" -f lavfi -i testsrc=size=64x48:rate=10:duration={}", seconds);
  command += fmt::format(" -f lavfi -i \"aevalsrc=exprs={}:s={}:d={}\" {} \"{}\"", exprs, rate, seconds, codec_options,
                         path.string());
  if (std::system(command.c_str()) != 0) throw std::runtime_error("ffmpeg n'a pas pu faire " + name);
  return path;
}

// A video file without any sound track.
inline std::filesystem::path make_silent_video(const TempFolder& dir, const std::string& name) {
  const auto path = dir / name;
  const std::string command = "ffmpeg -nostdin -v error -y -f lavfi -i testsrc=size=64x48:rate=10:duration=0.5 \"" +
                              path.string() + "\"";
  if (std::system(command.c_str()) != 0) throw std::runtime_error("ffmpeg n'a pas pu faire " + name);
  return path;
}

// The largest sample-to-sample jump of `samples` (one channel): a click stands out
// against the sound's own largest step.
inline float largest_step(const std::vector<float>& samples) {
  float largest = 0.0f;
  for (std::size_t k = 1; k < samples.size(); ++k) largest = std::max(largest, std::abs(samples[k] - samples[k - 1]));
  return largest;
}

// Writes `name` in `dir` as a 32-bit float WAV of `frames` frames × `channels`, sample
// (i, c) given by `f`: exact values that a test can follow frame by frame.
template <class F>
std::filesystem::path make_float_wav(const TempFolder& dir, const std::string& name, std::size_t frames, int channels,
                                     int rate, F f) {
  const auto path = dir / name;
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) throw std::runtime_error("libsndfile n'a pas pu faire " + name);
  std::vector<float> samples(frames * static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < frames; ++i) {
    for (int c = 0; c < channels; ++c) samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] = f(i, c);
  }
  sf_writef_float(file, samples.data(), static_cast<sf_count_t>(frames));
  sf_close(file);
  return path;
}

struct ChannelLevels {
  double peak = 0.0;
  double rms = 0.0;
};

// Peak and RMS of one channel, away from the first and last 10 % (encoder edges).
inline ChannelLevels channel_levels(const DecodedAudio& audio, int channel) {
  ChannelLevels levels;
  const std::size_t from = audio.frames() / 10;
  const std::size_t to = audio.frames() - audio.frames() / 10;
  double sum = 0.0;
  for (std::size_t i = from; i < to; ++i) {
    const double v = audio.at(i, channel);
    levels.peak = std::max(levels.peak, std::abs(v));
    sum += v * v;
  }
  levels.rms = to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
  return levels;
}

}  // namespace tvx::testing
