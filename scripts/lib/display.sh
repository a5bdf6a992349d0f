# Starts and stops a private X display for scripts and tests: Xvfb on a free display number (Xvfb
# picks it and reports it through a descriptor), optionally with a window manager, waiting until
# each answers instead of sleeping a fixed time. Source it, then:
#   display_start [--screen WxH] [--wm openbox]   exports DISPLAY; returns 1 with the logs on failure
#   display_stop                                   ends what display_start started
# Needs xvfb and x11-utils (xdpyinfo); --wm openbox needs openbox and wmctrl.

display_xvfb_pid=""
display_wm_pid=""
display_work=""

display_start() {
  local screen=1280x768 wm=""
  while [ $# -gt 0 ]; do
    case $1 in
      --screen) screen=$2; shift 2 ;;
      --wm) wm=$2; shift 2 ;;
      *) echo "display_start: unknown option $1" >&2; return 2 ;;
    esac
  done
  display_work=$(mktemp -d)
  exec {display_fd}>"$display_work/display"
  # -noreset: an X server resets when its last client leaves, and a client that connects during the
  # reset (the game, right after the xdpyinfo probe below) is refused.
  Xvfb -displayfd "$display_fd" -screen 0 "${screen}x24" -nolisten tcp -noreset >"$display_work/xvfb.log" 2>&1 &
  display_xvfb_pid=$!
  exec {display_fd}>&-
  local _
  # Xvfb writes the number and a newline: a number read before its newline may be cut short.
  for _ in $(seq 200); do [ "$(wc -l <"$display_work/display")" -ge 1 ] && break; sleep 0.05; done
  if [ "$(wc -l <"$display_work/display")" -lt 1 ]; then
    echo "display_start: Xvfb did not start" >&2
    cat "$display_work/xvfb.log" >&2
    display_stop
    return 1
  fi
  export DISPLAY=":$(head -n1 "$display_work/display")"
  for _ in $(seq 200); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
  if ! xdpyinfo >/dev/null 2>&1; then
    echo "display_start: $DISPLAY does not answer" >&2
    display_stop
    return 1
  fi
  [ -z "$wm" ] && return 0
  "$wm" >"$display_work/wm.log" 2>&1 &
  display_wm_pid=$!
  for _ in $(seq 200); do wmctrl -m >/dev/null 2>&1 && return 0; sleep 0.05; done
  echo "display_start: the window manager $wm did not start on $DISPLAY" >&2
  cat "$display_work/wm.log" >&2
  display_stop
  return 1
}

display_stop() {
  local pid
  for pid in "$display_wm_pid" "$display_xvfb_pid"; do
    [ -n "$pid" ] || continue
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  display_wm_pid=""
  display_xvfb_pid=""
  [ -n "$display_work" ] && rm -rf "$display_work"
  display_work=""
}
