#!/usr/bin/env bash
# Starts the real application, then starts it a second time with a link of its scheme: the second start
# must end at once and the running one must receive the link exactly once.
set -u
binary="$1"
work=$(mktemp -d)
cleanup() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir -m 700 "$work/runtime"
export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen

"$binary" >"$work/first.log" 2>&1 &
app_pid=$!
for _ in $(seq 100); do
  [ -S "$work/runtime/quorvane-links" ] && break
  kill -0 "$app_pid" 2>/dev/null || fail "the application ended early: $(cat "$work/first.log")"
  sleep 0.1
done
[ -S "$work/runtime/quorvane-links" ] || fail "the running application does not listen for links"

timeout 10 "$binary" "quorvane://app/authorized?code=secret-code" >"$work/second.log" 2>&1
status=$?
[ "$status" -eq 0 ] || fail "the second start did not end at once (status $status): $(cat "$work/second.log")"

# A third start hands over a sentinel link; once the running application logged it, every link handed
# over before it has been handled, so the count below is final.
timeout 10 "$binary" "quorvane://app/sentinel" >"$work/third.log" 2>&1 \
  || fail "the third start did not end at once: $(cat "$work/third.log")"
for _ in $(seq 100); do
  grep -q 'Link received: quorvane://app/sentinel' "$work/first.log" && break
  sleep 0.1
done
grep -q 'Link received: quorvane://app/sentinel' "$work/first.log" \
  || fail "the sentinel link never arrived: $(cat "$work/first.log")"
count=$(grep -c 'Link received: quorvane://app/authorized' "$work/first.log")
[ "$count" -eq 1 ] || fail "the running application received the link $count times: $(cat "$work/first.log")"
grep -q 'secret-code' "$work/first.log" && fail "the link's query reached the log"
kill -0 "$app_pid" 2>/dev/null || fail "the running application ended: $(cat "$work/first.log")"
echo "link handed to the running application once"
