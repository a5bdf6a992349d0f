#!/usr/bin/env bash
# The game's window under a real window manager (openbox on Xvfb), as a family's desktop has it:
# resized to 800x480, 1920x1080 and 1024x768, maximised, full screen with F11 and back; after each
# the window's capture matches a fresh launch at that size, and clicks on the drawn play and return
# buttons land. Alt+F4 and the window manager's close ask the quit question and the game goes on;
# only the house button held quits, with status 0. Also: 30 F12 presses leave 30 new pictures in the
# pictures folder and change none that were there; a second copy is refused and raises the first,
# which says so; SIGTERM ends a game at once with status 0; the region redraw matches a full
# redraw throughout.
#   window_openbox_test.sh HOST PYTHON [KEEP_DIR]     (KEEP_DIR: where the captures are kept)
set -uo pipefail
host="$1"
python="$2"
keep="${3:-}"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../../scripts/lib/display.sh"
work="$(mktemp -d)"
game_pid=""
finish() {
  if [ -n "$game_pid" ]; then kill -KILL "$game_pid" 2>/dev/null || true; wait "$game_pid" 2>/dev/null || true; fi
  display_stop
  rm -rf "$work"
}
trap finish EXIT
fail() {
  echo "window_openbox: $1"
  [ -f "$work/game.log" ] && grep -v "^Touch: moved" "$work/game.log" | tail -n 30
  [ -n "$keep" ] && cp "$work"/*.png "$keep"/ 2>/dev/null
  exit 1
}
[ -n "$keep" ] && mkdir -p "$keep"
display_start --screen 1920x1080 --wm openbox || exit 1
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null LANG=en_US.UTF-8
export XDG_PICTURES_DIR="$work/pictures"

# wait_for FILE PATTERN [TENTHS]: until a line of FILE matches.
wait_for() {
  local _
  for _ in $(seq "${3:-150}"); do grep -q -- "$2" "$1" 2>/dev/null && return 0; sleep 0.1; done
  return 1
}
# window_of PID: the game's window.
window_of() {
  local id="" _
  for _ in $(seq 150); do
    id="$(xdotool search --pid "$1" 2>/dev/null | tail -n1 || true)"
    [ -n "$id" ] && break
    sleep 0.1
  done
  echo "$id"
}
geometry() { xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: //p'; }
# count_lines FILE PATTERN
count_lines() { grep -c -- "$2" "$1" 2>/dev/null || true; }

# fresh SIZE [maximised | fullscreen]: a capture of the start screen of a fresh launch at SIZE,
# kept as fresh-SIZE.png; the launch ends with SIGTERM, which must end it at once with status 0.
fresh() {
  local name="fresh-$1${2:+-$2}"
  [ -f "$work/$name.png" ] && return 0
  local options=(--size "$1")
  [ "${2:-}" = fullscreen ] && options=(--fullscreen)
  "$host" "${options[@]}" --log-touches --data "$work/$name-data" >"$work/fresh.log" 2>&1 &
  local pid=$! id status=0
  id="$(window_of "$pid")"
  [ -n "$id" ] || fail "no window for a fresh launch at $1"
  # Long before the start screen: maximised as the window compared with (the size does not fit on
  # the screen with a title bar otherwise), or given the size again where the window manager made
  # the new window fit the screen.
  if [ "${2:-}" = maximised ]; then
    wmctrl -i -r "$id" -b add,maximized_vert,maximized_horz
  elif [ "$(geometry "$id")" != "$1" ]; then
    wmctrl -i -r "$id" -e "0,0,0,${1%x*},${1#*x}"
  fi
  for _ in $(seq 50); do [ "$(geometry "$id")" = "$1" ] && break; sleep 0.1; done
  wait_for "$work/fresh.log" "Scene: StartScene" 300 || fail "the fresh launch at $1 shows no start screen"
  sleep 2
  [ "$(geometry "$id")" = "$1" ] || fail "a fresh launch at $1 has a window of $(geometry "$id")"
  import -window "$id" "$work/$name.png"
  kill -TERM "$pid"
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "SIGTERM ended a game with status $status"
  grep -q "Host: asked to end (a signal); the game ends, saving" "$work/fresh.log" || fail "SIGTERM was not answered"
}

# Every tenth frame is also drawn whole and compared: the region redraw must hold at every size.
"$host" --size 1280x768 --log-touches --check-redraws-every 10 --data "$work/data" >"$work/game.log" 2>&1 &
game_pid=$!
window="$(window_of "$game_pid")"
[ -n "$window" ] || fail "no window appeared"
wait_for "$work/game.log" "Scene: StartScene" 300 || fail "no start screen"
sleep 2

# click_design X Y: a click at a design point (800 x 480, origin bottom left) of the window as it is.
click_design() {
  local size w h
  size="$(geometry "$window")"
  w=${size%x*}
  h=${size#*x}
  xdotool mousemove --window "$window" $(($1 * w / 800)) $(((480 - $2) * h / 480)) click 1
}
# lands X Y SCENE: a click on the button drawn at X Y that must reach the engine there (within 2
# design units) and bring SCENE on stage.
lands() {
  local before
  before=$(count_lines "$work/game.log" "Scene: $3")
  click_design "$1" "$2"
  for _ in $(seq 100); do [ "$(count_lines "$work/game.log" "Scene: $3")" -gt "$before" ] && break; sleep 0.1; done
  [ "$(count_lines "$work/game.log" "Scene: $3")" -gt "$before" ] || fail "$step: the click at ($1, $2) did not open $3"
  local at x y
  at="$(grep "Touch: began at" "$work/game.log" | tail -n1 | sed 's/.*(\(.*\))/\1/')"
  x=${at%,*}
  y=${at#*, }
  [ $((x - $1)) -le 2 ] && [ $(($1 - x)) -le 2 ] && [ $((y - $2)) -le 2 ] && [ $(($2 - y)) -le 2 ] ||
    fail "$step: the click at ($1, $2) reached the engine at ($at)"
  sleep 1.5
}
# check STEP [maximised]: the window's capture matches a fresh launch at its size; play and return
# land.
check() {
  step="$1"
  local size
  sleep 1.5
  size="$(geometry "$window")"
  fresh "$size" "${2:-}"
  local reference="$work/fresh-$size${2:+-$2}.png"
  # Where the fresh launch's window was, the game draws again once it is told (an expose).
  sleep 1
  # The start screen's buttons pulse: one of a few captures in a row is at the fresh one's phase.
  local try captures=()
  for try in $(seq 12); do
    import -window "$window" "$work/$step-$try.png"
    captures+=("$work/$step-$try.png")
  done
  "$python" "$here/compare_captures.py" "$reference" "${captures[@]}" >"$work/compare.txt" ||
    fail "$step ($size): the window does not look like a fresh launch at that size: $(cat "$work/compare.txt")"
  mv "$work/$step-1.png" "$work/$step.png"
  rm -f "$work/$step"-*.png
  lands 620 230 LevelScene
  lands 50 430 StartScene
  echo "window_openbox: $step: $size, like a fresh launch ($(cat "$work/compare.txt")), play and return land"
}

resize() {
  wmctrl -i -r "$window" -e "0,-1,-1,${1%x*},${1#*x}"
  for _ in $(seq 50); do [ "$(geometry "$window")" = "$1" ] && break; sleep 0.1; done
}
resize 800x480; check resized-800x480
resize 1920x1080; check resized-1920x1080
resize 1024x768; check resized-1024x768
wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz; check maximised maximised
wmctrl -i -r "$window" -b remove,maximized_vert,maximized_horz
resize 1024x768
xdotool key --window "$window" F11
wait_for "$work/game.log" "Host: full screen" 50 || fail "F11 made no full screen"
check full-screen fullscreen
xdotool key --window "$window" F11
wait_for "$work/game.log" "Host: in a window" 50 || fail "F11 did not go back to a window"
check back-in-a-window

# F12 thirty times: thirty new pictures; the pictures already there (one of them of the very name
# the first press takes) stay as they were.
mkdir -p "$XDG_PICTURES_DIR"
for offset in 0 1 2; do
  echo "a parent's picture" >"$XDG_PICTURES_DIR/picture-match-$(date -d "@$(($(date +%s) + offset))" +%Y-%m-%d-%H-%M-%S).png"
done
echo "a parent's picture" >"$XDG_PICTURES_DIR/holiday.png"
(cd "$XDG_PICTURES_DIR" && md5sum -- * >"$work/before.md5")
before=$(count_lines "$work/game.log" "Host: screenshot")
for _ in $(seq 30); do xdotool key --window "$window" F12; done
for _ in $(seq 100); do [ "$(count_lines "$work/game.log" "Host: screenshot")" -ge $((before + 30)) ] && break; sleep 0.1; done
(cd "$XDG_PICTURES_DIR" && md5sum -c --quiet "$work/before.md5") || fail "F12 changed a picture that was there"
files=$(find "$XDG_PICTURES_DIR" -name '*.png' | wc -l)
[ "$files" -eq 34 ] || fail "30 F12 presses left $((files - 4)) new pictures, not 30"

# A second copy on the same data folder is refused, and the first one comes forward and says so.
status=0
"$host" --data "$work/data" >"$work/second.log" 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "the second copy ended with $status"
grep -q "another copy of the game is playing" "$work/second.log" || fail "the second copy said nothing: $(cat "$work/second.log")"
wait_for "$work/game.log" "Host: another copy was started; this window raised" 50 ||
  fail "the first copy was not told (the second said: $(cat "$work/second.log"))"
sleep 1
import -window "$window" "$work/already-open.png"

# Alt+F4 and the window manager's close ask the quit question; the game goes on.
xdotool windowactivate --sync "$window" 2>/dev/null || true
asked=$(count_lines "$work/game.log" "Host: the quit question shown")
xdotool key alt+F4
wait_for "$work/game.log" "Host: the window was asked to close" 50 || fail "Alt+F4 reached no close request"
[ "$(count_lines "$work/game.log" "Host: the quit question shown")" -gt "$asked" ] || fail "Alt+F4 asked no question"
sleep 1
import -window "$window" "$work/alt-f4.png"
xdotool key --window "$window" Escape
wait_for "$work/game.log" 'answered "stay"' 50 || fail "Escape did not answer Stay"
closes=$(count_lines "$work/game.log" "Host: the window was asked to close")
wmctrl -i -c "$window"
for _ in $(seq 50); do [ "$(count_lines "$work/game.log" "Host: the window was asked to close")" -gt "$closes" ] && break; sleep 0.1; done
[ "$(count_lines "$work/game.log" "Host: the window was asked to close")" -gt "$closes" ] || fail "wmctrl -c reached no close request"
sleep 1
kill -0 "$game_pid" 2>/dev/null || fail "the game ended on a close request"
[ "$(count_lines "$work/game.log" "Host: the quit question shown")" -gt $((asked + 1)) ] || fail "wmctrl -c asked no question"
import -window "$window" "$work/wm-close.png"

# Only holding the house button (design point (500, 215)) quits, with status 0.
size="$(geometry "$window")"
xdotool mousemove --window "$window" $((500 * ${size%x*} / 800)) $(((480 - 215) * ${size#*x} / 480)) mousedown 1
sleep 2.6
xdotool mouseup 1
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "holding the house did not quit"
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the game ended with status $status"
grep -q 'answered "quit"' "$work/game.log" || fail "the quit question was not answered \"quit\""
grep -q "the redrawn region differs" "$work/game.log" && fail "the region redraw differed from a full redraw"
[ -n "$keep" ] && cp "$work"/*.png "$keep"/
echo "window_openbox: ok"
