#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need, and only
# those that are missing, so a second run is quick and needs no network.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core qt6-translations-l10n
)
# What the tests need besides the build: a private X server for the window
# tests, the source and desktop-file checks, and clang for the fuzz target.
if [[ "${1:-}" == "--all" ]]; then
  packages+=(clang libclang-rt-14-dev xvfb xauth x11-utils clang-format-14 appstream
    desktop-file-utils)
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
