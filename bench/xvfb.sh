# Sourced by the bench scripts: start_xvfb SIZE LOG starts Xvfb (SIZE such as 1280x1024x24)
# on the first free display between :90 and :189, sets `xvfb` to its process id, and
# exports DISPLAY (and SDL_AUDIODRIVER=dummy: no sound card is needed); window_of PID
# prints the id of that process's window once it has one (empty after 10 s without).
start_xvfb() {
  local size=$1 log=$2 display= n
  # A free display: neither its lock file nor its socket exists.
  for n in $(seq 90 189); do
    if [ ! -e /tmp/.X$n-lock ] && [ ! -e /tmp/.X11-unix/X$n ]; then display=$n; break; fi
  done
  [ -n "$display" ] || { echo "Error : no free X display between :90 and :189"; exit 1; }
  Xvfb :$display -screen 0 "$size" -nolisten tcp >"$log" 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do [ -e /tmp/.X11-unix/X$display ] && break; sleep 0.1; done
  export DISPLAY=:$display SDL_AUDIODRIVER=dummy
}

window_of() {
  local wid=
  for _ in $(seq 100); do
    wid=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -1) && [ -n "$wid" ] && break
    sleep 0.1
  done
  echo "$wid"
}
