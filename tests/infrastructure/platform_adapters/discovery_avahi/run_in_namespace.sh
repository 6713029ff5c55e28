#!/usr/bin/env bash
# Starts a private network namespace with only loopback (multicast on), a private system D-Bus on a tmpfs
# over /run/dbus and an Avahi daemon limited to lo, then runs the given test program inside. Everything
# started here dies with the namespace's first process. Needs root; otherwise it exits with the code that
# CTest reports as skipped (the test's SKIP_RETURN_CODE).
set -euo pipefail
binary=$1
skipped=77

if [ "${2:-}" != "--inside" ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "discovery against Avahi needs root (network and mount namespaces): skipped"
    exit "$skipped"
  fi
  exec unshare --net --mount --pid --fork --mount-proc bash "$0" "$binary" --inside
fi

ip link set lo up
ip link set lo multicast on
mkdir -p /run/dbus /run/avahi-daemon
mount -t tmpfs tmpfs /run/dbus
mount -t tmpfs tmpfs /run/avahi-daemon
config_dir=$(mktemp -d)
trap 'rm -rf "$config_dir"' EXIT
cat > "$config_dir/avahi-daemon.conf" <<CONF
[server]
use-ipv4=yes
use-ipv6=no
allow-interfaces=lo
enable-dbus=yes
[wide-area]
enable-wide-area=no
[publish]
publish-hinfo=no
publish-workstation=no
CONF
dbus-daemon --system --fork
avahi-daemon -f "$config_dir/avahi-daemon.conf" -D --no-chroot --no-rlimits
for _ in $(seq 50); do
  avahi-daemon --check 2>/dev/null && break
  sleep 0.1
done
QUORVANE_AVAHI_NAMESPACE=1 "$binary"
