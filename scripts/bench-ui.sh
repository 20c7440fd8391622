#!/usr/bin/env bash
# Builds the program and measures it under an X server of its own (Xvfb, 1280x800) and
# a JACK server with the dummy driver (48 kHz, 256 frames), started here when none
# answers ($JACK_DEFAULT_SERVER names it, as it names the server the program joins):
#   scripts/bench-ui.sh [runs] [clicks]   (defaults 10 and 100)
# the time from process start to the start window on screen, then from a real click on
# the GO button, and from a real Space key press, to the first sound at the program's
# JACK ports;
#   scripts/bench-ui.sh show [gos]        (default 1000; about 6 minutes)
# the program's CPU and threads in a 1,000-cue show, idle then with 64 looping cues on
# an 8-channel output, and its resident memory over that many GOs of a looping list,
# given by OSC and by the Space key. Exits non-zero when a show figure misses its target;
#   scripts/bench-ui.sh bursts            (about 3 minutes)
# four bursts of 50 GO / Stop All pairs on video cues, then 100 calm GOs of prepared
# video cues: resident memory, threads and output windows before, during and after;
#   scripts/bench-ui.sh open [runs]       (default 5)
# the program started on a 10,000-cue show of audio, video and image cues, to the cue
# table's first paint (target: at most 300 ms after the main window is mapped).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${TVX_BUILD_DIR:-"$root/build"}

export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" --target tvx_bench_program --parallel "${TVX_BUILD_JOBS:-$(nproc)}"

started=()
scratch=$(mktemp)
trap 'for pid in "${started[@]:-}"; do [[ -n "$pid" ]] && kill "$pid" 2>/dev/null; done; rm -f "$scratch"' EXIT

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$scratch" >/dev/null 2>&1 &
started+=($!)
for _ in $(seq 100); do [[ -s "$scratch" ]] && break; sleep 0.1; done
[[ -s "$scratch" ]] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$scratch")" QT_QPA_PLATFORM=xcb

if [[ $(jack_wait -c 2>/dev/null) != running ]]; then
  jackd -r -d dummy -r 48000 -p 256 -P 10 -C 2 >/dev/null 2>&1 &
  started+=($!)
  for _ in $(seq 100); do [[ $(jack_wait -c 2>/dev/null) == running ]] && break; sleep 0.1; done
fi

bench() {
  "$build_dir/bench/tvx_bench_program" "$@" 2> >(grep -v '^ALSA lib' >&2) | grep -v '^\[TVX\]'
}

if [[ ${1:-} == show ]]; then
  status=0
  bench long-show || status=1
  bench go-memory "${2:-1000}" osc || status=1
  bench go-memory "${2:-1000}" key || status=1
  exit "$status"
fi
if [[ ${1:-} == bursts ]]; then
  bench video-bursts
  exit
fi
if [[ ${1:-} == open ]]; then
  bench mixed-open "${2:-5}"
  exit
fi
bench start "${1:-10}"
bench go "${2:-100}"
bench space "${2:-100}"
