#!/usr/bin/env bash
# The README's run command as a fresh machine meets it: on a clean copy of the
# checkout (the files git knows, nothing built), with every program and
# library that only the tests need hidden for this process alone, it must
# configure and build the program, a plain configure must leave the tests
# out, and the install and the Debian package must then work from that build
# too. A machine that has run the test command has all of them, so without
# hiding them a missing install step stays unseen.
#   run_without_test_tools.sh SOURCE_DIR SCRATCH_DIR
# Exit 77 (skipped) where hiding is not possible: not root, or no unshare.
set -euo pipefail
src=$(cd "$1" && pwd)
work=$2

if [[ $(id -u) -ne 0 ]]; then
  echo "skipped: hiding the test programs needs root (a private mount namespace)"
  exit 77
fi
if ! unshare -m --propagation private true 2>/dev/null; then
  echo "skipped: this machine does not allow a private mount namespace (unshare -m)"
  exit 77
fi
if ! git -C "$src" rev-parse --git-dir >/dev/null 2>&1; then
  echo "skipped: $src is not a git checkout, so what a clean copy holds is unknown"
  exit 77
fi

rm -rf "$work"
mkdir -p "$work/src"
# Tracked files as they stand, and new ones not ignored; a file deleted but
# not yet committed is simply absent.
git -C "$src" ls-files -z --cached --others --exclude-standard |
  (cd "$src" && tar --null -T - --ignore-failed-read -cf - 2>/dev/null) | tar -xf - -C "$work/src"

hide=()
for t in clang clang++ clang-14 clang++-14 clang-format clang-format-14 Xvfb xvfb-run xauth \
  xdpyinfo appstreamcli desktop-file-validate lintian weston; do
  if p=$(command -v "$t"); then hide+=("$p" "$(readlink -f "$p")"); fi
done
empty=()
for d in /usr/include/gtest /usr/include/gmock /usr/include/benchmark \
  /usr/lib/x86_64-linux-gnu/cmake/GTest /usr/lib/x86_64-linux-gnu/cmake/benchmark; do
  [[ -d $d ]] && empty+=("$d")
done
echo "hidden: ${hide[*]} ${empty[*]}"

# The run command builds where it always does, build-app/ in the copy. With
# ccache, and the test command's cache settings, it finds the objects of the
# test command's own Release build of the same sources.
launcher=""
if command -v ccache >/dev/null; then launcher=ccache; fi
build="$work/src/build-app"

export HIDE="${hide[*]}" EMPTY="${empty[*]}" CMAKE_CXX_COMPILER_LAUNCHER="$launcher"
unshare -m --propagation private bash -euo pipefail -c '
  for f in $HIDE; do mount --bind /dev/null "$f"; done
  for d in $EMPTY; do mount -t tmpfs -o size=1m none "$d"; done
  cd "'"$work/src"'"
  scripts/run.sh --build-only
  cmake --build build-app >/dev/null
  # A plain configure, tests and benchmarks neither asked for nor refused,
  # leaves them out with one line each; it takes the default generator
  # (Make), so make must be there. Its build would compile the program again
  # by the rules the run command'"'"'s build above just followed, uncached
  # (Make compiles in each folder, so every source has another relative
  # path): minutes of the test command'"'"'s first run for nothing new.
  cmake -S . -B build-plain >plain.log
  grep -q "The tests are left out" plain.log
  grep -q "The benchmarks are left out" plain.log
  test -f build-plain/Makefile
  cmake --install build-app --prefix "'"$work/installed"'" >/dev/null
  cd build-app && cpack -G DEB >/dev/null
' </dev/null

if [[ ! -x "$build/app/dorvanta" ]]; then
  echo "the run command finished without building the program"
  exit 1
fi
echo "the run command built $build/app/dorvanta with the test programs hidden"
grep "left out" "$work/src/plain.log"
for f in bin/dorvanta bin/dorvanta-cli share/man/man1/dorvanta.1.gz share/man/man1/dorvanta-cli.1.gz \
  share/applications/io.github.dorvanta.Dorvanta.desktop share/metainfo/io.github.dorvanta.Dorvanta.metainfo.xml \
  share/dorvanta/benioku.rtf share/doc/dorvanta/copyright; do
  if [[ ! -f "$work/installed/$f" ]]; then
    echo "the install left out $f"
    exit 1
  fi
done
deb=$(ls "$build"/dorvanta_*.deb)
echo "installed to $work/installed and packaged $(basename "$deb")"
