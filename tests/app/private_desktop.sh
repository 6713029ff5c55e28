# Sourced by the end-to-end tests that drive the real application: inside private network, mount and
# process namespaces, a network (loopback and a veth pair with IPv4, since only a non-loopback interface
# counts as a network; the controller has the far end, 10.77.0.2) with its own Avahi daemon, an X server,
# a session bus with a Secret Service and a home folder. Expects $work (the run's folder, created by the
# caller) and `step`; gives `fail` and `wait_for`.

# Runs the calling script again, at most $2 seconds, inside private network, mount and process namespaces
# with a private /tmp; $1 names the test in the message of a skip. The script passes "$0" and its arguments
# (the last one `--inside` once it runs in there) and goes on after this call only inside.
enter_namespaces() {
  local name=$1 seconds=$2 script=$3
  shift 3
  if [ "${!#}" != "--inside" ]; then
    if [ "$(id -u)" -ne 0 ]; then
      echo "$name needs root (network, mount and process namespaces): skipped"
      exit 77
    fi
    exec unshare --net --mount --pid --fork --mount-proc timeout "$seconds" bash "$script" "$@" --inside
  fi
  # A private /tmp where nothing of the run lives under it: X servers of runs outside keep their lock files
  # and sockets there, and a lock whose process this namespace cannot see counts as stale, so two servers
  # could claim one display.
  case "$*" in
    /tmp/* | *" /tmp/"*) ;;
    *) mount -t tmpfs tmpfs /tmp ;;
  esac
}

fail() {
  echo "FAIL: $*"
  echo "--- application log"; tail -60 "$work/app.log" 2>/dev/null || true
  echo "--- simulator"; cat "$work/simulator.out" 2>/dev/null || true
  echo "--- request log"; cat "$work/requests.log" 2>/dev/null || true
  echo "--- X server"; cat "$work/xvfb.log" 2>/dev/null || true
  exit 1
}
# Waits up to $1 tenths of a second for the command after it to succeed.
wait_for() {
  local tenths=$1
  shift
  for _ in $(seq "$tenths"); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# $1: the X server's screen size.
start_private_desktop() {
  ip link set lo up
  ip link add qv0 type veth peer name qv1
  ip addr add 10.77.0.1/24 dev qv0
  ip addr add 10.77.0.2/24 dev qv1
  ip link set qv0 up multicast on
  ip link set qv1 up multicast on

  # A system bus and an Avahi daemon that announces on the controller's end only.
  mkdir -p /run/dbus /run/avahi-daemon
  mount -t tmpfs tmpfs /run/dbus
  mount -t tmpfs tmpfs /run/avahi-daemon
  cat > "$work/avahi-daemon.conf" <<CONF
[server]
use-ipv4=yes
use-ipv6=no
allow-interfaces=qv1
enable-dbus=yes
[wide-area]
enable-wide-area=no
[publish]
publish-hinfo=no
publish-workstation=no
CONF
  step "network up"
  timeout 20 dbus-daemon --system --fork || fail "the system bus did not start"
  timeout 20 avahi-daemon -f "$work/avahi-daemon.conf" -D --no-chroot --no-rlimits || fail "avahi-daemon did not start"
  wait_for 50 avahi-daemon --check || fail "avahi-daemon did not start"
  step "Avahi up"

  # The user's X server, home, session bus and Secret Service.
  export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  wait_for 100 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(head -n1 "$work/display")"
  wait_for 50 xwininfo -root || fail "the X server does not answer"
  step "X server up"
  local session_bus
  session_bus=$(timeout 20 dbus-launch --sh-syntax) || fail "the session bus did not start"
  eval "$session_bus"
  printf "private-desktop" | timeout 30 gnome-keyring-daemon --unlock --components=secrets >/dev/null \
    || fail "the Secret Service did not start"
  step "Secret Service up"
}
