// The real program in a long show: whole-process CPU, threads and memory, read from
// /proc while it plays (see bench_program_show.cpp).
#pragma once

namespace tvx::bench {

// A 1,000-cue show on an 8-channel output: idle, then 64 looping cues playing.
int bench_long_show();
// `gos` GOs of a looping list (by OSC, or by the Space key): resident memory after a
// warm-up against after them.
int bench_go_memory(int gos, bool by_key);
// Bursts of GO / Stop All on video cues, then calm GOs of prepared video cues: memory,
// threads and output windows before, during and after.
int bench_video_bursts();

}  // namespace tvx::bench
