#!/usr/bin/env bash
# Builds the fuzz targets with clang, address and undefined-behaviour sanitizers, then
# runs each for the given number of seconds (default 60; 0 only builds) on inputs of up
# to 1 MB, where quadratic paths and deep nesting show. Each keeps its corpus in
# build-fuzz/corpus/<target>; findings land in build-fuzz/findings/.
# Usage: scripts/build-fuzz.sh [seconds]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
targets=(fuzz_cuelist fuzz_json_reader fuzz_srt fuzz_ops)
command -v clang++ >/dev/null || { echo "build-fuzz: clang++ is not installed" >&2; exit 1; }
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DTVX_FUZZ=ON -DTVX_BUILD_TESTS=OFF -DTVX_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$root/build-fuzz" --target "${targets[@]}"

[[ $seconds -gt 0 ]] || exit 0
mkdir -p "$root/build-fuzz/findings"
for target in "${targets[@]}"; do
  corpus="$root/build-fuzz/corpus/$target"
  mkdir -p "$corpus"
  echo "build-fuzz: $target for $seconds s"
  "$root/build-fuzz/fuzz/$target" -max_total_time="$seconds" -max_len=1048576 -timeout=10 \
    -artifact_prefix="$root/build-fuzz/findings/$target-" "$corpus" 2>&1 | tail -n 3
done
