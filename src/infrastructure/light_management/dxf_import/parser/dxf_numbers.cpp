#include "infrastructure/light_management/dxf_import/parser/dxf_numbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace infra::dxf_numbers {

namespace {

// from_chars takes a minus sign but no plus sign; a second sign after the plus stays an error.
std::string_view withoutPlusSign(std::string_view text)
{
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+')
        text.remove_prefix(1);
    return text;
}

// Plain digits with at most one sign, short enough that they cannot overflow: nearly every group code of a
// plan. Anything else is left to from_chars.
constexpr std::size_t mostPlainDigits = 18;

std::optional<long long> parsePlainInteger(std::string_view text)
{
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (negative || text.front() == '+'))
        text.remove_prefix(1);
    if (text.empty() || text.size() > mostPlainDigits)
        return std::nullopt;
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

// Digits with an optional sign and fraction, at most 15 of them: the coordinates of nearly every plan. Such
// a mantissa and its power of ten are both exact doubles, so their quotient is rounded once, exactly as
// from_chars rounds. Anything else is left to from_chars.
constexpr std::size_t mostExactDigits = 15;
constexpr std::array<double, mostExactDigits + 1> powersOfTen { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8,
    1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15 };

std::optional<double> parsePlainDecimal(std::string_view text)
{
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (negative || text.front() == '+'))
        text.remove_prefix(1);
    const std::size_t dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    const std::string_view fraction
        = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    if (whole.empty() || (dot != std::string_view::npos && fraction.empty())
        || whole.size() + fraction.size() > mostExactDigits)
        return std::nullopt;
    std::int64_t mantissa = 0;
    for (const std::string_view digits : { whole, fraction }) {
        for (const char c : digits) {
            if (c < '0' || c > '9')
                return std::nullopt;
            mantissa = mantissa * 10 + (c - '0');
        }
    }
    const double value = static_cast<double>(mantissa) / powersOfTen[fraction.size()];
    return negative ? -value : value;
}

} // namespace

std::optional<double> parseDouble(std::string_view text)
{
    if (const auto plain = parsePlainDecimal(text))
        return plain;
    text = withoutPlusSign(text);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc {} || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double toDouble(std::string_view text)
{
    return parseDouble(text).value_or(0.0);
}

std::optional<long long> parseInteger(std::string_view text)
{
    if (const auto plain = parsePlainInteger(text))
        return plain;
    text = withoutPlusSign(text);
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc {} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace infra::dxf_numbers
