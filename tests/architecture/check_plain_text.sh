#!/usr/bin/env bash
# Fails when a Qt text property that can render markup is set outside ui::PlainText
# (src/presentation/utils/om_widgets/plain_text.h). Names and messages from a plan, the controller, a
# file or the cloud must show as the characters they are; Qt renders a tooltip, "What's this" or label
# text that looks like HTML as rich text. Labels are the kit's OmLabel (painted plain) or a QLabel made by
# PlainText::label, so their setText needs no check.
set -u
src="$1/src"
helper="presentation/utils/om_widgets/plain_text"
pattern='(?<!PlainText::)\b(setToolTip|setWhatsThis|setWindowTitle|setHtml|setTextFormat)\s*\(|QToolTip::showText|new\s+QLabel\b|Qt::(RichText|AutoText)\b'
hits=$(cd "$src" && grep -rnP --include='*.cpp' --include='*.h' "$pattern" . | grep -vE "^\./$helper\.(h|cpp):")
if [ -n "$hits" ]; then
  echo "Set these texts through ui::PlainText:"; echo "$hits"; exit 1
fi
exit 0
