// The real program's quit while the usage signal's request hangs (bench_program_quit.cpp).
#pragma once

namespace tvx::bench {

// `runs` quits from the start window during a send to a peer that never answers: the time
// from the click to the process's end, and its exit status.
int bench_usage_quit(int runs);

}  // namespace tvx::bench
