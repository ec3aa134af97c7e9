#!/usr/bin/env bash
# Runs a command on a private X server of its own, so that window tests run
# side by side never share a display or fight over the active window.
set -euo pipefail
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 4 -screen 0 1280x1024x24 -nolisten tcp 4>"$fifo" 2>/dev/null &
xpid=$!
read -r display <"$fifo"
rm -f "$fifo"
trap 'kill "$xpid" 2>/dev/null; wait "$xpid" 2>/dev/null || true' EXIT
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
"$@"
