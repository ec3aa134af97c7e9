#!/usr/bin/env bash
# Takes the README's picture of the real window under Xvfb: the program
# starts in a scratch directory with a tarih.dat holding 20 March 2006 and
# 10 March 2007, and the window alone is cut out of the screen.
# Usage: scripts/screenshot.sh [build-dir] [out.png]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
out=$(realpath -m "${2:-$root/docs/screenshot.png}")
cmake --build "$build" --target dorvanta screenshot
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Two records of a 32-bit status 0 and the little-endian serial.
python3 -c "import struct,sys; sys.stdout.buffer.write(struct.pack('<id', 0, 38796) + struct.pack('<id', 0, 39151))" \
  > "$work/tarih.dat"

cat > "$work/grab.sh" <<GRAB
#!/usr/bin/env bash
cd "$work"
"$build/app/dorvanta" & pid=\$!
sleep 3
geo=\$(xwininfo -name "Dorvanta 1.0" | awk '/Absolute upper-left X/{x=\$4} /Absolute upper-left Y/{y=\$4} /Width:/{w=\$2} /Height:/{h=\$2} END{print x, y, w, h}')
"$build/tests/screenshot" --screen "$out" \$geo
kill \$pid
GRAB
chmod +x "$work/grab.sh"
xvfb-run -a -s "-screen 0 800x700x24" "$work/grab.sh"
echo "saved $out"
