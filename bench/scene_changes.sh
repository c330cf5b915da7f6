#!/bin/bash
# Scene changes as a player sees them: the game in a real window on a virtual X display,
# every level open, driven by presses on its window through one session per round:
#   splash -> title, title -> picker, picker -> level 2, the are-you-sure pop-up and its
#   Yes back to the title, picker -> level 1 with its how-to-play pop-up, level 1 won by
#   dragging and continued to level 2, picker -> level 38, levels 38 and 39 won and
#   continued up to the game-complete screen, and its home button back to the title.
# A preloaded library (scene_changes/present_log.c) notes the wall clock of every picture
# sent to the window, every press the game takes and every line of its log; each change's
# window of time starts at its press or at the log line that starts it. Levels are won by
# scene_changes/player.c, which drags the gaps as a person with one mouse would.
#
#   bench/scene_changes.sh [build dir] [rounds] [other build dir]      (defaults: build, 3)
# With another build (an older version, say) the two take turns, round by round, so both
# meet the machine in the same state.
# Per round and change: pictures a second, the longest gap between pictures (from the
# change's start) and the longest stall, the longest time between two turns of the game's
# loop (a gap without a stall is frames that showed nothing new: the game sends no picture
# that did not change); then each figure's range over the rounds. The windows: 2 s for a scene
# change or a pop-up's fade-out, 1 s for a pop-up's growth (from 0.5 s after its press) and
# for the level-complete pop-up's fade-out. A change that comes more than once in a round
# (title -> picker three times) counts its windows together.
# Needs Xvfb, xdotool and a C compiler with the X11 headers. PLUMIX_PRESENT, when set, goes
# to the game. SCENE_DETAIL=1 also lists each window's gaps over 25 ms (length in ms @ when
# it began, in s from the window's start). Each round waits for a quiet machine: a 1-minute
# load of at most LOAD_LIMIT (2), checked every LOAD_WAIT seconds (180), measuring anyway
# after LOAD_TRIES checks (20).
set -euo pipefail
. "$(dirname "$0")/xvfb.sh"

here=$(cd "$(dirname "$0")/.." && pwd)
builds=("$(cd "${1:-$here/build}" && pwd)")
rounds=${2:-3}
[ -n "${3:-}" ] && builds+=("$(cd "$3" && pwd)")
for tool in Xvfb xdotool; do
  command -v $tool >/dev/null || { echo "Error : $tool is missing (make test installs it)"; exit 1; }
done
for build in "${builds[@]}"; do
  [ -x "$build/plumix" ] || { echo "Error : build plumix first (cmake --build $build --target plumix)"; exit 1; }
done

work=$(mktemp -d /tmp/plumix-scenes.XXXXXX)
xvfb= game= player=
cleanup() {
  for pid in $player $game; do kill "$pid" 2>/dev/null || true; done
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

${CC:-cc} -shared -fPIC -O2 -o "$work/present_log.so" "$here/bench/scene_changes/present_log.c" -ldl
${CC:-cc} -O2 -o "$work/player" "$here/bench/scene_changes/player.c" -lX11 -ldl -lm

start_xvfb 1280x1024x24 "$work/xvfb.log"

# A copy of each game beside its files; each round starts from the same progress.
for k in "${!builds[@]}"; do
  mkdir -p "$work/game.$k/sharedobjects"
  cp "${builds[$k]}/plumix" "$work/game.$k/"
  for entry in "$here"/assets/*; do cp -r "${builds[$k]}/$(basename "$entry")" "$work/game.$k/"; done
done

# Level N's ball colours (zone order) and gap lengths, comma-separated, from the game's file.
level_info() {
  awk -v want="$1" '
    /<level>/ { name = ""; zones = ""; gaps = "" }
    match($0, /<name>[^<]*<\/name>/) { name = substr($0, RSTART + 6, RLENGTH - 13) }
    match($0, /<color>[^<]*<\/color>/) { zones = zones (zones == "" ? "" : ",") substr($0, RSTART + 7, RLENGTH - 15) }
    match($0, /<gapSize>[^<]*<\/gapSize>/) { gaps = gaps (gaps == "" ? "" : ",") substr($0, RSTART + 9, RLENGTH - 19) }
    /<\/level>/ && name == want { print "--zones", zones, "--gaps", gaps; exit }
  ' "$work/game.0/config/gameConfig.xml"
}

quiet_machine() {
  local limit=${LOAD_LIMIT:-2} load
  for _ in $(seq "${LOAD_TRIES:-20}"); do
    load=$(cut -d' ' -f1 /proc/loadavg)
    awk -v l="$load" -v m="$limit" 'BEGIN { exit !(l <= m) }' && return 0
    echo "load $load is above $limit: waiting ${LOAD_WAIT:-180} s" >&2
    sleep "${LOAD_WAIT:-180}"
  done
  echo "load still $(cut -d' ' -f1 /proc/loadavg): measuring anyway" >&2
}

# Marks: "name offset duration press|log t_ns [log text]": the change `name` starts at the
# first press (or log line holding the text) the game sees after t_ns, and is measured from
# `offset` to `offset + duration` seconds after it.
press() {  # name x y [offset duration]
  echo "$1 ${4:-0} ${5:-2.0} press $(date +%s%N)" >>"$marks"
  xdotool mousemove --window "$wid" "$2" "$3" mousedown 1 sleep 0.05 mouseup 1
}
after_log() {  # name offset duration text...
  local name=$1 offset=$2 duration=$3
  shift 3
  echo "$name $offset $duration log $(date +%s%N) $*" >>"$marks"
}
# The player looks at the window only once the measured change into the level is over (it
# would take the X server's time): settle is that change's end, a little before the balls.
play() {  # level settle_ms: plays until won; a lost level is retried once
  local attempt status
  for attempt in 1 2; do
    status=0
    # shellcheck disable=SC2046
    "$work/player" "$wid" $(level_info "$1") --trace "$trace" --settle "$2" --timeout 150 &
    player=$!
    wait $player || status=$?
    player=
    [ $status = 0 ] && return 0
    echo "round $round: level $1 not won (player status $status)" >&2
    [ $status = 1 ] && [ $attempt = 1 ] || return 1
    sleep 2
    xdotool mousemove --window "$wid" 512 592 mousedown 1 sleep 0.05 mouseup 1  # game over: retry
    set -- "$1" 2050
  done
}
continue_after_win() {  # the pop-up's count-up takes 3.5 s; its continue button
  sleep 4.5
  press complete-out 621 597 0 1.0
  after_log next-level 0 2.0 removing 1
}

# Stage pixels: the title's play button, picker tiles (level n: column (n-1) % 8, row
# (n-1) / 8 of 93 x 108 tiles from 86, 75, 16 apart), the play scene's home button, the
# pop-ups' buttons.
tile_x() { echo $(( 132 + ($1 - 1) % 8 * 109 )); }
tile_y() { echo $(( 129 + ($1 - 1) / 8 * 108 )); }
to_picker() { press title-picker 512 700; sleep 4.8; }
home_from_level() {  # home, the pop-up (it waits 0.5 s, then grows for 1 s), Yes, the title
  press prompt-in 48 735 0.5 1.0
  sleep 2
  press prompt-out 400 416
  after_log level-title 0 2.0 removing 1
  sleep 5
}

session() {
  after_log splash-title 0 2.0 range 0 10
  sleep 8.5
  to_picker
  press picker-level2 "$(tile_x 2)" "$(tile_y 2)"
  sleep 3
  home_from_level
  to_picker
  press picker-level1 "$(tile_x 1)" "$(tile_y 1)"
  sleep 3
  press howto-out 512 592
  after_log complete-in 0.5 1.0 playSound:sounds/scorecalculate
  play 1 2050 || return 0
  continue_after_win
  sleep 3.5
  home_from_level
  to_picker
  press picker-level38 "$(tile_x 38)" "$(tile_y 38)"
  after_log complete-in 0.5 1.0 playSound:sounds/scorecalculate
  play 38 2050 || return 0
  continue_after_win
  after_log complete-in 0.5 1.0 playSound:sounds/scorecalculate
  play 39 3050 || return 0
  sleep 4.5
  press complete-out 621 597 0 1.0
  after_log game-complete 0 2.0 removing 1
  sleep 4.5
  press complete-title 512 656
  sleep 3
}

# Per change: pictures a second over its windows together, the longest gap between pictures
# and the longest stall in any of them (both counted from the window's start).
measure() {  # marks trace build
  awk -v build="$3" -v detail="${SCENE_DETAIL:-0}" '
    function ms(ns) { return (substr(ns, 1, 10) - 1700000000) * 1000 + substr(ns, 11) / 1e6 }
    FNR == NR { mark[++marks] = $0; next }
    $1 == "P" { pic[++pics] = ms($2); next }
    $1 == "D" { down[++downs] = ms($2); next }
    $1 == "T" { turn[++turns] = ms($2); next }
    $1 == "L" { logT[++logs] = ms($2); logText[logs] = $0 }
    function anchor(kind, after, text,   i) {
      if (kind == "press") { for (i = 1; i <= downs; ++i) if (down[i] >= after) return down[i] }
      else for (i = 1; i <= logs; ++i) if (logT[i] >= after && index(logText[i], text)) return logT[i]
      return -1
    }
    END {
      for (m = 1; m <= marks; ++m) {
        split(mark[m], f, " ")
        text = mark[m]; for (k = 1; k <= 5; ++k) sub(/^[^ ]+ /, "", text)
        a = anchor(f[4], ms(f[5]), text)
        if (a < 0) continue
        start = a + f[2] * 1000; end = start + f[3] * 1000; last = start; count = 0; gap = 0; late = ""
        for (i = 1; i <= pics; ++i) {
          if (pic[i] < start || pic[i] > end) continue
          if (pic[i] - last > gap) gap = pic[i] - last
          if (pic[i] - last > 25) late = late sprintf(" %.0f@%.2fs", pic[i] - last, (last - start) / 1000)
          last = pic[i]; ++count
        }
        last = start; stall = 0
        for (i = 1; i <= turns; ++i) {
          if (turn[i] < start || turn[i] > end) continue
          if (turn[i] - last > stall) stall = turn[i] - last
          last = turn[i]
        }
        name = f[1]
        if (detail) printf "#   %-16s %3d pictures; gaps over 25 ms (length@start):%s\n", name, count, late > "/dev/stderr"
        if (!(name in total)) order[++names] = name
        total[name] += count; span[name] += end - start; windows[name]++
        if (gap > longest[name]) longest[name] = gap
        if (stall > stalled[name]) stalled[name] = stall
      }
      for (n = 1; n <= names; ++n) {
        name = order[n]
        printf "%s %s %.1f %.1f %.1f %d\n", build, name, total[name] * 1000 / span[name], longest[name], stalled[name],
          windows[name]
      }
    }' "$1" "$2"
}

results="$work/results"
: >"$results"
for round in $(seq "$rounds"); do
  for k in "${!builds[@]}"; do
    quiet_machine
    load_before=$(cut -d' ' -f1 /proc/loadavg)
    cp "$here/bench/scene_changes/everyLevelOpen.sol" "$work/game.$k/sharedobjects/tessalundProgress.sol"
    trace="$work/trace.$k.$round" marks="$work/marks.$k.$round"
    : >"$trace"
    : >"$marks"
    SCENE_TRACE="$trace" LD_PRELOAD="$work/present_log.so" "$work/game.$k/plumix" >"$work/game.log" 2>&1 &
    game=$!
    wid=$(window_of $game)
    [ -n "$wid" ] || { echo "Error : the game opened no window"; cat "$work/game.log"; exit 1; }
    session
    kill $game 2>/dev/null || true
    wait $game 2>/dev/null || true
    game=
    path=$(grep -m1 -o "Presenting through the [a-z]* path" "$trace" | sed 's/Presenting through the //') || path=
    echo "round $round, ${builds[$k]} (${path:-no path named in its log}):" \
      "load $load_before at the start, $(cut -d' ' -f1 /proc/loadavg) at the end"
    measure "$marks" "$trace" "$k" | tee -a "$results" |
      awk '{ printf "  %-16s %5.1f pictures/s   longest gap %6.1f ms   longest stall %6.1f ms   (%d windows)\n",
        $2, $3, $4, $5, $6 }'
  done
done

echo
echo "over $rounds rounds, lowest to highest: pictures a second, longest gap and longest stall (ms)"
for k in "${!builds[@]}"; do
  echo "${builds[$k]}"
  awk -v k="$k" '
    function low(key, v) { if (!(key in lo) || v < lo[key]) lo[key] = v }
    function high(key, v) { if (!(key in hi) || v > hi[key]) hi[key] = v }
    $1 != k { next }
    !($2 in rounds) { order[++n] = $2 }
    { rounds[$2]++; for (f = 3; f <= 5; ++f) { low($2 SUBSEP f, $f); high($2 SUBSEP f, $f) } }
    END { for (i = 1; i <= n; ++i) { c = order[i]
      printf "  %-16s %5.1f - %5.1f /s   gap %6.1f - %6.1f   stall %6.1f - %6.1f   (%d rounds)\n", c,
        lo[c, 3], hi[c, 3], lo[c, 4], hi[c, 4], lo[c, 5], hi[c, 5], rounds[c] } }' "$results"
done
