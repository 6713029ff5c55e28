#!/usr/bin/env bash
# A commissioning engineer's whole first day on the real application, driven by real input events in a
# private desktop (private_desktop.sh) against simulated controllers: journey.py runs the steps and
# checks the controller's request log and screenshots (PNG, into the given folder) after each.
# Needs root for the namespaces; exits with 77 (skipped) otherwise.
set -euo pipefail
app=$1
simulator=$2
shots=$3

source "$(dirname "$0")/private_desktop.sh"
enter_namespaces "the journey" 900 "$0" "$@"
rm -rf "$shots"
mkdir -p "$shots"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
step() { echo "journey: $*"; }
start_private_desktop 1600x1000

# Two controllers: an Apex (10.77.0.2), the kind that creates buildings and imports light plans, found in the
# list, and the installation with the DALI devices (Wi-Fi kind) on loopback, entered by hand. (Avahi announces
# both with this host's one address, so only the Apex's entry leads to its controller.) Their request logs
# tell the test what each received.
password="Pl4net-$RANDOM"
start_simulator() { # kind, address, name
  "$simulator" --kind "$1" --address "$2" --password "$password" --request-log "$work/requests-$3.log" \
    >"$work/simulator-$3.out" 2>&1 &
  wait_for 100 grep -q '^advertised yes' "$work/simulator-$3.out" \
    || fail "the $1 simulator did not start or advertise: $(cat "$work/simulator-$3.out")"
  touch "$work/requests-$3.log"
}
start_simulator apex 10.77.0.2 apex
start_simulator wifi 127.0.0.1 wifi
step "simulators advertised"

python3 "$(dirname "$0")/journey.py" --app "$app" --work "$work" --shots "$shots" --password "$password" \
  --plan "$(realpath "$(dirname "$0")")/../infrastructure/light_management/dxf_import/fixtures/plans/room_names.dxf" \
  ${JOURNEY_HOLD:+--hold}
