#include "infrastructure/light_management/dxf_import/parser/dxf_numbers.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

namespace dxf_numbers = infra::dxf_numbers;

namespace {

// The reading of a text as a double, compared bit for bit, so that -0 and 0 or a last-place rounding
// difference show.
std::optional<std::uint64_t> bitsOf(std::optional<double> value)
{
    return value ? std::optional<std::uint64_t>(std::bit_cast<std::uint64_t>(*value)) : std::nullopt;
}

double fromChars(const std::string& text)
{
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

// Short plain spellings and everything around them: signs, lengths near the limit of exact digits, forms
// that only the general reading accepts, and texts that are no number.
TEST(DxfNumbers, IntegerSpellings)
{
    const struct
    {
        const char* text;
        std::optional<long long> value;
    } rows[] = {
        { "0", 0 },
        { "330", 330 },
        { "-5", -5 },
        { "+5", 5 },
        { "007", 7 },
        { "-0", 0 },
        { "999999999999999999", 999999999999999999LL },
        { "9223372036854775807", 9223372036854775807LL },
        { "-9223372036854775808", -9223372036854775807LL - 1 },
        { "9223372036854775808", std::nullopt },
        { "", std::nullopt },
        { "+", std::nullopt },
        { "-", std::nullopt },
        { "+-5", std::nullopt },
        { "--5", std::nullopt },
        { "1.0", std::nullopt },
        { "12a", std::nullopt },
        { "1 2", std::nullopt },
    };
    for (const auto& row : rows)
        EXPECT_EQ(dxf_numbers::parseInteger(row.text), row.value) << '"' << row.text << '"';
}

TEST(DxfNumbers, DecimalSpellings)
{
    const struct
    {
        const char* text;
        std::optional<double> value;
    } rows[] = {
        { "5000.0000", 5000.0 },
        { "-12.5", -12.5 },
        { "+0.25", 0.25 },
        { "-0.0000", -0.0 },
        { "42", 42.0 },
        { "0.1", 0.1 },
        { "123456789012345", 123456789012345.0 },
        { "1234567890.123456", 1234567890.123456 },
        { "9007199254740993", 9007199254740992.0 },
        { ".5", 0.5 },
        { "5.", 5.0 },
        { "1.5e3", 1500.0 },
        { "-.5", -0.5 },
        { "", std::nullopt },
        { ".", std::nullopt },
        { "-", std::nullopt },
        { "+-1.0", std::nullopt },
        { "1.2.3", std::nullopt },
        { "1,5", std::nullopt },
        { "nan", std::nullopt },
        { "inf", std::nullopt },
        { "1e400", std::nullopt },
    };
    for (const auto& row : rows)
        EXPECT_EQ(bitsOf(dxf_numbers::parseDouble(row.text)), bitsOf(row.value)) << '"' << row.text << '"';
}

// Coordinates as drawing programs write them, with up to 17 digits, so that both sides of the limit of
// exact digits are met: each reads as the correctly rounded double.
TEST(DxfNumbers, PlainDecimalsReadAsCorrectlyRounded)
{
    std::mt19937_64 random(7);
    std::uniform_int_distribution<int> digitCount(1, 17);
    std::uniform_int_distribution<int> digit(0, 9);
    for (int i = 0; i < 100000; ++i) {
        const int digits = digitCount(random);
        const int fraction = std::uniform_int_distribution<int>(0, digits - 1)(random);
        std::string text = random() % 2 ? "-" : "";
        for (int d = 0; d < digits; ++d) {
            if (d == digits - fraction)
                text += '.';
            text += static_cast<char>('0' + digit(random));
        }
        ASSERT_EQ(bitsOf(dxf_numbers::parseDouble(text)), bitsOf(fromChars(text))) << text;
    }
}
