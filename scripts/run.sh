#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it. The saved
# dates (tarih.dat) live in the directory it is started from.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build" --target dorvanta
exec "$root/build/app/dorvanta" "$@"
