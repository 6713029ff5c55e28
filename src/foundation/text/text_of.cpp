#include "foundation/text/text_of.h"

#include <array>
#include <charconv>
#include <cmath>

namespace foundation {

namespace {

// "1.5e-07" -> "1.5e-7", "1e+21" stays: the exponent without leading zeros.
QString withShortExponent(QString text)
{
    const auto exponent = text.indexOf(QLatin1Char('e'));
    auto digits = exponent + 2;
    while (digits < text.size() - 1 && text.at(digits) == QLatin1Char('0'))
        text.remove(digits, 1);
    return text;
}

} // namespace

QString doubleText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");

    const double magnitude = std::fabs(value);
    const bool exponentForm = magnitude >= 1e21 || (magnitude != 0 && magnitude < 1e-6);
    std::array<char, 400> buffer {};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
        exponentForm ? std::chars_format::scientific : std::chars_format::fixed);
    auto text = QString::fromLatin1(buffer.data(), written.ptr - buffer.data());
    if (exponentForm)
        return withShortExponent(text);
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

} // namespace foundation
