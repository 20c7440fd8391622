// Native crash capture: when the process dies of a fault (invalid memory access, bus
// error, illegal instruction, arithmetic fault, abort), the crashing thread's stack and
// the list of the program's threads, each with its stack where it answers, are written
// into a fault file opened beforehand; the process then dies of its signal as before.
// The handler runs on the crashing thread's signal stack, so that a thread that ran out
// of its own stack reports too: the main thread's is set up here, the others' as they
// are named (core/thread_name.h).
#pragma once

#include <filesystem>

namespace tvx::entry {

// Creates (or empties) the fault file for writing and returns its descriptor, -1 on failure.
int open_fault_file(const std::filesystem::path& path);

// Main thread, at start: installs the fault handlers writing into `fault_fd`, which the
// capture owns from then on (kept open until the process ends). False when the handlers
// could not be installed (the descriptor is then closed).
bool enable_crash_capture(int fault_fd);

// Puts back the handlers found by enable_crash_capture and closes the fault file; for
// tests, which must not leave their process with the capture of a finished run.
void disable_crash_capture();

}  // namespace tvx::entry
