#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer's coverage in every library they link,
# address and undefined-behaviour sanitizers, then runs each for the given number of
# seconds (default 60; 0 only builds), at most TVX_FUZZ_JOBS (default 4) at once. The
# readers of files get inputs of up to 1 MB, where quadratic paths and deep nesting
# show; the OSC and device targets up to 64 KB (a datagram, a few replies), where a
# unit slower than a second counts as found. Each keeps its corpus in
# build-fuzz/corpus/<target> (started from fuzz/seeds/ where there are seeds) and its
# log in build-fuzz/logs/<target>.log; findings land in build-fuzz/findings/. Prints
# each target's coverage (edges), runs, minutes run and findings at the end, and
# fails when anything was found.
# Usage: scripts/build-fuzz.sh [seconds] [target...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
all_targets=(fuzz_cuelist fuzz_json_reader fuzz_srt fuzz_ops fuzz_osc_decoder fuzz_osc_deframers fuzz_osc_dispatcher
  fuzz_mqtt_reply fuzz_pjlink_reply fuzz_visca_reply fuzz_http_headers fuzz_geometry fuzz_workspace fuzz_bookmark)
targets=("${@:-${all_targets[@]}}")
jobs=${TVX_FUZZ_JOBS:-4}
build="$root/build-fuzz"
command -v clang++ >/dev/null || { echo "build-fuzz: clang++ is not installed" >&2; exit 1; }
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DTVX_FUZZ=ON -DTVX_BUILD_TESTS=OFF -DTVX_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --parallel "$jobs" --target "${targets[@]}"

[[ $seconds -gt 0 ]] || exit 0
mkdir -p "$build/findings" "$build/logs"
run_one() {
  local target=$1 max_len=1048576 slow=10 seeds=()
  # A datagram or a few replies take milliseconds even under the sanitizers: a unit of
  # over a second is a finding (slow-unit-*), and the run goes on.
  if [[ $target == fuzz_osc_* || $target == fuzz_*_reply || $target == fuzz_http_* ]]; then
    max_len=65536 slow=1
  fi
  # Three small records drawn into a small window: a unit of over a second is a paint
  # whose work the geometry failed to bound.
  if [[ $target == fuzz_geometry ]]; then
    max_len=65536 slow=1
  fi
  case $target in
    fuzz_osc_decoder | fuzz_osc_dispatcher) seeds=("$root/fuzz/seeds/osc") ;;
    fuzz_srt) seeds=("$root/fuzz/seeds/srt") ;;
    fuzz_geometry) seeds=("$root/fuzz/seeds/geometry") ;;
    fuzz_workspace | fuzz_bookmark) seeds=("$root/fuzz/seeds/import") ;;
  esac
  mkdir -p "$build/corpus/$target"
  local start=$SECONDS
  "$build/fuzz/$target" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -report_slow_units="$slow" \
    -print_final_stats=1 -artifact_prefix="$build/findings/$target-" "$build/corpus/$target" "${seeds[@]}" \
    >"$build/logs/$target.log" 2>&1 || true
  echo $((SECONDS - start)) >"$build/logs/$target.seconds"
}
echo "build-fuzz: ${#targets[@]} targets for $seconds s each, $jobs at once"
running=0
for target in "${targets[@]}"; do
  run_one "$target" &
  running=$((running + 1))
  if [[ $running -ge $jobs ]]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait || true

# Edges: the "cov:" of libFuzzer's last status line; runs: its executed units.
status=0
printf '%-22s %8s %12s %9s  %s\n' target edges runs minutes result
for target in "${targets[@]}"; do
  log="$build/logs/$target.log"
  edges=$(grep -aoE 'cov: [0-9]+' "$log" | tail -n1 | awk '{print $2}')
  runs=$(grep -aoE 'stat::number_of_executed_units: [0-9]+' "$log" | awk '{print $2}')
  found=$(ls "$build/findings" 2>/dev/null | grep -c "^$target-" || true)
  result="nothing found"
  if [[ $found -gt 0 ]] || grep -aqE '^==[0-9]+==ERROR|^SUMMARY: |runtime error:' "$log"; then
    result="FOUND (see $log and $build/findings/)"
    status=1
  fi
  ran=$(cat "$build/logs/$target.seconds" 2>/dev/null || echo 0)
  printf '%-22s %8s %12s %9s  %s\n' "$target" "${edges:-?}" "${runs:-?}" "$(awk -v s="$ran" 'BEGIN{printf "%.1f", s/60}')" "$result"
done
exit $status
