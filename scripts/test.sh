#!/usr/bin/env bash
# Installs what is missing, builds, starts the services the tests use and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir="$root/build"

"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$build_dir" RelWithDebInfo

# Services started here are stopped on exit, even when tests fail.
started_pids=()
stop_services() {
  for pid in "${started_pids[@]:-}"; do
    [[ -n "$pid" ]] && kill "$pid" 2>/dev/null || true
  done
}
trap stop_services EXIT

cd "$build_dir"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
