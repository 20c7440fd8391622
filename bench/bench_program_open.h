// The real program opening a large mixed show (see bench_program_open.cpp).
#pragma once

namespace tvx::bench {

// `runs` starts on a 10,000-cue show of audio, video and image cues: the time to the
// main window mapped and to the cue table's first paint. Non-zero when the paint comes
// more than 300 ms after the map (median). `audio_only`: the same show of audio cues
// alone, to see what the pictures add.
int bench_mixed_show_open(int runs, bool audio_only = false);

// A real key to the cue table repainted, `presses` times on shows of 100, 10,000 and
// 50,000 such cues. Non-zero when a large show misses p99 16 ms or 1.5 x the small one.
int bench_key_repaint(int presses);

}  // namespace tvx::bench
