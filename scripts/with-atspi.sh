#!/usr/bin/env bash
# Runs a command with an accessibility bus of its own: a private session bus
# with AT-SPI's bus launcher on it, and Qt's bridge to that bus switched on as
# a screen reader would switch it on. Exits 77 (skipped) where dbus-run-session
# or the bus launcher is missing.
set -euo pipefail
launcher=/usr/libexec/at-spi-bus-launcher
if [[ ${1:-} != --inside ]]; then
  if ! command -v dbus-run-session >/dev/null || [[ ! -x $launcher ]]; then
    echo "with-atspi.sh: no dbus-run-session or $launcher; skipped" >&2
    exit 77
  fi
  exec dbus-run-session -- "$0" --inside "$@"
fi
shift
"$launcher" --launch-immediately &
lpid=$!
trap 'kill "$lpid" 2>/dev/null; wait "$lpid" 2>/dev/null || true' EXIT
# Qt looks for the accessibility bus once, when it starts.
for _ in $(seq 200); do
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true && break
  kill -0 "$lpid" 2>/dev/null || exit 1
  sleep 0.05
done
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$@"
