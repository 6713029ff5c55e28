#pragma once

#include "foundation/containers/ordered_map.h"
#include "foundation/containers/ordered_set.h"

#include <QString>
#include <QStringList>

#include <concepts>
#include <memory>
#include <optional>
#include <ranges>
#include <type_traits>
#include <variant>

namespace foundation {

// The text form of a double: the shortest form that reads back to the same value, always with a fraction
// ("2.0", "50.5"); exponent form from 1e21 up and below 1e-6 ("1e+21", "1.5e-7"); "NaN", "Infinity".
QString doubleText(double value);

// Customisation point for the text form of a type (enumerations above all): declare
// `QString toText(const X&)` (or `toText(X)`) next to X, so argument-dependent look-up finds it.
template <typename T>
concept HasToText = requires(const T& value)
{
    {
        toText(value)
        } -> std::convertible_to<QString>;
};

template <typename T>
concept HasToString = requires(const T& value)
{
    {
        value.toString()
        } -> std::convertible_to<QString>;
};

namespace detail {

template <typename T, template <typename...> class Template> inline constexpr bool isSpecialisationOf = false;
template <template <typename...> class Template, typename... Args>
inline constexpr bool isSpecialisationOf<Template<Args...>, Template> = true;

template <typename Range, typename Format>
QString joined(const Range& items, Format format, const QString& open, const QString& close)
{
    QStringList parts;
    for (const auto& item : items)
        parts.append(format(item));
    return open + parts.join(QStringLiteral(", ")) + close;
}

} // namespace detail

// The text form of a value as states and records show it: texts as they are, bools as true / false,
// absent values as null, lists as [a, b], sets as {a, b}, maps as {k: v}, nested values by their own
// toText or toString().
template <typename T> QString textOf(const T& value)
{
    if constexpr (HasToText<T>) {
        return toText(value);
    } else if constexpr (HasToString<T>) {
        return value.toString();
    } else if constexpr (std::is_same_v<T, QString>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? QStringLiteral("true") : QStringLiteral("false");
    } else if constexpr (std::is_integral_v<T>) {
        return QString::number(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return doubleText(static_cast<double>(value));
    } else if constexpr (detail::isSpecialisationOf<T,
                             std::optional> || detail::isSpecialisationOf<T, std::shared_ptr>) {
        return value ? textOf(*value) : QStringLiteral("null");
    } else if constexpr (detail::isSpecialisationOf<T, std::variant>) {
        return std::visit([](const auto& held) { return textOf(held); }, value);
    } else if constexpr (detail::isSpecialisationOf<T, OrderedSet>) {
        return detail::joined(
            value, [](const auto& item) { return textOf(item); }, QStringLiteral("{"), QStringLiteral("}"));
    } else if constexpr (detail::isSpecialisationOf<T, OrderedMap>) {
        return detail::joined(
            value,
            [](const auto& entry) {
                return textOf(entry.first) + QStringLiteral(": ") + textOf(entry.second);
            },
            QStringLiteral("{"), QStringLiteral("}"));
    } else {
        static_assert(std::ranges::input_range<T>, "give the type a toText() or a toString()");
        return detail::joined(
            value, [](const auto& item) { return textOf(item); }, QStringLiteral("["), QStringLiteral("]"));
    }
}

} // namespace foundation
