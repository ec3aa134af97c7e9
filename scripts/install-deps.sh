#!/usr/bin/env bash
# Installs the Debian packages that are missing, and only those, so a second
# run is quick and needs no network. The names are the same in Debian 12 and
# Debian 13.
#   scripts/install-deps.sh          what building and running the program needs
#   scripts/install-deps.sh --all    that, and what the tests need
#   scripts/install-deps.sh --bench  that, and what the benchmarks need
#   scripts/install-deps.sh --fuzz   that, and clang for the fuzz build
set -euo pipefail

# The build (make as well: a plain cmake configure writes Makefiles), Qt's
# platform plugins, fontconfig (the window reads the font configuration
# while it connects to the display), the dialog font, Qt's Turkish texts,
# and xdg-open for the guide and the web pages.
packages=(
  cmake ninja-build make g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev libfontconfig-dev
  fonts-dejavu-core qt6-translations-l10n xdg-utils
)
# What only the tests need: GoogleTest and Google Benchmark (the benchmarks
# are built with the tests, so that they keep compiling), a private X server
# and a headless Wayland compositor with Qt's Wayland plugin for the window
# tests, a private session bus with the accessibility bus for the screen
# reader's view of the month views, the source and desktop-file checks, a
# calendar parser for the iCalendar output, and ccache so that a second
# build is quick.
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-utils weston qt6-wayland dbus-daemon at-spi2-core clang-format appstream
  desktop-file-utils python3-icalendar ccache)
case "${1:-}" in
  --all) packages+=("${test_packages[@]}") ;;
  # The peers the benchmarks are compared with (numpy, GNU dateutils), and
  # X input and screen reading for the key-to-pixels probe.
  --bench) packages+=("${test_packages[@]}" python3-numpy dateutils libx11-dev libxtst-dev) ;;
  # libFuzzer and the sanitizers' runtime come with clang.
  --fuzz) packages+=("${test_packages[@]}" clang libclang-rt-dev) ;;
  "") ;;
  *)
    echo "usage: scripts/install-deps.sh [--all | --bench | --fuzz]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  sudo=""
  if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
  echo "Installing: ${missing[*]}"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
