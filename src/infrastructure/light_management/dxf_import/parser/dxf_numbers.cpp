#include "infrastructure/light_management/dxf_import/parser/dxf_numbers.h"

#include <charconv>
#include <cmath>

namespace infra::dxf_numbers {

namespace {

// from_chars takes a minus sign but no plus sign; a second sign after the plus stays an error.
std::string_view withoutPlusSign(std::string_view text)
{
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+')
        text.remove_prefix(1);
    return text;
}

} // namespace

std::optional<double> parseDouble(std::string_view text)
{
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
    text = withoutPlusSign(text);
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc {} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace infra::dxf_numbers
