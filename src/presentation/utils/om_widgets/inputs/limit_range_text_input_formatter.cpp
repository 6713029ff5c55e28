/*
 * Judges an edit by its form first and by its size second, so the range test only sees text that
 * fits the number pattern.
 */
#include "presentation/utils/om_widgets/inputs/limit_range_text_input_formatter.h"

#include <QRegularExpression>

namespace ui {

LimitRangeTextInputFormatter::LimitRangeTextInputFormatter(double min, int max, int decimals)
    : m_min(min)
    , m_max(max)
    , m_decimals(decimals)
{
}

TextEditValue LimitRangeTextInputFormatter::formatEditUpdate(
    const TextEditValue& oldValue, const TextEditValue& newValue) const
{
    // Empty text passes whatever the minimum is, so a field can be cleared before a new number is
    // typed.
    if (newValue.text.isEmpty())
        return newValue;
    QString text = newValue.text;
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    const QRegularExpression number(QStringLiteral("^-?\\d*\\.?\\d{0,%1}").arg(m_decimals));
    // All parts of the pattern are optional and nothing anchors its end, so a prefix can match;
    // only a match of full length counts. With one decimal, "1,25" matches just "1.2", 3 of 4
    // characters, and is refused.
    if (number.match(text).capturedLength() != text.size())
        return oldValue;
    bool parsed = false;
    double value = text.toDouble(&parsed);
    // A lone "-" or "." fits the pattern but does not parse, so it is ranged as 0.
    if (!parsed)
        value = 0;
    QString replacement;
    if (value < m_min)
        replacement = QString::number(static_cast<long long>(m_min));
    else if (value > m_max)
        replacement = QString::number(m_max);
    else
        return newValue;
    return { replacement, static_cast<int>(replacement.size()) };
}

} // namespace ui
