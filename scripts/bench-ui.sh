#!/usr/bin/env bash
# Builds the program and measures it under an X server of its own (Xvfb, 1280x800):
# the time from process start to the start window on screen.
#   scripts/bench-ui.sh [runs]     (default 10)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${TVX_BUILD_DIR:-"$root/build"}

export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" --target tvx_bench_program --parallel "${TVX_BUILD_JOBS:-$(nproc)}"

display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -f "$display_file"' EXIT
for _ in $(seq 100); do [[ -s "$display_file" ]] && break; sleep 0.1; done
[[ -s "$display_file" ]] || { echo "Xvfb did not start" >&2; exit 1; }

DISPLAY=":$(head -n1 "$display_file")" QT_QPA_PLATFORM=xcb "$build_dir/bench/tvx_bench_program" "${1:-10}"
