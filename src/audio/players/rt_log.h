// Log lines from the audio threads. A device callback may not log (spdlog allocates
// and locks), so it posts a short line into a fixed queue; a non-real-time thread
// writes the queued lines to the log later (rt_log_drain).
#pragma once

#include <cstddef>

namespace tvx {

// Audio threads (any thread): queues "prefix" + "text", cut to 255 bytes. Never
// allocates, locks, waits or throws; a line that finds the queue full is counted
// as lost instead.
void rt_log_post(const char* prefix, const char* text) noexcept;

// Non-real-time threads: logs the queued lines at INFO level in their order, then a
// count of the lines lost, if any. Returns the number of lines written.
std::size_t rt_log_drain();

}  // namespace tvx
