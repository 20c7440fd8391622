#!/usr/bin/env bash
# Installs every Debian package Torvaline needs to build, run and test: every program a
# test starts is here (a test that misses one skips naming it, and fails under CI=true).
# Idempotent and quiet: when everything is already there it changes nothing.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config
  # core libraries
  nlohmann-json3-dev libspdlog-dev libfmt-dev
  # protection of stored secrets (keyring, encryption)
  libsecret-1-dev libsodium-dev
  # Qt (the engine layer uses Qt Core: objects, signals, moc)
  qt6-base-dev qt6-base-dev-tools
  # the collaboration host's secure WebSocket server, on the program's own Qt event loop
  qt6-websockets-dev
  # WebP and TIFF pictures (mask images) besides the PNG, JPEG and BMP of Qt's own readers
  qt6-image-formats-plugins
  # video: Qt Multimedia for the thumbnails and live captures (its FFmpeg back-end)
  qt6-multimedia-dev
  # video: the program's own decoder brings every pixel format to what the output windows show
  libswscale-dev
  # the GPU output window: Qt's OpenGL classes, and Mesa's drivers (llvmpipe under Xvfb in tests)
  libqt6opengl6-dev libgl1-mesa-dri
  # the interface's font, named first by the application style sheet
  fonts-inter
  # the test patterns' size label: Liberation Mono, Courier New's metrics on every machine; Liberation
  # Sans pins the glyphs of the text-cue tests and benchmark
  fonts-liberation
  # the pictograms of the start window's and the toolbars' buttons
  fonts-noto-color-emoji fonts-symbola
  # the Korean and Chinese glyphs of the interface's languages (Debian's CJK font)
  fonts-noto-cjk
  # the diagnostic archive: ZIP files written entry by entry
  libzip-dev
  # the interface's translations: Qt Linguist files compiled by lrelease
  qt6-l10n-tools qt6-tools-dev
  # Qt's own texts (standard buttons, the file chooser) in the interface's language
  qt6-translations-l10n
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # the collaboration tests' peers and scripted host, written apart from our code: Python's
  # websockets over TLS, run as /usr/bin/python3; openssl makes the TLS tests' certificates
  python3 python3-websockets openssl
  # a private session bus and keyring for the keyring tests
  dbus-daemon gnome-keyring
  # the accessibility bus, over which the end-to-end tests read the texts of Qt's dialogs
  at-spi2-core
  # sound: devices (PortAudio), files, decoding; a JACK server and media tools for tests
  portaudio19-dev libsndfile1-dev libavformat-dev libavcodec-dev libavutil-dev libswresample-dev
  jackd2 libjack-jackd2-dev ffmpeg sox
  # MIDI ports (RtMidi, over ALSA or JACK)
  librtmidi-dev
  # OSC and collaboration: the mDNS announcement and browser (Avahi); oscsend, oscdump and curl as the tests' peers
  libavahi-client-dev liblo-tools curl
  # session discovery's tests: a real Avahi daemon in a private network namespace (made
  # with ip), and an mDNS peer written apart from ours (Python's zeroconf)
  avahi-daemon python3-zeroconf iproute2
  # network device engines: TLS, HTTP; a broker and its clients for the MQTT tests
  libssl-dev libcurl4-openssl-dev mosquitto mosquitto-clients libxml2-dev
  # an X server without a screen for the interface tests; XCB and XTEST to drive the program;
  # xrandr to split it into monitors, plugged and unplugged by the screen tests
  xvfb libxcb-xtest0-dev x11-xserver-utils
  # a window manager, which gives a new window the keyboard unless told not to: the
  # focus tests start it on their own display, and see it manage the screen with xprop
  openbox x11-utils
  # a compositor, without which no window shows through another: the layering test
  # starts it on its own display
  xcompmgr
  # refreshing the desktop's file-type databases after .tvx is associated
  shared-mime-info desktop-file-utils
  # a locale with a decimal comma, so that tests see numbers written whatever the locale
  locales
  # tests: what a developer's desktop has beside the program, GStreamer's plugins for Qt
  # Multimedia's other back-end and PulseAudio's library, so that the suite shows on
  # every run that its programs still play through FFmpeg there
  gstreamer1.0-plugins-good libpulse0
  # benchmarks only: mpv, the reference player the video benchmarks measure beside the program
  mpv
)

# Compiled from the sources the `locales` package brings, once.
have_comma_locale() { locale -a 2>/dev/null | grep -qix 'fr_FR.utf8'; }

# The programs the tests start, found as the tests look for them (on PATH, or at the
# path they name): a package above that stops bringing one fails here, not as skips.
TEST_PROGRAMS=(
  ffmpeg ffprobe sox jackd jack_wait oscsend oscdump curl mosquitto_sub mosquitto_passwd /usr/sbin/mosquitto
  openssl ip /usr/bin/python3 /usr/bin/dbus-daemon /usr/sbin/avahi-daemon /usr/bin/unshare /usr/bin/setpriv
  Xvfb xrandr xprop openbox xcompmgr /usr/libexec/at-spi-bus-launcher dbus-run-session dbus-send
  gnome-keyring-daemon update-mime-database update-desktop-database node npm
)
check_programs() {
  local lacking=()
  for program in "${TEST_PROGRAMS[@]}"; do
    if [[ $program == /* ]]; then [[ -x $program ]] || lacking+=("$program"); else command -v "$program" >/dev/null 2>&1 || lacking+=("$program"); fi
  done
  # and the Python modules of the peers written apart from our code
  /usr/bin/python3 -c 'import websockets, zeroconf' 2>/dev/null || lacking+=("python3 modules websockets, zeroconf")
  [[ ${#lacking[@]} -eq 0 ]] && return 0
  echo "install-deps: installed, yet not found: ${lacking[*]}" >&2
  return 1
}

missing=()
for pkg in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
# The assistant server's tests: the protocol's official client runs on Node.js (18 or
# later), installed with npm. A machine with its own Node.js and npm keeps them: Debian's
# npm package would fight with another vendor's nodejs.
if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
  missing+=(nodejs npm)
fi
if [[ ${#missing[@]} -eq 0 ]] && have_comma_locale; then
  check_programs
  exit
fi

if [[ $(id -u) -eq 0 ]]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "install-deps: missing packages (${missing[*]}) and neither root nor sudo is available" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "install-deps: installing ${missing[*]}"
  # jackd2 asks whether to allow real-time scheduling: answer no beforehand, never prompt.
  echo "jackd2 jackd/tweak_rt_limits boolean false" | "${as_root[@]}" debconf-set-selections
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
# Listed in /etc/locale.gen, so that a later locale-gen (an upgrade of `locales`) keeps it.
if ! have_comma_locale; then
  "${as_root[@]}" sed -i -E 's/^#[[:space:]]*(fr_FR\.UTF-8 UTF-8)[[:space:]]*$/\1/' /etc/locale.gen
  grep -qx 'fr_FR.UTF-8 UTF-8' /etc/locale.gen || echo 'fr_FR.UTF-8 UTF-8' | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
  "${as_root[@]}" locale-gen >/dev/null
fi
check_programs
