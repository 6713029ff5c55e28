#!/usr/bin/env bash
# Fails when a view names a colour of its own instead of a role of the theme (OmColorExtension,
# SchemeColor): such a colour stays the same when the theme changes, and is what turns up black on black or
# light on dark. The themes themselves (utils/styles) and the printed report are exempt, and so are shadows
# and scrims, which are black at a set strength in both themes.
set -u
src="$1/src"
pattern='argb\(0x(?!(?!FF)[0-9A-Fa-f]{2}000000\))|QColor::fromRgba\(0x(?!(?!FF)[0-9A-Fa-f]{2}000000\))|QColor\((?!0, 0, 0, )[0-9]|QColor\("#|Qt::(black|white|red|green|blue|gray|darkGray|lightGray|yellow|cyan|magenta)\b'
hits=$(cd "$src" && grep -rnP --include='*.cpp' --include='*.h' "$pattern" presentation \
  | grep -vE '^presentation/(utils/styles|acceptance_protocol)/')
if [ -n "$hits" ]; then
  echo "Take these colours from the theme:"; echo "$hits"; exit 1
fi
exit 0
