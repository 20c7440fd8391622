// Names of the program's threads, as a per-thread view of the process shows them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tvx {

// Longest name the system keeps; a longer one is cut.
inline constexpr std::size_t THREAD_NAME_MAX = 15;

// Names the calling thread (cut to THREAD_NAME_MAX). Never fails: a refusal keeps the old name.
void name_this_thread(std::string_view name);
// The calling thread's name; empty where the system keeps none.
std::string this_thread_name();

}  // namespace tvx
