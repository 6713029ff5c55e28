#pragma once

#include <optional>
#include <string_view>

namespace infra::dxf_numbers {

// A decimal number with optional sign, fraction and exponent; only finite values count as numbers, so
// "nan" or "inf" in a plan never reach the geometry.
std::optional<double> parseDouble(std::string_view text);

// The number, or 0 when the text is none.
double toDouble(std::string_view text);

// A decimal integer with optional sign.
std::optional<long long> parseInteger(std::string_view text);

} // namespace infra::dxf_numbers
