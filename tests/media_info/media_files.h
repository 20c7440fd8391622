// Sound files of exact frames for the peaks and probe tests, and the tools that make
// the others.
#pragma once

#include <sndfile.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/test_files.h"

namespace tvx::testing {

inline bool have_sox() { return std::system("command -v sox >/dev/null 2>&1") == 0; }

inline void run_tool(const std::string& command) {
  if (std::system(command.c_str()) != 0) throw std::runtime_error("échec de : " + command);
}

// `frames` frames × `channels` in `format` (SF_FORMAT_WAV | SF_FORMAT_FLOAT...), sample
// (i, c) given by `f`.
template <class F>
std::filesystem::path make_sound(const TempFolder& dir, const std::string& name, int format, std::size_t frames,
                                 int channels, F f, int rate = 48000) {
  const auto path = dir / name;
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) throw std::runtime_error("libsndfile n'a pas pu faire " + name);
  std::vector<float> samples(frames * static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < frames; ++i) {
    for (int c = 0; c < channels; ++c) samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] = f(i, c);
  }
  if (frames) sf_writef_float(file, samples.data(), static_cast<sf_count_t>(frames));
  sf_close(file);
  return path;
}

inline std::filesystem::path make_mono_wav(const TempFolder& dir, const std::string& name, double seconds) {
  return make_sound(dir, name, SF_FORMAT_WAV | SF_FORMAT_PCM_16, static_cast<std::size_t>(seconds * 48000), 1,
                    [](std::size_t i, int) { return (i % 100) / 200.0f; });
}

}  // namespace tvx::testing
