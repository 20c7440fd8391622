#!/usr/bin/env bash
# Installs what is missing, builds Torvaline and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/install-deps.sh"
# The program and what it needs; the tests and benchmarks are the test command's.
"$root/scripts/build.sh" "$root/build" RelWithDebInfo torvaline

if [[ -x "$root/build/src/torvaline" ]]; then
  exec "$root/build/src/torvaline" "$@"
fi
echo "The program was not built." >&2
exit 1
