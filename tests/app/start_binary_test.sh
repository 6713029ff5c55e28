#!/usr/bin/env bash
# Starts the real application binary in a virtual X server and reads its main window from outside:
# size 1280 x 900, minimum size 640 x 480, and the process keeps running.
set -u
binary="$1"
work=$(mktemp -d)
cleanup() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null
  [ -n "${x_pid:-}" ] && kill "$x_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Xvfb picks a free display itself; when several test runs start servers at once, one may lose the race
# for a display number, so a server that does not come up is started again.
start_x_server() {
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  x_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || return 1
  export DISPLAY=":$(head -n1 "$work/display")"
  for _ in $(seq 50); do xwininfo -root >/dev/null 2>&1 && return 0; sleep 0.1; done
  return 1
}
for _ in 1 2 3; do
  start_x_server && break
  kill "$x_pid" 2>/dev/null; x_pid=""
done
[ -n "${x_pid:-}" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"

# A private home, so the run neither reads nor writes the user's own settings, and a private runtime
# folder, so a running instance elsewhere does not receive this start.
mkdir -m 700 "$work/runtime"
HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb "$binary" >"$work/app.log" 2>&1 &
app_pid=$!

line=""
for _ in $(seq 150); do
  line=$(xwininfo -root -tree 2>/dev/null | grep -m1 '"Quorvane"' || true)
  [ -n "$line" ] && echo "$line" | grep -q ' 1280x900+' && break
  kill -0 "$app_pid" 2>/dev/null || fail "the application ended early: $(cat "$work/app.log")"
  sleep 0.1
done
[ -n "$line" ] || fail "no window titled Quorvane appeared"
echo "$line" | grep -q ' 1280x900+320+90' || fail "window is not 1280x900 centred on 1920x1080: $line"

id=$(echo "$line" | awk '{print $1}')
xprop -id "$id" WM_NORMAL_HINTS | grep -q 'minimum size: 640 by 480' \
  || fail "minimum size is not 640x480: $(xprop -id "$id" WM_NORMAL_HINTS)"
sleep 1
kill -0 "$app_pid" 2>/dev/null || fail "the application ended: $(cat "$work/app.log")"
echo "main window 1280x900 centred, minimum 640x480"
