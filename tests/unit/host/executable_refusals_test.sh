#!/usr/bin/env bash
# The real executable refuses what it cannot use with one clear line and a non-zero status, before
# it opens anything: a surface no driver holds, script files that are not regular files, a missing
# pack, a second copy on the same data folder. Ends what it started by process id.
set -euo pipefail
host="$1"
work="$(mktemp -d)"
first_pid=""
finish() {
  if [ -n "$first_pid" ]; then kill -KILL "$first_pid" 2>/dev/null || true; wait "$first_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap finish EXIT
fail() { echo "$1"; [ -f "$work/out.log" ] && cat "$work/out.log"; exit 1; }

# expect STATUS TEXT COMMAND...: the command ends with STATUS within 60 s and its output holds TEXT.
expect() {
  local status=$1 text=$2
  shift 2
  local rc=0
  timeout 60 "$@" >"$work/out.log" 2>&1 || rc=$?
  [ "$rc" -eq "$status" ] || fail "\"$*\" ended with $rc, not $status"
  grep -qF -- "$text" "$work/out.log" || fail "\"$*\" did not say: $text"
}

printf 'wait 1\n' >"$work/one.script"
mkfifo "$work/fifo"
expect 2 '--size wants WxH in pixels (1 to 8192 each), not "16384x16384"' "$host" --size 16384x16384
expect 2 'the script "/dev/zero" is not a regular file' "$host" --headless /dev/zero
expect 2 "the script \"$work/fifo\" is not a regular file" "$host" --headless "$work/fifo"

# Without a pack beside it (nor an installed one), the executable says where it looked, once.
mkdir -p "$work/alone/bin"
cp "$host" "$work/alone/bin/picture_match"
expect 1 'Host: no asset pack (a folder holding aInfo/DefaultLoad.xmlx) in' "$work/alone/bin/picture_match" --headless "$work/one.script"
grep -qF "\"$work/alone/bin/../share/picture-match\"" "$work/out.log" || fail "the installed place is not named"
[ "$(grep -c 'Host: no asset pack' "$work/out.log")" -eq 1 ] || fail "the missing pack is reported more than once"
grep -q 'cannot read' "$work/out.log" && fail "reading went on without a pack"
# An empty pack/aInfo in the working folder is no pack either: one line and status 1, in a window too
# (the display is not even opened).
mkdir -p "$work/empty/pack/aInfo"
(cd "$work/empty" && expect 1 'Host: no asset pack (a folder holding aInfo/DefaultLoad.xmlx) in' \
  "$work/alone/bin/picture_match" --data "$work/empty/data")
[ "$(wc -l <"$work/out.log")" -eq 1 ] || fail "the empty pack gave more than one line"

# Two copies on one data folder: the second is refused while the first plays on.
printf 'wait 10000000\n' >"$work/long.script"
"$host" --headless "$work/long.script" --data "$work/data" >"$work/first.log" 2>&1 &
first_pid=$!
for _ in $(seq 300); do grep -q 'Script: line 1' "$work/first.log" && break; sleep 0.1; done
grep -q 'Script: line 1' "$work/first.log" || fail "the first copy did not start"
expect 1 "Host: another copy of the game is playing on the data folder \"$work/data/\"; close it first" \
  "$host" --headless "$work/one.script" --data "$work/data"
kill -0 "$first_pid" || fail "the first copy ended"
# SDL turns SIGTERM into a quit event a headless run does not read; a killed copy frees the folder too.
kill -KILL "$first_pid"
wait "$first_pid" 2>/dev/null || true
first_pid=""
# Once the first has gone, the folder is free again.
expect 0 'Script: all 1 steps passed' "$host" --headless "$work/one.script" --data "$work/data"
echo "refusals: ok"
