#!/bin/bash
# Two copies of the game in real windows on one virtual X display, sharing one folder, as a
# player with two windows open would run them:
#   A wins level 2 and is stopped between its save's write and its rename (the tests'
#     preloaded save watcher, SIGSTOP), and held there for HOLD seconds in all;
#   B starts meanwhile, wins level 3, plays on (its level-complete pop-up counts up), and
#   then ends the way END says: "window" (its window is closed as a window manager's close
#   button does), "term" (SIGTERM) or "hidden" (its window is hidden, A goes on, B's kept
#   win must land while hidden; then B's window is shown and closed).
# Then A goes on and its window is closed. Printed: when B's window came up, whether B's
# window was gone while B waited, each exit status, what each copy said, both wins in the
# file, and B's loop from its win to its end: loop turns, the longest time between two
# turns (a frozen game shows here), pictures a second. A screenshot of B playing while A
# holds the lock is left in OUT/b-playing.png.
#
#   bench/two_copies.sh [build dir] [OUT] [HOLD] [END]     (defaults: build, a new temporary
#                                                           folder, 12, window)
# The build dir needs plumix and the tests' libplumix_save_hold.so (cmake --build it);
# another build's plumix (an older version, say) can be tried with PLUMIX=path/to/plumix.
# Needs Xvfb, xdotool, ImageMagick's import and a C compiler with the X11 headers.
set -uo pipefail
. "$(dirname "$0")/xvfb.sh"

here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
out=${2:-$(mktemp -d /tmp/plumix-two.XXXXXX)}
hold_s=${3:-12}
end=${4:-window}
bin=${PLUMIX:-$build/plumix}
hold=$build/libplumix_save_hold.so
for f in "$bin" "$hold"; do [ -e "$f" ] || { echo "Error : $f is missing (cmake --build $build)"; exit 1; }; done

rm -rf "$out/game"; mkdir -p "$out/game"
${CC:-cc} -shared -fPIC -O2 -o "$out/present_log.so" "$here/bench/scene_changes/present_log.c" -ldl
${CC:-cc} -O2 -o "$out/close_window" "$here/bench/two_copies/close_window.c" -lX11
start_xvfb 1280x1024x24 "$out/xvfb.log"
apid= bpid=
cleanup() {
  for pid in $apid $bpid; do kill -CONT "$pid" 2>/dev/null; kill "$pid" 2>/dev/null || true; done
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT

# The shipped files, with levels 2 and 3 made one red ball in one zone (won on their first
# frame) and both of them open.
cp -r "$here/assets/." "$out/game/"; cp "$bin" "$out/game/plumix"
python3 - "$out/game" <<'PY'
import os, sys
game = sys.argv[1]
path = game + '/config/gameConfig.xml'
xml = open(path).read()
for name in ('2', '3'):
    at = xml.index('<name>%s</name>' % name)
    start = xml.index('<balls>', at)
    end = xml.index('</barriers>', start) + len('</barriers>')
    xml = xml[:start] + ('<balls><ball><color>red</color><minSpeed>1.0</minSpeed><maxSpeed>1.0</maxSpeed>'
                         '<amount>1</amount></ball></balls><barriers></barriers>') + xml[end:]
open(path, 'w').write(xml)
os.makedirs(game + '/sharedobjects', exist_ok=True)
text = 'oy10:levelStatsa' + 'oy16:achievementLevelzy8:isLockedfy5:scorezg'
for k in range(1, 40):
    text += 'oR1zR2%sR3zg' % ('f' if k in (1, 2) else 't')
open(game + '/sharedobjects/tessalundProgress.sol', 'w').write(text + 'hg')
PY

# Stage pixels: the title's play button, and picker tiles as in scene_changes.sh.
click() { xdotool mousemove --window "$1" "$2" "$3" mousedown 1 sleep 0.05 mouseup 1; }
tile_x() { echo $(( 132 + ($1 - 1) % 8 * 109 )); }
tile_y() { echo $(( 129 + ($1 - 1) / 8 * 108 )); }
ms() { date +%s%3N; }
alive() { kill -0 "$1" 2>/dev/null && echo yes || echo no; }
to_level() {  # window level: from the splash to the level's tile
  sleep 6.5; click "$1" 512 700; sleep 4.8; click "$1" "$(tile_x "$2")" "$(tile_y "$2")"
}

(cd "$out/game" && LD_PRELOAD="$hold $out/present_log.so" PLUMIX_HOLD_SAVE="$out/a-held" \
  SCENE_TRACE="$out/a.trace" exec ./plumix >"$out/a.out" 2>&1) &
apid=$!
wa=$(window_of $apid)
to_level "$wa" 2
for _ in $(seq 200); do [ -e "$out/a-held" ] && break; sleep 0.05; done
[ -e "$out/a-held" ] || { echo "Error : A did not stop at its save"; exit 1; }
held_at=$(ms)
echo "A stopped at its save's rename"

(cd "$out/game" && LD_PRELOAD="$hold $out/present_log.so" SCENE_TRACE="$out/b.trace" \
  exec ./plumix >"$out/b.out" 2>&1) &
bpid=$!
b_start=$(ms)
wb=$(window_of $bpid)
echo "B's window came up $(( $(ms) - b_start )) ms after its start"
to_level "$wb" 3
b_won=$(ms)
sleep 9
import -window "$wb" "$out/b-playing.png" 2>/dev/null
if [ "$end" = hidden ]; then
  xdotool windowunmap "$wb"; sleep 1
  echo "B hidden; A goes on after $(( $(ms) - held_at )) ms"
  kill -CONT $apid
  for _ in $(seq 100); do grep -q "^Saved " "$out/b.out" && break; sleep 0.05; done
  echo "B's kept win landed while hidden: $(grep -q '^Saved ' "$out/b.out" && echo yes || echo no)"
  xdotool windowmap "$wb"; sleep 1
fi
ended_at=$(ms)
case $end in
  term) kill -TERM $bpid ;;
  *) "$out/close_window" "$wb" ;;
esac
sleep 1
shown=$(xdotool search --onlyvisible --pid $bpid 2>/dev/null | head -1)
echo "1 s after B's end was asked: window ${shown:+still shown}${shown:-gone}, B running: $(alive $bpid)"
if [ "$end" != hidden ]; then
  left=$(( hold_s * 1000 - ($(ms) - held_at) ))
  [ $left -gt 0 ] && sleep "$(echo "$left / 1000" | bc -l)"
  echo "A held $(( $(ms) - held_at )) ms; B running before A goes on: $(alive $bpid)"
  kill -CONT $apid
fi
wait $bpid; bstatus=$?
echo "B ended $(( $(ms) - ended_at )) ms after its end was asked, status $bstatus"
sleep 1
"$out/close_window" "$wa"; wait $apid; astatus=$?
echo "A ended, status $astatus"
echo "--- A said:"; cat "$out/a.out"
echo "--- B said:"; cat "$out/b.out"
echo "--- wins in the file (level 2, level 3; 0 for one that is missing):"
python3 - "$out/game/sharedobjects/tessalundProgress.sol" <<'PY'
import re, sys
entries = re.findall(r'o(?:y16:achievementLevel|R1)(z|i-?\d+)(?:y8:isLocked|R2)([tf])(?:y5:score|R3)(z|i-?\d+)g',
                     open(sys.argv[1]).read())
value = lambda v: 0 if v == 'z' else int(v[1:])
print('  level 2: %d points; level 3: %d points; level 4 open: %s'
      % (value(entries[1][2]), value(entries[2][2]), entries[3][1] == 'f'))
PY
python3 - "$out/b.trace" "$b_won" "$ended_at" <<'PY'
import sys
trace, won, ended = sys.argv[1], int(sys.argv[2]) * 10**6, int(sys.argv[3]) * 10**6
turns, pictures = [], []
for line in open(trace):
    kind, at = line.split(' ', 2)[:2]
    if won <= int(at) <= ended:
        (turns if kind == 'T' else pictures if kind == 'P' else []).append(int(at))
gap = lambda xs: max((b - a for a, b in zip(xs, xs[1:])), default=0) / 1e6
span = (ended - won) / 1e9
print('B from its win to its end (%.1f s): %d loop turns, longest time between two %.1f ms; %.1f pictures a second'
      % (span, len(turns), gap(turns), len(pictures) / span))
PY
