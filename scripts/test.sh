#!/usr/bin/env bash
# Installs what is missing, builds, starts the services the tests use and runs every test.
# Usage: scripts/test.sh [build-dir]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-"$root/build"}

"$root/scripts/install-deps.sh"
# In CI a warning fails the sanitizer builds too (build.sh does the same for the main one).
# A CI machine starts clean and its disk is small: four builds of statically linked test
# programs with full debug information, and a cache nothing will read again, fill it. There
# line tables (enough for every sanitizer's stack with files and lines), no cache, and the
# objects of a build removed once its programs are linked.
werror=OFF
lean=()
if [[ ${CI:-} == true ]]; then
  werror=ON
  lean=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG")
  export CCACHE_DISABLE=1
fi
drop_objects() {
  [[ ${CI:-} == true ]] || return 0
  find "$1" -name '*.o' -delete
  df -h "$1" | tail -n1 | awk '{print "test.sh: " $4 " free on the disk after the build in '"$1"'"}' >&2
}
# The test build runs the usage thread, to the loopback endpoint and CA a test gives it.
cmake -S "$root" -B "$build_dir" -G Ninja -DTVX_USAGE_TEST_HOOK=ON "${lean[@]}" >/dev/null
"$root/scripts/build.sh" "$build_dir" RelWithDebInfo
drop_objects "$build_dir"
# The engine tests once more under ThreadSanitizer, in a build folder of their own.
tsan_dir="$build_dir-tsan"
CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1 cmake -S "$root" -B "$tsan_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTVX_SANITIZE_THREAD=ON -DTVX_BUILD_BENCH=OFF -DTVX_WERROR="$werror" -DTVX_USAGE_TEST_HOOK=ON "${lean[@]}" >/dev/null
CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1 cmake --build "$tsan_dir" --parallel "$(nproc)" \
  --target tvx_jack_tests tvx_audio_backends_tests tvx_audio_decoding_tests tvx_audio_effects_tests \
    tvx_audio_console_tests tvx_audio_players_tests tvx_playback_tests tvx_bus_tests tvx_app_tests tvx_midi_tests \
    tvx_osc_tests tvx_devices_tests tvx_session_tests tvx_media_info_tests tvx_video_decoder_tests \
    tvx_video_image_text_tests tvx_video_live_inputs_tests tvx_video_mapping_tests tvx_video_player_tests tvx_ui_preferences_protocols_tests tvx_cowork_tests tvx_assistant_tests \
    tvx_ui_preview_monitor_tests tvx_usage_tests tvx_usage_consent_tests torvaline
drop_objects "$tsan_dir"
# And under LeakSanitizer: a reference cycle between players, streams and the back-end
# leaves nothing for the other runs to see.
lsan_dir="$build_dir-lsan"
CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1 cmake -S "$root" -B "$lsan_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTVX_SANITIZE_LEAK=ON -DTVX_BUILD_BENCH=OFF -DTVX_WERROR="$werror" "${lean[@]}" >/dev/null
CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1 cmake --build "$lsan_dir" --parallel "$(nproc)" \
  --target tvx_jack_tests tvx_audio_backends_tests tvx_audio_decoding_tests tvx_audio_effects_tests \
    tvx_audio_console_tests tvx_audio_players_tests tvx_playback_tests tvx_bus_tests tvx_app_tests tvx_session_tests
drop_objects "$lsan_dir"
# And the core, bus, OSC, MIDI, devices and media information tests under
# AddressSanitizer and UndefinedBehaviorSanitizer: the readers of files, records and
# peers' replies meet the most hostile input. Never with -Werror: under AddressSanitizer GCC 12 warns that
# std::regex's own states may be used uninitialized (GCC bug 105616, inside libstdc++),
# and two core tests use std::regex, one as the reference our own matcher is checked
# against. The waveform panel too: its peaks come back from a decoding thread to
# widgets that may be gone by then. And the warp canvas, whose grid others may resize
# under it. And the library panels, whose rows must never outlive the cues they show,
# and the protocol preferences, whose projector answers come back from a pool after
# their window may have closed. And the video player, whose media players report a
# file they cannot open from inside the calls its set-up makes (its bad files run on
# the two-monitor server below too). And the collaboration engine, whose records come from
# peers, and the window's shared sessions, whose questions a stop closes. And the remote
# routing window, whose states come from the host and whose fillings must never leave
# its guard raised. And the assistant server, whose requests come from any program of
# the machine. And the workspace reader, whose files come from other programs' machines.
# And the diagnostic archive, whose redaction and log reading take the bytes of any log file.
# And the usage state's reader, whose file anyone may have edited by hand, and the consent
# on the start window, which decides whether anything leaves.
asan_dir="$build_dir-asan"
CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1 cmake -S "$root" -B "$asan_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTVX_SANITIZE_ADDRESS=ON -DTVX_BUILD_BENCH=OFF -DTVX_WERROR=OFF -DTVX_USAGE_TEST_HOOK=ON "${lean[@]}" >/dev/null
CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1 cmake --build "$asan_dir" --parallel "$(nproc)" \
  --target tvx_core_tests tvx_bus_tests tvx_osc_tests tvx_midi_tests tvx_devices_tests tvx_media_info_tests \
    tvx_ui_library_tests tvx_ui_preferences_protocols_tests tvx_ui_surfaces_tests tvx_ui_waveform_tests \
    tvx_video_player_tests tvx_cowork_tests tvx_ui_cowork_tests tvx_ui_cowork_session_tests \
    tvx_ui_remote_routing_tests tvx_ui_remote_routing_session_tests tvx_assistant_tests tvx_import_tests \
    tvx_diagnostics_tests tvx_usage_tests tvx_usage_consent_tests torvaline
drop_objects "$asan_dir"

# The assistant server's peers (the protocol's official client and conformance suite) from
# the lock file the configure step copied into each build folder; never at a test's run time.
for dir in "$build_dir" "$tsan_dir" "$asan_dir"; do
  (cd "$dir/assistant-peers" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
done

# Services started here are stopped on exit, even when tests fail.
started_pids=()
scratch_dirs=()
stop_services() {
  for pid in "${started_pids[@]:-}"; do
    [[ -n "$pid" ]] && kill "$pid" 2>/dev/null || true
  done
  for dir in "${scratch_dirs[@]:-}"; do
    [[ -n "$dir" ]] && rm -rf "$dir"
  done
}
trap stop_services EXIT

# The audio tests play through a JACK server with its dummy driver, so they need no
# sound card; a server that already answers (a developer's own) is used as it is.
jack_running() { [[ $(jack_wait -c 2>/dev/null) == running ]]; }
if command -v jackd >/dev/null && ! jack_running; then
  # libjack's metadata store outlives its clients, and clients killed in its calls leave
  # it locked or full: every later client then fails there and says so on its standard
  # error. No server runs, so no client holds it now.
  rm -rf "/dev/shm/jack_db-$(id -u)"
  jackd -r -d dummy -r 48000 -p 256 -P 10 -C 2 >/dev/null 2>&1 &
  started_pids+=($!)
  for _ in $(seq 100); do
    jack_running && break
    sleep 0.1
  done
  jack_running || echo "test.sh: the JACK server did not start; the JACK tests will skip" >&2
fi

ctest_command=(ctest --output-on-failure --parallel "$(nproc)" --timeout 600)
cd "$build_dir"

# The interface under a real X server (Xvfb, on a display number it picks itself): a
# frameless dialog and the real program, saved as screenshots in build/artefacts/ for a
# reviewer to look at. -noreset: a server that resets whenever its last client leaves
# refuses the next test's connection for a moment.
xvfb_status=0
if command -v Xvfb >/dev/null; then
  display_file=$(mktemp)
  scratch_dirs+=("$display_file")
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$display_file" >/dev/null 2>&1 &
  started_pids+=($!)
  for _ in $(seq 100); do
    [[ -s "$display_file" ]] && break
    sleep 0.1
  done
  if [[ -s "$display_file" ]]; then
    mkdir -p "$build_dir/artefacts"
    xvfb_log="$build_dir/artefacts/xvfb.log"
    DISPLAY=":$(head -n1 "$display_file")" QT_QPA_PLATFORM=xcb TVX_UI_ARTEFACTS_DIR="$build_dir/artefacts" \
      "$build_dir/tests/ui/toolkit/tvx_ui_toolkit_tests" --gtest_filter='XvfbSmoke.*' 2>&1 | tee "$xvfb_log" || xvfb_status=$?
    # The real program, started, looked at, clicked and quit as an operator would; and two
    # of them sharing a show, a host and its client.
    DISPLAY=":$(head -n1 "$display_file")" TVX_UI_ARTEFACTS_DIR="$build_dir/artefacts" \
      "$build_dir/tests/e2e/tvx_e2e_tests" --gtest_filter='XvfbProgram*:XvfbVideo*:XvfbBursts*:XvfbCoworkProgram*:XvfbHelpProgram*:XvfbUsageProgram*' 2>&1 | tee -a "$xvfb_log" || xvfb_status=$?
    # Quitting during a usage send that hangs, with the program itself built under
    # AddressSanitizer and then ThreadSanitizer: its sending thread must be joined, never
    # left running into static destruction.
    DISPLAY=":$(head -n1 "$display_file")" TVX_UI_ARTEFACTS_DIR="$build_dir/artefacts" TVX_E2E_PROGRAM="$asan_dir/src/torvaline" \
      ASAN_OPTIONS="halt_on_error=1" LSAN_OPTIONS="suppressions=$root/tests/lsan.supp" \
      "$build_dir/tests/e2e/tvx_e2e_tests" --gtest_filter='XvfbUsageProgram.*' 2>&1 | tee -a "$xvfb_log" || xvfb_status=$?
    program_supp=$(mktemp)
    scratch_dirs+=("$program_supp")
    cat "$root/tests/tsan.supp" "$root/tests/tsan-program.supp" >"$program_supp"
    DISPLAY=":$(head -n1 "$display_file")" TVX_UI_ARTEFACTS_DIR="$build_dir/artefacts" TVX_E2E_PROGRAM="$tsan_dir/src/torvaline" \
      TSAN_OPTIONS="suppressions=$program_supp halt_on_error=1" \
      "$build_dir/tests/e2e/tvx_e2e_tests" --gtest_filter='XvfbUsageProgram.*' 2>&1 | tee -a "$xvfb_log" || xvfb_status=$?
    # The video page's picture edits in the grabbed pixels of a playing cue's window.
    DISPLAY=":$(head -n1 "$display_file")" QT_QPA_PLATFORM=xcb TVX_UI_ARTEFACTS_DIR="$build_dir/artefacts" \
      "$build_dir/tests/ui/inspector_media/tvx_ui_inspector_media_tests" --gtest_filter='Xvfb*' 2>&1 | tee -a "$xvfb_log" || xvfb_status=$?
    # The GPU renderer on a real OpenGL context (Mesa's llvmpipe on the same server).
    DISPLAY=":$(head -n1 "$display_file")" QT_QPA_PLATFORM=xcb TVX_UI_ARTEFACTS_DIR="$build_dir/artefacts" \
      "$build_dir/tests/video/render/tvx_video_render_tests" --gtest_filter='Xvfb*' 2>&1 | tee -a "$xvfb_log" || xvfb_status=$?
    # The preview monitor's GPU path: a GPU window's layer over a software one's, unwarped.
    DISPLAY=":$(head -n1 "$display_file")" QT_QPA_PLATFORM=xcb TVX_UI_ARTEFACTS_DIR="$build_dir/artefacts" \
      "$build_dir/tests/ui/preview_monitor/tvx_ui_preview_monitor_tests" --gtest_filter='Xvfb*' 2>&1 | tee -a "$xvfb_log" || xvfb_status=$?
    # The output screens on a second server split into two monitors by RandR (Xvfb's
    # Xinerama stacks its screens at one origin): the black background beside the
    # interface, and a monitor unplugged and plugged back. -retro draws the root's
    # pattern, so a screenshot tells the black from the bare desktop. The test patterns
    # open one on each monitor.
    dual_file=$(mktemp)
    scratch_dirs+=("$dual_file")
    Xvfb -displayfd 3 -screen 0 3200x1080x24 -retro -nolisten tcp -noreset 3>"$dual_file" >/dev/null 2>&1 &
    started_pids+=($!)
    for _ in $(seq 100); do
      [[ -s "$dual_file" ]] && break
      sleep 0.1
    done
    dual=":$(head -n1 "$dual_file")"
    if [[ -s "$dual_file" ]] && DISPLAY=$dual xrandr --setmonitor LEFT 1920/508x1080/286+0+0 screen >/dev/null &&
       DISPLAY=$dual xrandr --setmonitor RIGHT 1280/339x720/190+1920+0 none >/dev/null; then
      DISPLAY=$dual QT_QPA_PLATFORM=xcb TVX_UI_ARTEFACTS_DIR="$build_dir/artefacts" \
        "$build_dir/tests/video/player/tvx_video_player_tests" --gtest_filter='Xvfb*' 2>&1 | tee -a "$xvfb_log" || xvfb_status=$?
      # Bad video files once more under AddressSanitizer, through both renderers' windows.
      DISPLAY=$dual QT_QPA_PLATFORM=xcb ASAN_OPTIONS="halt_on_error=1" LSAN_OPTIONS="suppressions=$root/tests/lsan.supp" \
        "$asan_dir/tests/video/player/tvx_video_player_tests" --gtest_filter='XvfbVideoFaults.*' 2>&1 |
        tee -a "$xvfb_log" || xvfb_status=$?
      DISPLAY=$dual QT_QPA_PLATFORM=xcb TVX_UI_ARTEFACTS_DIR="$build_dir/artefacts" \
        "$build_dir/tests/ui/surfaces/tvx_ui_surfaces_tests" --gtest_filter='Xvfb*' 2>&1 | tee -a "$xvfb_log" || xvfb_status=$?
      # The console beside the main window under openbox (the test starts and stops it).
      DISPLAY=$dual QT_QPA_PLATFORM=xcb TVX_UI_ARTEFACTS_DIR="$build_dir/artefacts" \
        "$build_dir/tests/ui/console/tvx_ui_console_tests" --gtest_filter='Xvfb*' 2>&1 | tee -a "$xvfb_log" || xvfb_status=$?
      # A surface's pattern from the preferences over the main window: Cancel and Stop All;
      # and the two monitors as the collaboration host lists its screens.
      DISPLAY=$dual QT_QPA_PLATFORM=xcb TVX_UI_ARTEFACTS_DIR="$build_dir/artefacts" \
        "$build_dir/tests/ui/preferences/tvx_ui_preferences_tests" --gtest_filter='Xvfb*' 2>&1 | tee -a "$xvfb_log" || xvfb_status=$?
      # The real program with its outputs on the second monitor: a cue that fails, then
      # a good video, in a fresh process; a client's warp drag moving the host's test
      # pattern there; a client's tick in the audio patch sending the host's tone to
      # another output's port of the JACK server started above; and the first picture
      # the projector shows at each GO, read off the second monitor.
      DISPLAY=$dual TVX_UI_ARTEFACTS_DIR="$build_dir/artefacts" \
        "$build_dir/tests/e2e/tvx_e2e_tests" --gtest_filter='XvfbImage*:XvfbRemoteRouting*:XvfbVideoGo*' 2>&1 | tee -a "$xvfb_log" || xvfb_status=$?
    else
      echo "test.sh: the two-monitor Xvfb did not start; no screenshots of the output screens" >&2
      xvfb_status=1
    fi
  else
    echo "test.sh: Xvfb did not start; no screenshots of the interface" >&2
  fi
  [[ $xvfb_status -eq 0 ]] || echo "test.sh: the interface under Xvfb failed" >&2
fi

# Runs inside a private session bus: starts a throwaway keyring in its own data folder,
# given a password on its input so that it makes an unlocked default keyring at once
# (an empty one makes none, and storing would then wait on a prompt), waits until it
# serves the Secret Service, runs the command given and stops the keyring.
keyring_session='
  mkdir -m 700 "$KEYRING_HOME/data" "$KEYRING_HOME/run"
  printf %s throwaway | XDG_DATA_HOME="$KEYRING_HOME/data" XDG_RUNTIME_DIR="$KEYRING_HOME/run" \
    gnome-keyring-daemon --foreground --unlock --components=secrets >/dev/null 2>&1 &
  keyring_pid=$!
  trap "kill $keyring_pid 2>/dev/null || true" EXIT
  for _ in $(seq 100); do
    kill -0 "$keyring_pid" 2>/dev/null || break
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q "boolean true" && break
    sleep 0.1
  done
  "$@"
'

# The engine tests under ThreadSanitizer and LeakSanitizer first, so that the summary of
# the main run comes last. Qt is not built with the thread sanitizer: its own hand-overs
# are suppressed, nothing of ours.
# The video tests that decode through Qt Multimedia's real back-end, or open a real
# stream, are left out: FFmpeg's threads and the ones Qt's network layer starts for
# them are not instrumented either; nor are the pooled threads of Qt's raster painter,
# which the program's own software window (an image or text cue's GO) paints with, and
# with which Qt's image reader scales a large picture down on an image decoding thread.
# The program's own decoder stays in, but for its stream from an ffmpeg process: the
# sanitizer refuses a fork from a process that runs threads.
# Of the preview monitor's tests only the engines' threads asking its state run here:
# the others play ffmpeg clips and paint with the raster painter.
# LeakSanitizer's own stop-the-world tracer now and then dies at a test's exit ("Tracer
# caught signal 11 ... LeakSanitizer has encountered a fatal error") after every case
# passed: a fault of the sanitizer's runtime, not a leak. Those tests alone run once more;
# a leak report or a failed case fails as before.
rerun_tracer_deaths() {
  local dir=$1 status=$2
  shift 2
  [[ $status -ne 0 ]] || { echo 0; return; }
  if grep -aq 'LeakSanitizer has encountered a fatal error' "$dir/ctest.log" &&
     ! grep -aq '^SUMMARY: ' "$dir/ctest.log"; then
    echo "test.sh: the sanitizer's tracer died in $dir; its failed tests run once more" >&2
    env "$@" "${ctest_command[@]}" --test-dir "$dir" --rerun-failed 2>&1 | tee "$dir/ctest-rerun.log" >&2 &&
      { echo 0; return; }
  fi
  echo "$status"
}

tsan_status=0
TSAN_OPTIONS="suppressions=$root/tests/tsan.supp halt_on_error=1" \
  "${ctest_command[@]}" --test-dir "$tsan_dir" \
  -E '_NOT_BUILT$|^(QtMediaBackend|BackendPlayer|VideoThumbCapture)\.|^VideoThumb\.WidgetDeletedDuringCapture|^VideoStream\.StopBreaksTheCheck|^(ImageGo|TextGo)\.|^ImageCue\.LargePhoto|^ImageEngineTest\.APictureEnlarged|^DecoderVideoPlayer\.AStreamFromTheLoopback|^(PreviewMonitor|XvfbPreviewMonitor|PreviewCanvas)\.' 2>&1 |
  tee "$tsan_dir/ctest.log" || tsan_status=$?
[[ $tsan_status -eq 0 ]] || echo "test.sh: engine tests under ThreadSanitizer failed" >&2
# Then under LeakSanitizer; only leaks inside third-party libraries are suppressed.
lsan_status=0
LSAN_OPTIONS="suppressions=$root/tests/lsan.supp" \
  "${ctest_command[@]}" --test-dir "$lsan_dir" -E '_NOT_BUILT$' 2>&1 | tee "$lsan_dir/ctest.log" || lsan_status=$?
lsan_status=$(rerun_tracer_deaths "$lsan_dir" "$lsan_status" LSAN_OPTIONS="suppressions=$root/tests/lsan.supp")
[[ $lsan_status -eq 0 ]] || echo "test.sh: engine tests under LeakSanitizer failed" >&2
# Then the core, bus, OSC, MIDI, devices and media information tests under
# AddressSanitizer and UndefinedBehaviorSanitizer.
asan_status=0
ASAN_OPTIONS="halt_on_error=1" LSAN_OPTIONS="suppressions=$root/tests/lsan.supp" \
  "${ctest_command[@]}" --test-dir "$asan_dir" -E '_NOT_BUILT$' 2>&1 | tee "$asan_dir/ctest.log" || asan_status=$?
asan_status=$(rerun_tracer_deaths "$asan_dir" "$asan_status" ASAN_OPTIONS="halt_on_error=1" \
  LSAN_OPTIONS="suppressions=$root/tests/lsan.supp")
[[ $asan_status -eq 0 ]] || echo "test.sh: core, bus, OSC, MIDI, devices and media information tests under AddressSanitizer failed" >&2

# The plain suite once more as a French machine runs it: Qt gives the program the user's
# locale, and a French one writes decimal commas. The interface under Xvfb runs once.
french_status=0
if locale -a 2>/dev/null | grep -qix 'fr_FR.utf8'; then
  LC_ALL=fr_FR.UTF-8 "${ctest_command[@]}" -E 'Xvfb' || french_status=$?
else
  echo "test.sh: no fr_FR.UTF-8 locale (scripts/install-deps.sh makes it)" >&2
  french_status=1
fi
if [[ $french_status -ne 0 ]]; then
  echo "test.sh: the suite under a French locale failed" >&2
  cp "$build_dir/Testing/Temporary/LastTestsFailed.log" "$build_dir/french-failed.log" 2>/dev/null || true
fi

main_status=0
# The secret store's keyring path needs a Secret Service; without one its test skips.
if command -v dbus-run-session >/dev/null && command -v dbus-send >/dev/null &&
   command -v gnome-keyring-daemon >/dev/null && dbus-run-session -- true </dev/null >/dev/null 2>&1; then
  KEYRING_HOME=$(mktemp -d)
  scratch_dirs+=("$KEYRING_HOME")
  export KEYRING_HOME
  dbus-run-session -- bash -c "$keyring_session" keyring-session "${ctest_command[@]}" </dev/null || main_status=$?
else
  "${ctest_command[@]}" || main_status=$?
fi
# One line that names every run that failed, after ctest's summary: the end of a long
# log is what a reader sees first.
failed=()
[[ $xvfb_status -eq 0 ]] || failed+=("interface under Xvfb")
[[ $tsan_status -eq 0 ]] || failed+=("ThreadSanitizer")
[[ $lsan_status -eq 0 ]] || failed+=("LeakSanitizer")
[[ $asan_status -eq 0 ]] || failed+=("AddressSanitizer")
[[ $french_status -eq 0 ]] || failed+=("French locale")
[[ $main_status -eq 0 ]] || failed+=("main run")
if [[ ${#failed[@]} -gt 0 ]]; then
  [[ $xvfb_status -eq 0 ]] || grep -a -E '^\[  FAILED  \] [A-Za-z]+\.[A-Za-z]+ \(' "$xvfb_log" >&2 || true
  # A sanitizer's report ends its run without a failed test to name.
  [[ $xvfb_status -eq 0 ]] || grep -a -m 5 '^SUMMARY: ' "$xvfb_log" | sed 's/^/test.sh: interface under Xvfb: /' >&2 || true
  # Which tests failed in each ctest run, with the sanitizers' one-line summaries, so
  # that the end of the log says what to look for above.
  for run in "$tsan_status:ThreadSanitizer:$tsan_dir" "$lsan_status:LeakSanitizer:$lsan_dir" \
             "$asan_status:AddressSanitizer:$asan_dir" "$main_status:main run:$build_dir"; do
    IFS=: read -r status name dir <<<"$run"
    [[ $status -eq 0 ]] && continue
    sed "s/^/test.sh: $name: failed: /" "$dir/Testing/Temporary/LastTestsFailed.log" >&2 || true
    grep -a -m 5 '^SUMMARY: ' "$dir/ctest.log" 2>/dev/null | sed "s/^/test.sh: $name: /" >&2 || true
  done
  [[ $french_status -eq 0 ]] || sed "s/^/test.sh: French locale: failed: /" "$build_dir/french-failed.log" >&2 || true
  echo "test.sh: FAILED: $(IFS=,; echo "${failed[*]}" | sed 's/,/, /g')" >&2
  exit 1
fi
echo "test.sh: every run passed (interface under Xvfb, ThreadSanitizer, LeakSanitizer, AddressSanitizer, French locale, main run)"
