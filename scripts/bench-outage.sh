#!/usr/bin/env bash
# Builds tvx_bench_outage and measures JACK server outages on a private dummy server
# (named "tvx-bench-panne", started, killed, frozen and stopped by the bench itself):
#   scripts/bench-outage.sh            every run: program 20 1, program 20 10, freeze 10, restarts 100
#   scripts/bench-outage.sh MODE [...]  one run: program [restarts] [away_s] | freeze [n] | restarts [n] [away_s]
# The program mode runs the real program under an X server of its own (Xvfb, 1280x800).
# Exits non-zero when a run missed its target.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${TVX_BUILD_DIR:-"$root/build-bench"}

export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" --target tvx_bench_outage torvaline --parallel "${TVX_BUILD_JOBS:-$(nproc)}" >/dev/null

started=()
scratch=$(mktemp)
trap 'for pid in "${started[@]:-}"; do [[ -n "$pid" ]] && kill "$pid" 2>/dev/null; done; rm -f "$scratch"' EXIT

if [[ $# -eq 0 || $1 == program ]]; then
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$scratch" >/dev/null 2>&1 &
  started+=($!)
  for _ in $(seq 100); do [[ -s "$scratch" ]] && break; sleep 0.1; done
  [[ -s "$scratch" ]] || { echo "Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$scratch")"
fi

run() {
  echo "== tvx_bench_outage $*"
  "$build_dir/bench/tvx_bench_outage" "$@" 2> >(grep -v '^ALSA lib' >&2)
}

status=0
if [[ $# -gt 0 ]]; then
  run "$@" || status=$?
else
  run program 20 1 || status=1
  run program 20 10 || status=1
  run freeze 10 || status=1
  run restarts 100 || status=1
fi

# The bench stops its server cleanly; say so if one was left behind.
if pgrep -f 'jackd -n tvx-bench-panne' >/dev/null; then
  echo "a private server tvx-bench-panne is still running" >&2
  status=1
fi
exit "$status"
