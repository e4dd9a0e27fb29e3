#!/bin/sh
# Runs a driving script on a virtual X display of its own, the way the window
# tests drive a program as a person would:
#
#   virtual_display.sh WIDTHxHEIGHT SCRIPT
#
# The X server picks a free display itself (two runs side by side never share
# one). SCRIPT is read into this shell, so it can use the steps below. Every
# step that waits for the program polls for what it waits for and gives up
# after $WINDOW_WAIT_SECONDS (20 unless set) with a message that says what
# never happened. However the run ends (done, failed, timed out, or stopped
# by a signal), every program SCRIPT started with `start`, everything those
# started, and the X server are ended before this script returns.
#
# Steps:
#   start VAR COMMAND...       runs COMMAND in the background, its pid in $VAR
#   fail MESSAGE               ends the run with MESSAGE and status 1
#   wait_until WHAT COMMAND... polls COMMAND until it succeeds
#   alive PID                  whether the process runs (not ended, no zombie)
#   ended PID WHAT             waits until the process has ended
#   child_of VAR PID           waits for a child of PID, its pid in $VAR
#   window_named VAR PATTERN   waits for a shown window, its id in $VAR (and
#                              fails at once when nothing started runs)
#   has_bytes FILE SIZE        whether FILE holds SIZE bytes
#   pixel WINDOW X Y           the window's pixel as R,G,B (what is shown,
#                              with the host's pointer)
#   wait_pixel WINDOW X Y RGB WHAT
#                              waits until the pixel is RGB
#   wait_still WINDOW WHAT     waits until two looks at the window a moment
#                              apart show the same picture
set -u

# Under the leak checker, the host's display and message-bus libraries keep
# memory to the end that they load and unload themselves (no frame to name
# them by), so leaks are not looked for in window runs.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export ASAN_OPTIONS

size=$1
case $2 in /*) script=$2 ;; *) script=./$2 ;; esac
wait_seconds=${WINDOW_WAIT_SECONDS:-20}
started=''
xserver=''
watchdog=''
work=$(mktemp -d)

# Ends a process and, first, what it started.
end_tree() {
  for child in $(pgrep -P "$1" 2>/dev/null); do end_tree "$child"; done
  kill "$1" 2>/dev/null
}

finish() {
  status=$?
  set +e
  trap - EXIT INT TERM HUP
  for pid in $started; do end_tree "$pid"; done
  for pid in $started; do
    i=0
    while alive "$pid" && [ $i -lt 40 ]; do sleep 0.05; i=$((i + 1)); done
    alive "$pid" && kill -9 "$pid" 2>/dev/null
  done
  [ -n "$watchdog" ] && kill "$watchdog" 2>/dev/null
  if [ -n "$xserver" ]; then
    kill "$xserver" 2>/dev/null
    wait "$xserver" 2>/dev/null
  fi
  rm -rf "$work"
  exit "$status"
}
trap finish EXIT
trap 'exit 143' INT TERM HUP

fail() {
  echo "$*" >&2
  exit 1
}

now() { date +%s; }

# A check may leave in $seen what it saw, for the message when it never passes.
wait_until() {
  what=$1
  shift
  seen=''
  deadline=$(($(now) + wait_seconds))
  until "$@"; do
    [ "$(now)" -lt "$deadline" ] ||
      fail "after ${wait_seconds} s still waiting for $what${seen:+ (last seen: $seen)}"
    sleep 0.05
  done
}

alive() {
  [ -r "/proc/$1/stat" ] && ! sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | grep -q '^Z'
}

dead() { ! alive "$1"; }

ended() {
  wait_until "$2 to end" dead "$1"
}

start() {
  var=$1
  shift
  "$@" &
  eval "$var=$!"
  started="$started $!"
}

first_child() {
  found=$(pgrep -P "$1" 2>/dev/null | head -n 1)
  [ -n "$found" ]
}

child_of() {
  wait_until "a program started by $2" first_child "$2"
  eval "$1=$found"
}

any_started_alive() {
  for p in $started; do alive "$p" && return 0; done
  return 1
}

# No window comes once every program started has ended (one that could not
# open its window, say): that fails at once.
shown_window() {
  found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
  [ -n "$found" ] && return 0
  any_started_alive || fail "no program runs any more to show a window named '$1'"
  return 1
}

window_named() {
  wait_until "a window named '$2' to show" shown_window "$2"
  eval "$1=$found"
}

has_bytes() {
  [ -f "$1" ] && [ "$(wc -c <"$1")" -eq "$2" ]
}

pixel() {
  import -window "$1" png24:"$work/pixel.png" 2>/dev/null &&
    convert "$work/pixel.png" -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null |
    sed -n 's/^0,0: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}

pixel_is() {
  seen=$(pixel "$1" "$2" "$3")
  [ "$seen" = "$4" ]
}

wait_pixel() {
  wait_until "$5 (the pixel at $2,$3 to be $4)" pixel_is "$1" "$2" "$3" "$4"
}

same_twice() {
  import -window "$1" png24:"$work/look1.png" 2>/dev/null && sleep 0.3 &&
    import -window "$1" png24:"$work/look2.png" 2>/dev/null &&
    cmp -s "$work/look1.png" "$work/look2.png"
}

wait_still() {
  wait_until "$2 to stop changing" same_twice "$1"
}

# The X server, on the first free display; it writes the display's number.
# It does not reset when its last client leaves (the xdotool steps come and
# go; a program that connects during a reset is refused). It keeps none of
# the caller's other descriptors: a lock the caller holds must not stay held
# by a server that outlives its run.
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$work/display" \
  2>"$work/xvfb.err" 4>&- 5>&- 6>&- 7>&- 8>&- 9>&- &
xserver=$!
# Should this shell itself be killed outright, the X server goes too.
(
  trap - EXIT INT TERM HUP
  while kill -0 $$ 2>/dev/null; do sleep 1; done
  kill "$xserver" 2>/dev/null
) >/dev/null 2>&1 4>&- 5>&- 6>&- 7>&- 8>&- 9>&- &
watchdog=$!
has_display() {
  grep -q '^[0-9]' "$work/display" && return 0
  alive "$xserver" || fail "Xvfb did not start: $(cat "$work/xvfb.err")"
  return 1
}
wait_until "the X server to start" has_display
DISPLAY=:$(head -n 1 "$work/display")
export DISPLAY

. "$script"
