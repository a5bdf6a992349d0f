#!/usr/bin/env bash
# The host in a real X window on a bare Xvfb (no window manager; scripts/lib/display.sh picks a free
# display): opens the game, clicks into the window with xdotool and checks that the click reached
# the engine as a touch, captures the window and compares it with the frame the game drew, then
# quits through the quit dialog. Ends what it started by process id.
set -euo pipefail
host="$1"
work="$(mktemp -d)"
host_pid=""
source "$(dirname "$0")/../../../scripts/lib/display.sh"
finish() {
  if [ -n "$host_pid" ]; then kill "$host_pid" 2>/dev/null || true; wait "$host_pid" 2>/dev/null || true; fi
  display_stop
  rm -rf "$work"
}
trap finish EXIT
display_start --screen 1024x768
export SDL_VIDEODRIVER=x11

"$host" --size 800x480 --log-touches --data "$work/data" --out "$work/shots" >"$work/host.log" 2>&1 &
host_pid=$!
window=""
for _ in $(seq 100); do
  window="$(xdotool search --name "Picture Match" 2>/dev/null | head -n1 || true)"
  [ -n "$window" ] && grep -q "GameApplication: launch step 9" "$work/host.log" && break
  sleep 0.1
done
[ -n "$window" ] || { echo "no window appeared"; cat "$work/host.log"; exit 1; }
sleep 0.5

# The game's icon is the window's.
icon="$(xprop -id "$window" _NET_WM_ICON 2>&1 | head -n1 || true)"
[[ "$icon" == "_NET_WM_ICON(CARDINAL)"* ]] || { echo "the window has no icon: $icon"; exit 1; }

# Window point (200, 120) of 800 x 480 is design point (200, 360).
xdotool mousemove --window "$window" 200 120 click 1
for _ in $(seq 50); do grep -q "Touch: ended at (200, 360)" "$work/host.log" && break; sleep 0.1; done
grep -q "Touch: began at (200, 360)" "$work/host.log" || { echo "the click did not reach the engine"; cat "$work/host.log"; exit 1; }
grep -q "Touch: ended at (200, 360)" "$work/host.log" || { echo "the click did not end"; cat "$work/host.log"; exit 1; }

# Paused (P), the game keeps showing one frame under the pause sign: the host saves it (F12), and a
# capture of the window must show the same picture.
xdotool key --window "$window" p
for _ in $(seq 50); do grep -q "Host: GamePause" "$work/host.log" && break; sleep 0.1; done
sleep 0.3
xdotool key --window "$window" F12
shot=""
for _ in $(seq 50); do
  shot="$(find "$work/shots" -name 'picture-match-*.png' -size +0 2>/dev/null | head -n1 || true)"
  [ -n "$shot" ] && break
  sleep 0.1
done
[ -n "$shot" ] || { echo "the host saved no screenshot"; cat "$work/host.log"; exit 1; }
import -window "$window" "$work/window.png"
differing="$(compare -metric AE -fuzz 2% "$shot" "$work/window.png" null: 2>&1 || true)"
colours="$(convert "$work/window.png" -format %k info:)"
if [ "${differing%%.*}" != "0" ] || [ "$colours" -lt 16 ]; then
  echo "the window capture does not show the game's frame ($differing pixels differ, $colours colours)"
  exit 1
fi

# Back asks the host's own quit question; keys and short clicks answer Stay or nothing, and only
# holding the house button (window point (500, 265) of 800 x 480) for two seconds quits.
xdotool key --window "$window" p
for _ in $(seq 50); do grep -q "Host: the game goes on" "$work/host.log" && break; sleep 0.1; done
xdotool key --window "$window" Escape
for _ in $(seq 50); do grep -q "Host: the quit question shown" "$work/host.log" && break; sleep 0.1; done
grep -q "Host: the quit question shown" "$work/host.log" || { echo "no quit question"; cat "$work/host.log"; exit 1; }
xdotool key --window "$window" Return
for _ in $(seq 50); do grep -q 'answered "stay"' "$work/host.log" && break; sleep 0.1; done
grep -q 'answered "stay"' "$work/host.log" || { echo "Return did not answer Stay"; cat "$work/host.log"; exit 1; }
xdotool key --window "$window" Escape
sleep 0.3
xdotool mousemove --window "$window" 500 265 mousedown 1
sleep 2.6
xdotool mouseup 1
for _ in $(seq 100); do kill -0 "$host_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$host_pid" 2>/dev/null; then echo "the host did not quit"; cat "$work/host.log"; exit 1; fi
status=0
wait "$host_pid" || status=$?
host_pid=""
[ "$status" -eq 0 ] || { echo "the host ended with $status"; cat "$work/host.log"; exit 1; }
grep -q 'answered "quit"' "$work/host.log" || { echo "the quit dialog was not answered"; exit 1; }

# A resized window opens at its new size next time, even after the game was killed; the title is
# in the player's language.
LANG=ja_JP.UTF-8 "$host" --data "$work/data" >"$work/second.log" 2>&1 &
host_pid=$!
window=""
for _ in $(seq 100); do
  window="$(xdotool search --pid "$host_pid" 2>/dev/null | tail -n1 || true)"
  [ -n "$window" ] && grep -q "GameApplication: launch step 9" "$work/second.log" && break
  sleep 0.1
done
[ -n "$window" ] || { echo "no second window"; cat "$work/second.log"; exit 1; }
# xprop shows the UTF-8 bytes of "えあわせ" in octal.
title="$(xprop -id "$window" _NET_WM_NAME 2>&1 || true)"
[[ "$title" == *'"\343\201\210\343\201\202\343\202\217\343\201\233"'* ]] || { echo "the title is not Japanese: $title"; exit 1; }
xdotool windowsize "$window" 900 540
for _ in $(seq 50); do [ "$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')" = 900x540 ] && break; sleep 0.1; done
sleep 0.5
kill -KILL "$host_pid"; wait "$host_pid" 2>/dev/null || true; host_pid=""
LANG=ja_JP.UTF-8 "$host" --data "$work/data" >"$work/third.log" 2>&1 &
host_pid=$!
for _ in $(seq 100); do grep -q "Host: window" "$work/third.log" 2>/dev/null && break; sleep 0.1; done
grep -q "Host: window 900x540 " "$work/third.log" || { echo "the size was not kept"; grep "Host: window" "$work/third.log"; exit 1; }
echo "window, click, capture and quit: ok ($colours colours, identical to the game's own frame)"
