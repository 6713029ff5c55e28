#!/usr/bin/env bash
# Starts the real application binary in a virtual X server and reads its main window from outside:
# size 1280 x 900, minimum size 640 x 480, and the process keeps running. A second start while it runs
# ends at once and brings the running window to the top.
set -u
binary="$1"
work=$(mktemp -d)
cleanup() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null
  [ -n "${cover_pid:-}" ] && kill "$cover_pid" 2>/dev/null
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
export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb
"$binary" >"$work/app.log" 2>&1 &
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

# Another window covers the application, as when the user went elsewhere.
xev -geometry 1920x1080+0+0 -name Cover >/dev/null 2>&1 &
cover_pid=$!
cover=""
for _ in $(seq 50); do
  cover=$(xdotool search --name '^Cover$' 2>/dev/null | head -n1)
  [ -n "$cover" ] && break
  sleep 0.1
done
[ -n "$cover" ] || fail "the covering window did not appear"
xdotool windowraise "$cover"
# xwininfo lists the root's children from the top of the stack down.
top_window() { xwininfo -root -children | grep -m1 -E '^ +0x' | awk '{print $1}'; }
[ "$(($(top_window)))" = "$cover" ] || fail "the covering window is not on top"

timeout 10 "$binary" >"$work/second.log" 2>&1 \
  || fail "the second start did not end at once: $(cat "$work/second.log")"
# Without a window manager the X server hands the focus only to a request newer than the last focus change,
# which the raised window's request is not; what is checked is that it comes to the top of the stack.
top=""
for _ in $(seq 50); do
  top=$(top_window)
  [ "$((top))" = "$((id))" ] && break
  sleep 0.1
done
[ "$((top))" = "$((id))" ] || fail "the running window was not raised over the covering one: top is $top"
kill -0 "$app_pid" 2>/dev/null || fail "the running application ended: $(cat "$work/app.log")"
echo "main window 1280x900 centred, minimum 640x480; a second start brings it forward"
