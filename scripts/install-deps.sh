#!/usr/bin/env bash
# Installs every Debian package that building, testing and running the application needs.
# Idempotent and non-interactive: does nothing when everything is already there.
set -euo pipefail

packages=(
  make g++ cmake ninja-build ccache mold pkg-config git python3
  qt6-base-dev qt6-base-dev-tools qt6-websockets-dev qt6-httpserver-dev qt6-svg-dev qt6-positioning-dev
  qt6-l10n-tools qt6-translations-l10n libqt6svg6 libqt6sql6-sqlite qt6-qpa-plugins
  qcoro-qt6-dev nlohmann-json3-dev libarchive-dev
  libavahi-client-dev avahi-daemon avahi-utils
  # QtKeychain loads libsecret at run time to reach the Secret Service; no package pulls it in for it.
  qtkeychain-qt6-dev libsecret-1-0 gnome-keyring dbus dbus-x11
  libicu-dev uuid-dev fonts-inter
  # The report's hyphenation: libhyphen and the patterns compiled into the application.
  libhyphen-dev hyphen-de hyphen-en-us hyphen-es hyphen-fr hyphen-it hyphen-nl hyphen-pl
  libgtest-dev libgmock-dev
  clang libclang-rt-14-dev clang-format
  libgl-dev openssl ca-certificates
  poppler-utils xvfb xauth x11-utils iproute2 libarchive-tools zip
  # The end-to-end tests type and take screenshots as a user would.
  xdotool x11-apps netpbm
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
