// The audio output engine's process-wide set-up: its constants, the availability of
// sound output and the one-time quieting of FFmpeg's log.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tvx {

// Block size and latency of warm streams and of in-memory players' own streams.
inline constexpr int OUT_BLOCKSIZE = 256;
enum class StreamLatency { Low, High };
inline constexpr StreamLatency OUT_LATENCY = StreamLatency::Low;

// PortAudio, libsndfile and the float arithmetic are linked at build time, so sound
// output is available whenever the program runs; a back-end that cannot start says
// so through AudioBackend::available().
inline constexpr bool AUDIO_AVAILABLE = true;

// Budget of the decoded-audio cache: 500 MiB of samples.
inline constexpr std::size_t CACHE_MAX_BYTES = 524288000;

// Seconds of each long file's head kept decoded (from each cue's start), and the window
// decoded ahead of each voice that streams the rest. With 16 GOs at once on files out
// of the system's cache, the page after a head came within 0.09 s and a cold file's
// first page within 0.11 s (bench_file_pager): 2 s leaves some twenty times that for
// slower disks and a loaded machine, at 0.75 MB per stereo head.
inline constexpr double HEAD_SECONDS = 2.0;

inline constexpr std::string_view AUDIO_LOG_PREFIX = "[AudioEngine] ";

// A device as the log lines write it: its index, or "None" for the default output.
std::string device_text(std::optional<int> device);

// Once per process, any thread: FFmpeg logs nothing (its level and its callback are
// set; the process's standard error is never touched).
void silence_ffmpeg_log();

}  // namespace tvx
