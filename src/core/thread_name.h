// Names of the program's threads, as a per-thread view of the process shows them, and
// what every thread the program starts gets with its name: a signal stack of its own,
// so that a fault handler still runs on a thread that ran out of its stack.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tvx {

// Longest name the system keeps; a longer one is cut.
inline constexpr std::size_t THREAD_NAME_MAX = 15;
// The spare stack a thread's signal handlers run on.
inline constexpr std::size_t SIGNAL_STACK_BYTES = 128 * 1024;

// Names the calling thread (cut to THREAD_NAME_MAX) and gives it its signal stack
// (give_this_thread_a_signal_stack). Never fails: a refusal keeps the old name.
// Safe on a thread that may be cancelled at any instruction.
void name_this_thread(std::string_view name);
// The calling thread's name; empty where the system keeps none.
std::string this_thread_name();

// Gives the calling thread an alternate signal stack of SIGNAL_STACK_BYTES, unmapped
// when the thread ends, unless it has one already (the main thread's, set up by the
// crash capture). Allocates nothing from the heap; without memory, the thread goes
// on without one.
void give_this_thread_a_signal_stack();
// Whether the calling thread has an alternate signal stack.
bool this_thread_has_a_signal_stack();

}  // namespace tvx
