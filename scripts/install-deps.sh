#!/usr/bin/env bash
# Installs the Debian 12 packages that are missing, and only those, so a
# second run is quick and needs no network.
#   scripts/install-deps.sh          what building and running the program needs
#   scripts/install-deps.sh --all    that, and what the tests need
#   scripts/install-deps.sh --bench  that, and what the benchmarks need
set -euo pipefail

# The build, Qt's platform plugins, the dialog font, Qt's Turkish texts, and
# xdg-open for the guide and the web pages.
packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  fonts-dejavu-core qt6-translations-l10n xdg-utils
)
# What only the tests need: GoogleTest, a private X server for the window
# tests, the source and desktop-file checks, clang for the fuzz targets, a
# calendar parser for the iCalendar output, and ccache so that a second
# build is quick.
if [[ "${1:-}" == "--all" ]]; then
  packages+=(libgtest-dev libgmock-dev
    clang libclang-rt-14-dev xvfb xauth x11-utils clang-format-14 appstream
    desktop-file-utils python3-icalendar ccache)
fi
# What only the benchmarks need: Google Benchmark, the peers they are
# compared with (numpy, GNU dateutils), and X input and screen reading for
# the key-to-pixels probe.
if [[ "${1:-}" == "--bench" ]]; then
  packages+=(libbenchmark-dev python3-numpy dateutils xvfb xauth libx11-dev libxtst-dev)
fi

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
