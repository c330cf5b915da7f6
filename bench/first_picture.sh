#!/bin/bash
# Exec to the first picture on screen: the game (its splash) against build/bare_loop (its
# first clear) on the surface path, one after the other, on one virtual X display. A small
# preloaded library notes the wall clock when each program first sends its window a picture
# and ends it there; the script notes it just before the exec.
#
#   bench/first_picture.sh [build dir] [rounds]      (defaults: build, 10)
# Needs Xvfb and a C compiler. Prints each round and the medians, and the ratio.
set -euo pipefail
. "$(dirname "$0")/xvfb.sh"

here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
rounds=${2:-10}
command -v Xvfb >/dev/null || { echo "Error : Xvfb is missing (make test installs it)"; exit 1; }
[ -x "$build/plumix" ] && [ -x "$build/bare_loop" ] || {
  echo "Error : build plumix and bare_loop first (cmake --build $build --target plumix bare_loop)"; exit 1; }

work=$(mktemp -d /tmp/plumix-first.XXXXXX)
xvfb=
cleanup() { [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

${CC:-cc} -shared -fPIC -O2 -o "$work/first_present.so" "$here/bench/first_picture/first_present.c" -ldl

start_xvfb 1280x1024x24 "$work/xvfb.log"

# A copy of the game beside its files, with a progress file (not a first start).
mkdir -p "$work/game/sharedobjects"
cp "$build/plumix" "$work/game/"
for entry in "$here"/assets/*; do cp -r "$build/$(basename "$entry")" "$work/game/"; done

# Microseconds from the exec to the first picture.
first_picture() {
  local t0 t1
  t0=$(date +%s%N)
  t1=$(LD_PRELOAD="$work/first_present.so" "$@" 2>&1 >/dev/null | awk '/^FIRST_PICTURE/ { print $2 }')
  [ -n "$t1" ] || { echo "Error : $1 showed no picture" >&2; exit 1; }
  echo $(( (t1 - t0) / 1000 ))
}

first_picture "$work/game/plumix" >/dev/null  # the first start writes the progress file
games=() bares=()
printf '%-6s %12s %12s\n' round "game (ms)" "bare (ms)"
for i in $(seq "$rounds"); do
  g=$(first_picture "$work/game/plumix")
  b=$(PLUMIX_PRESENT=surface first_picture "$build/bare_loop")
  games+=("$g") bares+=("$b")
  awk -v i=$i -v g=$g -v b=$b 'BEGIN { printf "%-6s %12.1f %12.1f\n", i, g / 1000, b / 1000 }'
done
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
mg=$(median "${games[@]}") mb=$(median "${bares[@]}")
awk -v g=$mg -v b=$mb 'BEGIN { printf "median %12.1f %12.1f   game / bare %.2f\n", g / 1000, b / 1000, g / b }'
