#!/usr/bin/env bash
# Builds the benchmarks and runs the engine report on a JACK server with the dummy
# driver (48 kHz, 256 frames), started here when none answers.
#
#   scripts/bench.sh                 every case of the report (about an hour)
#   scripts/bench.sh go chain        some cases: go go-loaded go-ending go-ending-loaded
#                                    chain mixed cpu long-show clicks files live-audio
#   scripts/bench.sh --google [...]  the Google benchmarks instead (options passed on)
#   scripts/bench.sh --video [runs]  video: GO to first frame with and without preload,
#                                    picture against sound, CPU of a 1080p30 clip (under
#                                    an Xvfb started here when there is no $DISPLAY)
#   scripts/bench.sh --video-page    the video page's opacity drag on a playing 1080p
#                                    video, per step (under an Xvfb started here when
#                                    there is no $DISPLAY)
#   scripts/bench.sh --inspector-edit [...]
#                                    an inspector edit on a 10,000-cue show, from the field's
#                                    change to the table row repainted (name, pre-wait, a
#                                    pre-wait drag), p50/p99/max (under an Xvfb started here
#                                    when there is no $DISPLAY; no JACK server needed;
#                                    Google benchmark options passed on)
#   scripts/bench.sh --gpu [frames]  GPU output window against the software window: frame
#                                    upload and paint at 1080p and 4K, YUV planes against
#                                    the RGBA texture, the preview read-back (under an Xvfb
#                                    with OpenGL started here when there is no $DISPLAY;
#                                    no JACK server needed)
#   scripts/bench.sh --stream [runs] stream cues: the GUI thread's longest stall from GO to
#                                    the first picture, and GO to picture, from a live
#                                    MPEG-TS on the loopback (under an Xvfb started here when
#                                    there is no $DISPLAY; no JACK server needed)
#   scripts/bench.sh --image [runs]  image cues: GO to picture on screen with and without
#                                    preparation, and the GUI thread's longest stall, for
#                                    a 24-megapixel JPEG on both renderers (under an Xvfb
#                                    with OpenGL started here when there is no $DISPLAY;
#                                    no JACK server needed)
#   scripts/bench.sh --video-go [trials]
#                                    video cues on the real program: GO (Space key, OSC)
#                                    to the first picture on the projector, prepared and
#                                    cold, software and OpenGL windows, beside mpv on the
#                                    same screen (always on an Xvfb started here: the
#                                    interface on one monitor, a 1080p projector beside it)
#   scripts/bench.sh --video-playback [seconds]
#                                    video cues on the real program: pictures skipped and
#                                    repeated on the projector, CPU of the process and of its
#                                    GUI thread, over 1080p60 and 1080p30 clips (60 s), plain
#                                    and warped with edge blends, software and OpenGL windows,
#                                    beside mpv (on an Xvfb started here, as --video-go)
#
# Environment: TVX_BENCH_RUNS (runs per case, 5), TVX_BENCH_TRIALS (GOs per run, 100),
# TVX_BENCH_SECONDS (mixed-load length, 60; also caps the CPU window of 10 s),
# JACK_DEFAULT_SERVER (the server to use; a private one keeps other JACK clients of
# the machine out of the figures). The long show writes 3.7 GB of files in the temporary
# folder (removed at its end); TVX_BENCH_BURSTS (bursts of 16 GOs per run, 8),
# TVX_BENCH_COLD_DISK (0: leave its files in the OS page cache), TVX_BENCH_RSS_LIMIT_MB
# (resident memory at which a run is stopped and failed, 3072).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${TVX_BUILD_DIR:-"$root/build"}

export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

# An X server for the video figures when there is none: a private Xvfb (Mesa gives it
# OpenGL), which the branch that asked for it stops.
start_xvfb() {
  [ -n "${DISPLAY:-}" ] && return 0
  local display_file
  display_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset 3>"$display_file" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
  export DISPLAY=":$(head -n1 "$display_file")"
  rm -f "$display_file"
}
xvfb=""

if [ "${1:-}" = "--gpu" ]; then
  shift
  cmake --build "$build_dir" --target tvx_bench_gpu --parallel "${TVX_BUILD_JOBS:-$(nproc)}"
  # Large enough for a 4K window.
  start_xvfb 3840x2160x24
  status=0
  QT_QPA_PLATFORM=xcb "$build_dir/bench/tvx_bench_gpu" "$@" || status=$?
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  exit "$status"
fi

if [ "${1:-}" = "--inspector-edit" ]; then
  shift
  cmake --build "$build_dir" --target tvx_bench --parallel "${TVX_BUILD_JOBS:-$(nproc)}"
  start_xvfb 1920x1080x24
  status=0
  # The show's media files do not exist: one warning each at opening, left out.
  QT_QPA_PLATFORM=xcb "$build_dir/bench/tvx_bench" --benchmark_filter=BM_InspectorEditToRowPainted "$@" 2>&1 |
    grep -v '\[MediaProbe\]' || status=$?
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  exit "$status"
fi

if [ "${1:-}" = "--image" ]; then
  shift
  cmake --build "$build_dir" --target tvx_bench_image --parallel "${TVX_BUILD_JOBS:-$(nproc)}"
  # A projector's 1080p output.
  start_xvfb 1920x1080x24
  status=0
  QT_QPA_PLATFORM=xcb "$build_dir/bench/tvx_bench_image" "$@" || status=$?
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  exit "$status"
fi

if [ "${1:-}" = "--video-go" ] || [ "${1:-}" = "--video-playback" ]; then
  bench=tvx_bench_${1#--}
  bench=${bench//-/_}
  shift
  cmake --build "$build_dir" --target "$bench" --parallel "${TVX_BUILD_JOBS:-$(nproc)}"
  # Its own server whatever $DISPLAY is: the probe reads the projector's monitor there.
  unset DISPLAY
  start_xvfb 3200x1080x24
  xrandr --setmonitor INTERFACE 1280/339x1080/286+0+0 screen >/dev/null
  xrandr --setmonitor PROJECTOR 1920/508x1080/286+1280+0 none >/dev/null
  [ "$(jack_wait -c 2>/dev/null)" = running ] || { jackd -r -d dummy -r 48000 -p 256 -P 10 -C 2 >/dev/null 2>&1 & jack=$!; sleep 2; }
  status=0
  QT_QPA_PLATFORM=xcb "$build_dir/bench/$bench" "$@" || status=$?
  [ -n "${jack:-}" ] && kill "$jack" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  exit "$status"
fi

if [ "${1:-}" = "--stream" ]; then
  shift
  cmake --build "$build_dir" --target tvx_bench_stream --parallel "${TVX_BUILD_JOBS:-$(nproc)}"
  start_xvfb 1280x800x24
  status=0
  QT_QPA_PLATFORM=xcb "$build_dir/bench/tvx_bench_stream" "$@" || status=$?
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  exit "$status"
fi

cmake --build "$build_dir" --target tvx_bench tvx_bench_video --parallel "${TVX_BUILD_JOBS:-$(nproc)}"

server_answers() {
  # jack_wait (one of jackd's tools) says "running" when a server answers.
  [ "$(jack_wait -c 2>/dev/null)" = running ]
}

started=""
if ! server_answers; then
  name=${JACK_DEFAULT_SERVER:-default}
  echo "No JACK server answers: starting \"$name\" (dummy driver, 48 kHz, 256 frames)"
  jackd -n "$name" -r -d dummy -r 48000 -p 256 -P 10 -C 2 >/dev/null 2>&1 &
  started=$!
  trap '[ -n "$started" ] && kill "$started" 2>/dev/null; wait 2>/dev/null || true' EXIT
  for _ in $(seq 100); do server_answers && break; sleep 0.1; done
  server_answers || { echo "the JACK server did not start" >&2; exit 1; }
fi

if [ "${1:-}" = "--video" ]; then
  shift
  start_xvfb 1280x800x24
  status=0
  "$build_dir/bench/tvx_bench_video" "$@" || status=$?
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  exit "$status"
elif [ "${1:-}" = "--video-page" ]; then
  # The video page's opacity drag on a playing 1080p video, software renderer.
  shift
  start_xvfb 1280x800x24
  status=0
  QT_QPA_PLATFORM=xcb "$build_dir/bench/tvx_bench" --benchmark_filter=BM_XvfbVideoPage "$@" || status=$?
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  exit "$status"
elif [ "${1:-}" = "--google" ]; then
  shift
  "$build_dir/bench/tvx_bench" "$@"
else
  "$build_dir/bench/tvx_bench" --report "$@" 2> >(grep -v '^ALSA lib' >&2)
fi
