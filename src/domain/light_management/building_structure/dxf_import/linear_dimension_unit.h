#pragma once

#include <QString>

#include <array>
#include <charconv>
#include <string_view>

namespace domain {

// The drawing unit of a light plan, indexed by the DXF header variable "$INSUNITS".
enum class LinearDimensionUnit {
    unitless,
    inches,
    feet,
    miles,
    millimeters,
    centimeters,
    meters,
    kilometers
};

namespace linear_dimension_unit {

inline constexpr std::array<double, 8> factorsToMeters { 1.0, 0.0254, 0.3048, 1609.344, 0.001, 0.01, 1.0,
    1000.0 };

inline double factorToMeters(LinearDimensionUnit unit)
{
    return factorsToMeters.at(static_cast<std::size_t>(unit));
}

// The unit whose index the text names; a text that is no integer, or an index without a unit, is unitless.
inline LinearDimensionUnit find(std::string_view text)
{
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    long long index = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
    if (error != std::errc {} || end != text.data() + text.size() || index < 0
        || index >= static_cast<long long>(factorsToMeters.size()))
        return LinearDimensionUnit::unitless;
    return static_cast<LinearDimensionUnit>(index);
}

inline QString name(LinearDimensionUnit unit)
{
    static const std::array<const char16_t*, 8> names { u"unitless", u"inches", u"feet", u"miles",
        u"millimeters", u"centimeters", u"meters", u"kilometers" };
    return QString::fromUtf16(names.at(static_cast<std::size_t>(unit)));
}

// "LinearDimensionUnit." followed by the value's name.
inline QString toText(LinearDimensionUnit unit)
{
    return QStringLiteral("LinearDimensionUnit.") + name(unit);
}

} // namespace linear_dimension_unit
} // namespace domain
