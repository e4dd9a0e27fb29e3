#!/bin/sh
# What a program costs in a real window: starts it under a virtual X server
# (tests/support/virtual_display.sh, whose steps wait for the window), moves
# the pointer over its window with xdotool for a fixed time (about 50 moves a
# second), and prints the CPU share of the program and of the
# X server over that time (user + system time of the processes), the share
# while idle, the program's peak memory, and the time from the click (or the
# window's close) that ends it to the end of its process.
#
#   tools/window-cost.sh [designer|selector|show|drag] [SECONDS]
#
# designer: the designer alone. drag: the designer's page editor (F6) with
# a filled box drawn and dragged all the while, the button held. selector: the designer's Open, measured while
# the file selector runs in the designer's window (the selector's share and
# the designer's, which shows it). show: norvane-show playing the sample.
# It is a measurement, not a test: other work on the machine shows in it, so
# run it a few times and read the figures as a range.
set -eu

mode=${1:-designer}
seconds=${2:-30}
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${NORVANE_BIN:-$root/build/bin}
case $mode in designer | selector | show | drag) ;; *)
  echo "usage: $0 [designer|selector|show|drag] [SECONDS]" >&2
  exit 2
  ;;
esac
for tool in Xvfb xdotool import convert python3; do
  command -v $tool >/dev/null || { echo "$0: needs $tool" >&2; exit 2; }
done
[ -x "$bin/norvane-designer" ] || { echo "$0: build first (no $bin/norvane-designer)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/ws"
cp -r "$root/share/SYSTEM" "$root/share/fonts" "$work/ws/"
cp "$root/share/samples/"* "$work/ws/"

cat >"$work/measure.sh" <<'EOF'
set -eu
cd ws
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
now_ms() { date +%s%3N; }
# $xserver is the X server's pid (the runner's); the steps are the runner's.
if [ "$MODE" = show ]; then
  start pid "$BIN/norvane-show" --scale 1 sample.prs 2>../program.err
  title='.'
else
  start pid "$BIN/norvane-designer" --scale 1 2>../program.err
  title='Norvane OS Presentations'
fi
window_named wid "$title"
wait_still "$wid" "the program's first picture"
measured=$pid
if [ "$MODE" = selector ]; then
  xdotool mousemove --window "$wid" 130 56 click 1
  # The designer runs the launcher, which runs the selector.
  child_of launcher "$pid"
  child_of measured "$launcher"
  wait_still "$wid" "the selector's window"
fi
if [ "$MODE" = drag ]; then
  # The page editor, a filled box from (160, 140) to (260, 200), the Select
  # tool, and the button held on the box for the moves below.
  xdotool key --window "$wid" F6 sleep 0.5 key --window "$wid" f sleep 0.2
  xdotool mousemove --window "$wid" 160 140 mousedown 1 sleep 0.1
  xdotool mousemove --window "$wid" 210 170 sleep 0.1 mousemove --window "$wid" 260 200 sleep 0.1
  xdotool mouseup 1 sleep 0.2 key --window "$wid" s sleep 0.2
  xdotool mousemove --window "$wid" 200 170 mousedown 1 sleep 0.2
fi
# Idle: nothing happens for a fifth of the time.
idle=$((SECONDS_ / 5))
a=$(ticks "$measured"); p=$(ticks "$pid"); x=$(ticks "$xserver"); t=$(now_ms)
sleep "$idle"
b=$(ticks "$measured"); q=$(ticks "$pid"); y=$(ticks "$xserver"); u=$(now_ms)
hz=$(getconf CLK_TCK)
share() { awk -v d="$1" -v ms="$2" -v hz="$hz" 'BEGIN { printf "%.1f%%", 100 * d / hz / (ms / 1000) }'; }
echo "idle ($idle s): program $(share $((b - a)) $((u - t)))"
# Moving: one xdotool that moves the pointer every 20 ms along a path.
moves=$((SECONDS_ * 50))
i=0
path=''
while [ $i -lt $moves ]; do
  path="$path mousemove --window $wid $((160 + (i * 7) % 320)) $((140 + (i * 5) % 200)) sleep 0.02"
  i=$((i + 1))
done
a=$(ticks "$measured"); p=$(ticks "$pid"); x=$(ticks "$xserver"); t=$(now_ms)
# shellcheck disable=SC2086
xdotool $path
b=$(ticks "$measured"); q=$(ticks "$pid"); y=$(ticks "$xserver"); u=$(now_ms)
echo "moving ($moves moves in $(( (u - t) / 1000 )) s): program $(share $((b - a)) $((u - t)))," \
  "X server $(share $((y - x)) $((u - t)))"
if [ "$MODE" = selector ]; then
  echo "  the designer, showing the selector's screen: $(share $((q - p)) $((u - t)))"
fi
echo "peak memory: $(awk '/VmHWM/ {print $2, $3}' "/proc/$measured/status")"
if [ "$MODE" = drag ]; then
  # The release moves the box; F6 goes back to the main window.
  # Both steps taken back, so that nothing is unsaved and the close asks nothing.
  xdotool mouseup 1 sleep 0.3 key --window "$wid" ctrl+z ctrl+z F6 sleep 0.3
fi
# The end: the close box (the selector's Cancel), or the window's close. The
# pointer is put there first; the time runs from the moment the click (or the
# close) has left for the X server.
case $MODE in
  designer | drag) xdotool mousemove --window "$wid" 20 20 ;;
  selector) xdotool mousemove --window "$wid" 467 217 ;;
esac
sleep 0.5
case $MODE in
  show) s=$(python3 "$CLOSE" "$wid") ;;
  *) s=$(python3 "$CLOSE" --click) ;;
esac
while kill -0 "$measured" 2>/dev/null; do :; done
u=$(now_ms)
echo "end: $((u - s)) ms from the click (or the close) to the end of the process"
[ "$MODE" = selector ] && xdotool mousemove --window "$wid" 20 20 click 1
wait "$pid" 2>/dev/null || true
EOF

cd "$work"
MODE=$mode SECONDS_=$seconds BIN=$bin CLOSE="$root/tests/support/close_window.py" \
  sh "$root/tests/support/virtual_display.sh" 1024x768 measure.sh
