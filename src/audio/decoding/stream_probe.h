// The check of a stream cue's address before its picture is opened: the picture's
// back end opens a stream on the GUI thread and waits there, without end, for a
// stream nobody sends or that cannot be decoded.
#pragma once

#include <atomic>
#include <chrono>
#include <string>

namespace tvx {

inline constexpr std::chrono::milliseconds STREAM_CHECK_TIMEOUT{5000};

// Opens the network address with FFmpeg and reads its stream information, giving up
// after `timeout` or as soon as `stop` (may be null) is set. Empty when it carries a
// picture FFmpeg can decode, else why not. Blocks: never on the GUI thread.
std::string check_video_stream(const std::string& address, std::chrono::milliseconds timeout,
                               const std::atomic<bool>* stop);

}  // namespace tvx
