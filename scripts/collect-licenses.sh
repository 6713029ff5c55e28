#!/usr/bin/env bash
# Copies the licence texts of the libraries and fonts the application ships with from their Debian
# packages into assets/licenses/ (one file per library, named as the licence page shows it), plus the
# common licence texts those files refer to. Run it again after adding a library.
set -euo pipefail
cd "$(dirname "$0")/.."
target=assets/licenses
mkdir -p "$target"

declare -A libraries=(
  [Qt]=libqt6core6
  [Qt-WebSockets]=libqt6websockets6
  [Qt-HttpServer]=libqt6httpserver6
  [Qt-Svg]=libqt6svg6
  [QCoro]=libqcoro6core0
  [nlohmann-json]=nlohmann-json3-dev
  [libarchive]=libarchive13
  [Avahi]=libavahi-client3
  [QtKeychain]=libqt6keychain1
  [ICU]=libicu72
  [libuuid]=libuuid1
  [Inter]=fonts-inter
)
for name in "${!libraries[@]}"; do
  cp "/usr/share/doc/${libraries[$name]}/copyright" "$target/$name.txt"
done
for licence in GPL-2 GPL-3 LGPL-2.1 LGPL-3 Apache-2.0; do
  # The file name up to its first "." is the shown name, so the version's dot becomes a dash.
  cp "/usr/share/common-licenses/$licence" "$target/${licence//./-}.txt"
done
