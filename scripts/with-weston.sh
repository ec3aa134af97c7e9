#!/usr/bin/env bash
# Runs a command on a private Wayland compositor (weston) with Qt's Wayland
# platform, so that the window tests meet Wayland as a user's desktop has
# it: no window placement, no grabs of the screen, activation by the
# compositor and Qt's own window decoration. Weston runs on its X11 backend
# inside a private X server (scripts/with-xvfb.sh): its headless backend
# has no keyboard, so no window would ever become active. It draws with
# pixman: its default on X11 is GL, which without a GPU is llvmpipe and
# took three times the CPU of the tests themselves.
set -euo pipefail
if [[ ${1:-} != --inside ]]; then
  exec "$(dirname "$0")/with-xvfb.sh" "$0" --inside "$@"
fi
shift
runtime=$(mktemp -d)
socket=wayland-dorvanta
# No animations (each closed window faded out over a quarter of a second of
# repaints) and no on-screen keyboard client: nothing a test looks at.
cat >"$runtime/weston.ini" <<'INI'
[shell]
animation=none
close-animation=none
startup-animation=none
focus-animation=none
[input-method]
path=
INI
XDG_RUNTIME_DIR=$runtime weston --backend=x11-backend.so --socket=$socket --idle-time=0 \
  --config="$runtime/weston.ini" --use-pixman --width=1280 --height=1024 >"$runtime/weston.log" 2>&1 &
wpid=$!
trap 'kill "$wpid" 2>/dev/null; wait "$wpid" 2>/dev/null || true; rm -rf "$runtime"' EXIT
for _ in $(seq 200); do
  [[ -S $runtime/$socket ]] && break
  kill -0 "$wpid" 2>/dev/null || { cat "$runtime/weston.log" >&2; exit 1; }
  sleep 0.05
done
export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
# The X server stays reachable as XVFB_DISPLAY, for real input and screenshots.
export XVFB_DISPLAY=$DISPLAY
unset DISPLAY
# A failure shows what the compositor said, which is otherwise lost with its
# folder.
status=0
"$@" || status=$?
if [[ $status -ne 0 ]]; then
  echo "--- weston's log:" >&2
  cat "$runtime/weston.log" >&2
fi
exit "$status"
