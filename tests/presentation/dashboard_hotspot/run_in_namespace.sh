#!/usr/bin/env bash
# Runs the given test program in a private network namespace whose only interface is loopback, carrying
# the controller's hotspot address as well, so that the application reaches a simulated controller there
# and nothing leaves this namespace. Needs root; otherwise it exits with the code that CTest reports as
# skipped (the test's SKIP_RETURN_CODE).
set -euo pipefail
binary=$1
skipped=77

if [ "${2:-}" != "--inside" ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "the hotspot address needs root (a network namespace of its own): skipped"
    exit "$skipped"
  fi
  exec unshare --net bash "$0" "$binary" --inside
fi

ip link set lo up
ip addr add 192.168.193.1/32 dev lo
QUORVANE_HOTSPOT_NAMESPACE=1 "$binary"
