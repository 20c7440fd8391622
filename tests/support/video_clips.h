// Video clips made at test time with ffmpeg whose pictures carry their own number, in
// binary, as black and white blocks across the luma: a test reads back which picture
// it was shown. Indexed clips carry bigger blocks and their sound's place too, for what
// is read off a screen (see screen_probe.h).
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <fmt/core.h>

#include "support/indexed_pictures.h"
#include "support/test_files.h"

namespace tvx::testing {

inline constexpr int NUMBER_BLOCKS = 8;  // bits of the number, lowest on the left
inline constexpr int NUMBER_BLOCK_W = 16;
inline constexpr int NUMBERED_W = NUMBER_BLOCKS * NUMBER_BLOCK_W;
inline constexpr int NUMBERED_H = 32;

// `seconds` of pictures at `fps`, picture n showing n, encoded with `codec` (ffmpeg
// output options: H.264 with a key frame every 10 pictures and B-frames by default).
inline std::filesystem::path make_numbered_clip(const TempFolder& dir, const std::string& name, double seconds,
                                                int fps = 25,
                                                const std::string& codec =
                                                    "-c:v libx264 -g 10 -bf 2 -crf 12 -pix_fmt yuv420p") {
  const auto path = dir / name;
  // Decimal points whatever the locale: fmt never uses it.
  const std::string command = fmt::format(
      "ffmpeg -nostdin -v error -y -f lavfi -i \"color=c=black:s={}x{}:r={}:d={},format=yuv420p,"
      "geq=lum='if(mod(floor(N/pow(2,floor(X/{}))),2),235,16)':cb=128:cr=128\" {} \"{}\"",
      NUMBERED_W, NUMBERED_H, fps, seconds, NUMBER_BLOCK_W, codec, path.string());
  if (std::system(command.c_str()) != 0) throw std::runtime_error("ffmpeg n'a pas pu faire " + name);
  return path;
}

// The number a numbered picture shows, read from one byte of each pixel of its first
// plane: `step` bytes a pixel, the byte at `offset` (the high byte of 16-bit luma is
// step 2, offset 1; green in BGRX, step 4, offset 1).
inline int picture_number(const std::uint8_t* plane, int stride, int step = 1, int offset = 0) {
  int n = 0;
  const std::uint8_t* line = plane + static_cast<std::ptrdiff_t>(NUMBERED_H / 2) * stride;
  for (int k = 0; k < NUMBER_BLOCKS; ++k) {
    const int x = k * NUMBER_BLOCK_W + NUMBER_BLOCK_W / 2;
    if (line[x * step + offset] > 128) n |= 1 << k;
  }
  return n;
}

}  // namespace tvx::testing

namespace tvx::testing {

// `seconds` of `width` x `height` pictures at `fps`, picture n showing n; with sound as
// indexed_pictures.h says when `sound` (PCM, so that the levels come back exactly). The name's extension
// chooses the container (".mkv" holds H.264 with PCM).
inline std::filesystem::path make_indexed_clip(const TempFolder& dir, const std::string& name, double seconds,
                                               int fps, int width = 1920, int height = 1080, bool sound = true,
                                               const std::string& codec =
                                                   "-c:v libx264 -preset ultrafast -g 30 -bf 0 -crf 20 "
                                                   "-pix_fmt yuv420p") {
  const auto bit = [](int k) { return fmt::format("mod(floor(N/{}),2)", 1 << k); };
  std::string low = bit(0), high = bit(10);
  for (int k = 1; k < 10; ++k) {
    low += "+" + bit(k);
    high += "+" + bit(10 + k);
  }
  // k = Y * 6 + X on the 6 x 4 picture scaled up without smoothing.
  std::string value = fmt::format("if(eq(ld(0),22),mod({},2),mod({},2))", low, high);
  value = fmt::format("if(eq(ld(0),20),1,if(eq(ld(0),21),0,{}))", value);
  for (int k = INDEX_BITS - 1; k >= 0; --k) value = fmt::format("if(eq(ld(0),{}),{},{})", k, bit(k), value);
  const std::string lum = fmt::format("st(0,Y*{}+X)*0+if({},235,16)", INDEX_COLUMNS, value);
  const auto path = dir / name;
  std::string inputs = fmt::format(
      "-f lavfi -i \"color=c=black:s={}x{}:r={}:d={},format=yuv420p,geq=lum='{}':cb=128:cr=128,"
      "scale={}:{}:flags=neighbor\"",
      INDEX_COLUMNS, INDEX_ROWS, fps, seconds, lum, width, height);
  std::string audio;
  if (sound) {
    inputs += fmt::format(
        " -f lavfi -i \"aevalsrc=exprs=(1+mod(floor(t*{})\\,{}))/1024|0.5:s=48000:c=stereo:d={}\"",
        1000 / SOUND_BLOCK_MS, SOUND_BLOCK_CYCLE, seconds);
    audio = " -c:a pcm_s16le";
  }
  const std::string command =
      fmt::format("ffmpeg -nostdin -v error -y {} {}{} -shortest \"{}\"", inputs, codec, audio, path.string());
  if (std::system(command.c_str()) != 0) throw std::runtime_error("ffmpeg n'a pas pu faire " + name);
  return path;
}

}  // namespace tvx::testing
