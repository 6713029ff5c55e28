#!/usr/bin/env bash
# A new user's first login, end to end and by keyboard only: the real application in a private desktop
# (private_desktop.sh: network, Avahi daemon, X server, Secret Service, home folder) finds the simulated
# controller, asks to confirm its certificate, is refused a mistyped password and logs in with the right
# one. Watched through the application's log, the controller's request log, the stored preferences and screenshots (PNG, into the given folder).
# Needs root for the namespaces; exits with 77 (skipped) otherwise.
set -euo pipefail
app=$1
simulator=$2
shots=$3

source "$(dirname "$0")/private_desktop.sh"
enter_namespaces "the login road" 170 "$0" "$@"
mkdir -p "$shots"
work=$(mktemp -d)
# Everything started here dies with the namespace; its files go with the run.
trap 'rm -rf "$work"' EXIT
shoot() {
  timeout 20 xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng > "$shots/login_road_$1.png"
}
# Where the run is, so a run stopped by its time limit still says how far it came.
step() { echo "login road: $*"; }

start_private_desktop 1600x1000

password="Pl4net-$RANDOM"
"$simulator" --address 10.77.0.2 --password "$password" --request-log "$work/requests.log" >"$work/simulator.out" 2>&1 &
wait_for 100 grep -q '^advertised yes' "$work/simulator.out" || fail "the simulator did not start or advertise"
fingerprint=$(sed -n 's/^fingerprint //p' "$work/simulator.out")
step "simulator advertised"
touch "$work/requests.log"

QT_QPA_PLATFORM=xcb "$app" >"$work/app.log" 2>&1 &
app_pid=$!
window() { xwininfo -root -tree 2>/dev/null | grep -m1 '"Quorvane"' | awk '{print $1}'; }
has_window() { [ -n "$(window)" ]; }
wait_for 150 has_window || fail "no application window"
kill -0 "$app_pid" || fail "the application ended early"
step "application window shown"
# No window manager runs: the keyboard focus is given to the window directly. The wait for the focus to
# arrive never ends when the window had it already, so it is bounded; the steps below show whether the
# keyboard reaches the application.
timeout 10 xdotool windowfocus --sync "$(window)" || true

# The found controller's row takes the keyboard focus: Enter opens the password dialog.
for _ in $(seq 40); do
  grep -q '^>>> open password' "$work/app.log" && break
  xdotool key Return
  sleep 0.5
done
grep -q '^>>> open password' "$work/app.log" || { shoot not_found; fail "the password dialog did not open"; }
step "password dialog open"
sleep 0.5
shoot password
# A mistyped password first: after the refusal the keyboard must be back in the password field.
xdotool type --delay 40 "x$password"
xdotool key Return
wait_for 100 grep -q '^>>> open certificate' "$work/app.log" || { shoot no_certificate; fail "no certificate confirmation"; }
step "certificate confirmation open"
sleep 0.5
shoot certificate
[ ! -s "$work/requests.log" ] || fail "requests reached the controller before the certificate was confirmed"
# The keyboard starts on Cancel; Tab moves it to "Trust and connect".
xdotool key Tab
sleep 0.3
xdotool key Return
wait_for 100 grep -q 'status=401' "$work/requests.log" || { shoot no_refusal; fail "the mistyped password was not refused"; }
step "mistyped password refused"
sleep 1
shoot refused
xdotool type --delay 40 "$password"
xdotool key Return
wait_for 150 grep -qx 'QuorvaneSessionRootRoute' "$work/app.log" || { shoot no_session; fail "the session root was not shown"; }
step "session root shown"
# The window's pixels, 8 bits per colour, read from the screen: `on_screen CHECK` runs the Python CHECK with
# pixel(px, py) (window coordinates) and the window's w and h, and succeeds when it prints "yes".
on_screen() {
  local geometry
  geometry=$(xwininfo -id "$(window)") || return 1
  local x y w h
  x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$geometry")
  y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$geometry")
  w=$(sed -n 's/.*Width: *//p' <<<"$geometry")
  h=$(sed -n 's/.*Height: *//p' <<<"$geometry")
  timeout 20 xwd -root -silent | xwdtopnm 2>/dev/null | pamdepth 255 > "$work/screen.ppm" || return 1
  python3 - "$work/screen.ppm" "$x" "$y" "$w" "$h" "$1" <<'PY' | grep -qx yes
import sys
path, x, y, w, h, check = sys.argv[1], *map(int, sys.argv[2:6]), sys.argv[6]
data = open(path, 'rb').read()
fields, pos = [], 0
while len(fields) < 4:
    while data[pos:pos + 1].isspace():
        pos += 1
    end = pos
    while not data[end:end + 1].isspace():
        end += 1
    fields.append(data[pos:end])
    pos = end
pixels = data[pos + 1:]
width = int(fields[1])
def pixel(px, py):
    at = 3 * ((y + py) * width + x + px)
    return tuple(pixels[at:at + 3])
exec(check)
PY
}
# The shell of the session: the menu bar's rail down the window's left edge, and in it the status
# indicator's green dot ("Connected").
shell_shown() {
  on_screen '
rail = [pixel(3, row) for row in range(h // 3, 2 * h // 3)]
dark_rail = all(max(colour) <= 0x12 for colour in rail)
green = any(pixel(col, row) == (0x73, 0xBC, 0x0A) for row in range(h // 2, h) for col in range(70))
print(f"window {w}x{h}: dark rail {dark_rail}, green dot {green}", file=sys.stderr)
print("yes" if dark_rail and green else "no")'
}
# The rail's tiles stand 64 pixels apart below the logo; the selected one has a red line at its left edge.
selected_tiles() {
  on_screen "
selected = [t for t in range(5) if pixel(0, 88 + 64 * t + 28) == (0xCF, 0x00, 0x00)]
print(f'selected tiles {selected}', file=sys.stderr)
print('yes' if selected == [$1] else 'no')"
}
wait_for 30 shell_shown || { shoot no_shell; shell_shown || true; fail "no menu bar with a green status indicator"; }
sleep 0.5
shoot session

# The keyboard alone reaches the menu bar: the overview's tile holds it, Tab moves to the structure's.
xdotool key Tab
xdotool key Return
wait_for 30 selected_tiles 1 || { shoot keyboard; selected_tiles 1 || true; fail "Tab and Return did not open the structure page"; }
step "keyboard on the menu bar"

# The back key on the overview logs out; the connection page then takes the keyboard again: Enter on the found
# controller's row opens the password dialog once more.
xdotool key alt+Left
sleep 0.3
xdotool key alt+Left
for _ in $(seq 20); do
  [ "$(grep -c '^>>> open password' "$work/app.log")" -ge 2 ] && break
  xdotool key Return
  sleep 0.5
done
[ "$(grep -c '^>>> open password' "$work/app.log")" -ge 2 ] \
  || { shoot logged_out; fail "after the logout the connection page did not take the keyboard"; }
step "logged out, keyboard on the connection page"

head -n2 "$work/requests.log" | tr '\n' ' ' \
  | grep -Eq '^GET /?rest signature=invalid status=401 GET /?rest signature=valid status=200 $' \
  || fail "the first requests are not the refused and the signed login: $(head -n2 "$work/requests.log")"
grep -rqF "10.77.0.2 $fingerprint" "$HOME" \
  || fail "the stored pin is not $fingerprint: $(grep -rh controllerCertificatePins "$HOME" || true)"
if grep -qF "$password" "$work/app.log"; then fail "the password reached the application's log"; fi
if grep -Eq 'hmac=[0-9a-f]' "$work/app.log"; then fail "a request signature reached the application's log"; fi
echo "login road: found, confirmed, refused once, logged in; pin $fingerprint"
