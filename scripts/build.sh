#!/usr/bin/env bash
# Configures and builds Torvaline with Ninja and ccache.
# Usage: scripts/build.sh [build-dir] [build-type] [target...]
#   (defaults: build RelWithDebInfo, every target; the run command builds the program alone)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-"$root/build"}
build_type=${2:-RelWithDebInfo}
targets=("${@:3}")

# Let a fresh clone in another folder reuse the cache of an earlier build.
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1

# CI keeps the build free of warnings: there, any warning fails it.
werror=OFF
if [[ ${CI:-} == true ]]; then werror=ON; fi

cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" -DTVX_WERROR="$werror" >/dev/null
if [[ ${#targets[@]} -gt 0 ]]; then
  cmake --build "$build_dir" --parallel "$(nproc)" --target "${targets[@]}"
else
  cmake --build "$build_dir" --parallel "$(nproc)"
fi
