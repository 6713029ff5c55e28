/*
 * Builds text filters from regular expressions: each keeps the matching parts of an edit and moves
 * the cursor to suit.
 */
#include "presentation/utils/om_widgets/inputs/input_formatters.h"

#include <QRegularExpression>

namespace ui {

TextInputFormatter allowOnly(const QString& pattern)
{
    return [expression = QRegularExpression(pattern)](const TextEditValue&, const TextEditValue& newValue) {
        TextEditValue kept;
        kept.cursor = 0;
        QRegularExpressionMatchIterator matches = expression.globalMatch(newValue.text);
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            // Patterns such as {0,15} can match nothing.
            if (match.capturedLength() == 0)
                continue;
            kept.text += match.captured();
            const int start = static_cast<int>(match.capturedStart());
            // Adds the kept characters left of the cursor. With "[0-9]", "a12b3" and cursor 3, the
            // matches add 1, 1 and 0, giving "123" with cursor 2.
            kept.cursor += std::clamp(newValue.cursor - start, 0, static_cast<int>(match.capturedLength()));
        }
        return kept;
    };
}

TextInputFormatter usernameFormatter()
{
    return allowOnly(QStringLiteral("[a-z]"));
}

TextInputFormatter ipFormatter()
{
    // The ^ allows one run at the start only: "10.0 5" becomes "10.0".
    return allowOnly(QStringLiteral("^[0-9a-fA-F.:]{0,15}"));
}

TextInputFormatter macFormatter()
{
    return allowOnly(QStringLiteral("^[0-9a-fA-F:]{0,17}"));
}

TextInputFormatter digitsOnly()
{
    return allowOnly(QStringLiteral("[0-9]"));
}

TextEditValue applyFormatters(
    const QList<TextInputFormatter>& formatters, const TextEditValue& oldValue, TextEditValue newValue)
{
    // Every formatter sees the same oldValue; only newValue is carried on.
    for (const TextInputFormatter& formatter : formatters)
        newValue = formatter(oldValue, newValue);
    return newValue;
}

} // namespace ui
