#include "infrastructure/rest_api/dto/task_modules/value.h"

#include "misc/logger.h"

#include <cmath>
#include <limits>

namespace dto {
namespace {

void logUnreadable(const char* message)
{
    foundation::log(
        QString::fromLatin1(message), foundation::LogLevel::exception, QStringLiteral("communication"));
}

// An integer literal: optional sign, then decimal digits or "0x" and hexadecimal digits. Leading zeros
// stay decimal (no octal reading).
std::optional<qint64> integerOfText(const QString& raw)
{
    QStringView text = QStringView(raw).trimmed();
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    int base = 10;
    if (text.size() > 2 && text.front() == u'0' && (text[1] == u'x' || text[1] == u'X')) {
        base = 16;
        text = text.mid(2);
    }
    if (text.isEmpty())
        return std::nullopt;
    for (const QChar c : text) {
        const bool digit = c >= u'0' && c <= u'9';
        const bool hexLetter = (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (!digit && !(base == 16 && hexLetter))
            return std::nullopt;
    }
    bool ok = false;
    const qulonglong magnitude = text.toULongLong(&ok, base);
    const qulonglong limit = qulonglong(std::numeric_limits<qint64>::max()) + (negative ? 1 : 0);
    if (!ok || magnitude > limit)
        return std::nullopt;
    return negative ? qint64(0 - magnitude) : qint64(magnitude);
}

// Halves away from zero; a real beyond the 64-bit range has no integer.
std::optional<qint64> integerOfReal(double real)
{
    const double rounded = std::round(real);
    if (!(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0))
        return std::nullopt;
    return qint64(rounded);
}

} // namespace

std::optional<qint64> integerOfRawValue(const Json& rawValue)
{
    std::optional<qint64> result;
    if (rawValue.is_string()) {
        result = integerOfText(QString::fromStdString(rawValue.get_ref<const std::string&>()));
        if (!result)
            logUnreadable("Parsing Taskmodule Value: String for value is not a number, please check");
        return result;
    }
    if (rawValue.is_number_float())
        result = integerOfReal(rawValue.get<double>());
    else if (rawValue.is_number())
        result = jsonInteger(rawValue);
    if (!result)
        logUnreadable(
            "Parsing Taskmodule Value: Typ error, value is not of typ string, double or int. Please check");
    return result;
}

std::optional<qint64> valueOf(const Value& value)
{
    return std::visit([](const auto& variant) { return variant.value(); }, value);
}

} // namespace dto
