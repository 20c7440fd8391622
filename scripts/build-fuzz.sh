#!/usr/bin/env bash
# Builds the fuzz targets with clang, address and undefined-behaviour sanitizers.
# Run them with (a corpus folder is optional; findings land in the current folder):
#   build-fuzz/fuzz/fuzz_cuelist -max_total_time=60
#   build-fuzz/fuzz/fuzz_json_reader -max_total_time=60 -max_len=4096
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
command -v clang++ >/dev/null || { echo "build-fuzz: clang++ is not installed" >&2; exit 1; }
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DTVX_FUZZ=ON -DTVX_BUILD_TESTS=OFF -DTVX_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$root/build-fuzz" --target fuzz_cuelist fuzz_json_reader
