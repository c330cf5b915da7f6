#!/bin/bash
# CPU share of the game in a real window, against a bare SDL loop, all side by side on one
# virtual X display over the same window of time:
#   title     the game at its title screen (the demo's balls drift: every frame changes)
#   picker    the game at the level picker once its tiles have settled (a static screen)
#   level38   the game playing level 38 (reached by clicks on its window)
#   popup     the game in level 38 with its are-you-sure pop-up waiting for a press (the
#             home button pressed): a still picture, but the paused level still runs its
#             per-frame code
#   bare-surface, bare-gpu   build/bare_loop on the two presentation paths
# Each line gives the share of one core (utime + stime from /proc/PID/stat) and its ratio
# to the cheaper bare loop.
#
#   bench/idle_share.sh [build dir] [seconds]      (defaults: build, 20)
# Needs Xvfb and xdotool (in the Makefile's PACKAGES). PLUMIX_PRESENT, when set, goes to
# the game as well.
set -euo pipefail
. "$(dirname "$0")/xvfb.sh"

here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
seconds=${2:-20}
for tool in Xvfb xdotool; do
  command -v $tool >/dev/null || { echo "Error : $tool is missing (make test installs it)"; exit 1; }
done
[ -x "$build/plumix" ] && [ -x "$build/bare_loop" ] || {
  echo "Error : build plumix and bare_loop first (cmake --build $build --target plumix bare_loop)"; exit 1; }

work=$(mktemp -d /tmp/plumix-share.XXXXXX)
xvfb=
pids=()
# The windows go before their display: a client that loses its X server while it is being
# asked to end may never end.
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for _ in $(seq 50); do
    alive=0
    for pid in "${pids[@]}"; do kill -0 "$pid" 2>/dev/null && alive=1; done
    [ $alive = 0 ] && break
    sleep 0.1
  done
  for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A free display: neither its lock file nor its socket exists.
# Room for six 1024 x 768 windows side by side, so none covers another.
start_xvfb 3072x1536x24 "$work/xvfb.log"

# A copy of the game beside its files, with its own progress: levels 1 to 38 unlocked.
copy_game() {
  local dir="$work/$1"
  mkdir -p "$dir/sharedobjects"
  cp "$build/plumix" "$dir/"
  for entry in "$here"/assets/*; do cp -r "$build/$(basename "$entry")" "$dir/"; done
  local text="oy10:levelStatsa"
  for i in $(seq 1 40); do
    local locked=t
    [ "$i" -le 38 ] && locked=f
    if [ "$i" = 1 ]; then text+="oy16:achievementLevelzy8:isLocked${locked}y5:scorezg"
    else text+="oR1zR2${locked}R3zg"; fi
  done
  printf '%s' "${text}hg" >"$dir/sharedobjects/tessalundProgress.sol"
}

declare -A pid_of wid_of
start() {  # name x y command...
  local name=$1 x=$2 y=$3; shift 3
  "$@" >"$work/$name.log" 2>&1 &
  local pid=$!
  pids+=($pid)
  pid_of[$name]=$pid
  local wid
  wid=$(window_of $pid)
  [ -n "$wid" ] || { echo "Error : $name opened no window"; cat "$work/$name.log"; exit 1; }
  xdotool windowmove "$wid" "$x" "$y"
  wid_of[$name]=$wid
}

# A press and release at stage pixels of a window shown 1:1.
click() { xdotool mousemove --window "$1" "$2" "$3" mousedown 1 sleep 0.05 mouseup 1; }

for name in title picker level38 popup; do copy_game $name; done
start title 0 0 "$work/title/plumix"
start picker 1024 0 "$work/picker/plumix"
start level38 2048 0 "$work/level38/plumix"
start bare-surface 0 768 env PLUMIX_PRESENT=surface "$build/bare_loop"
start bare-gpu 1024 768 env PLUMIX_PRESENT=gpu "$build/bare_loop"
start popup 2048 768 "$work/popup/plumix"

# 3 s of splash, a 2 s fade and the play button's arrival; then the picker's fade and its
# tiles; level 38 is the sixth tile of the fifth row (631, 507, 93 x 108 on the stage).
sleep 8.5
click "${wid_of[picker]}" 512 675
click "${wid_of[level38]}" 512 675
click "${wid_of[popup]}" 512 675
sleep 3.5
click "${wid_of[level38]}" 677 561
click "${wid_of[popup]}" 677 561
sleep 3
click "${wid_of[popup]}" 48 735  # home: are you sure?
sleep 1

# utime + stime of the whole process, and of its main thread alone (the loop, the frame
# work and the presentation; the rest is the mixer's thread and any GL threads).
ticks() { awk '{print $14 + $15}' /proc/$1/stat; }
main_ticks() { awk '{print $14 + $15}' /proc/$1/task/$1/stat; }
declare -A before before_main
for name in "${!pid_of[@]}"; do
  before[$name]=$(ticks ${pid_of[$name]})
  before_main[$name]=$(main_ticks ${pid_of[$name]})
done
sleep "$seconds"
hz=$(getconf CLK_TCK)
declare -A share share_main
percent() { awk -v a=$1 -v b=$2 -v hz=$hz -v s=$seconds 'BEGIN { printf "%.2f", (b - a) * 100 / hz / s }'; }
for name in "${!pid_of[@]}"; do
  kill -0 ${pid_of[$name]} 2>/dev/null || { echo "Error : $name ended early"; cat "$work/$name.log"; exit 1; }
  share[$name]=$(percent ${before[$name]} $(ticks ${pid_of[$name]}))
  share_main[$name]=$(percent ${before_main[$name]} $(main_ticks ${pid_of[$name]}))
done
floor=$(awk -v a=${share[bare-surface]} -v b=${share[bare-gpu]} 'BEGIN { print (a < b ? a : b) }')
printf '%-14s %8s %8s %12s\n' "process" "% core" "x floor" "main thread"
for name in title picker level38 popup bare-surface bare-gpu; do
  awk -v n=$name -v s=${share[$name]} -v m=${share_main[$name]} -v f=$floor \
    'BEGIN { printf "%-14s %8.2f %8.2f %12.2f\n", n, s, (f > 0 ? s / f : 0), m }'
done
head -1 "$work/bare-gpu.log"
