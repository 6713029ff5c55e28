#!/usr/bin/env bash
# Fails when a layer includes a header of a layer above it, or when a layer below presentation uses
# Qt Widgets. Libraries enforce this at link time only partly (headers alone would slip through).
# misc/ is built into the foundation library, yet foundation itself may only reach its logger.
set -u
src="$1/src"
status=0

check() { # folder, forbidden include pattern
  local hits
  hits=$(grep -rnE "#include [<\"]($2)" "$src/$1" 2>/dev/null)
  if [ -n "$hits" ]; then
    echo "src/$1 must not include $2:"; echo "$hits"; status=1
  fi
}

widgets='QtWidgets/|QWidget|QApplication|QDialog|QLabel|QPushButton|QMainWindow|QLayout|QBoxLayout'
below_ui="presentation/|init/|$widgets"
check foundation "domain/|l10n/|infrastructure/|application/|$below_ui"
misc_hits=$(grep -rnE '#include [<"]misc/' "$src/foundation" | grep -vE '#include "misc/(logger|log_level)\.h"')
if [ -n "$misc_hits" ]; then
  echo "src/foundation may include from misc/ only logger.h and log_level.h:"; echo "$misc_hits"; status=1
fi
check misc "domain/|l10n/|infrastructure/|application/|$below_ui"
check l10n "domain/|infrastructure/|application/|$below_ui"
check domain "l10n/|infrastructure/|application/|QtNetwork|QNetwork|$below_ui"
check infrastructure "application/|$below_ui"
check application "$below_ui"
check presentation "init/"
exit $status
