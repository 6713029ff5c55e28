#!/usr/bin/env bash
# Runs a test program against a Secret Service of its own: gnome-keyring in a private D-Bus session, its
# login keyring created and unlocked with a fixed test password, its files in a temporary home removed
# afterwards.
set -euo pipefail

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/runtime"
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/runtime"
unset DISPLAY WAYLAND_DISPLAY

dbus-run-session -- bash -c '
  printf "quorvane-test" | gnome-keyring-daemon --unlock --components=secrets >/dev/null
  "$@"' run-tests "$@"
