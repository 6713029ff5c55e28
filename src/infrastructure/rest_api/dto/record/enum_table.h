#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace dto {

// One entry of an enum's fixed table: the enum value, its name in the text form, and its wire value
// (a text, or for a few enums an integer).
template <typename E> struct EnumEntry
{
    E value;
    std::string_view name;
    std::string_view text;
    std::int64_t number = 0;
    bool numeric = false;

    constexpr EnumEntry(E enumValue, std::string_view valueName, std::string_view wireText)
        : value(enumValue)
        , name(valueName)
        , text(wireText)
    {
    }
    constexpr EnumEntry(E enumValue, std::string_view valueName, std::int64_t wireNumber)
        : value(enumValue)
        , name(valueName)
        , number(wireNumber)
        , numeric(true)
    {
    }
};

// Specialise for every enum that crosses the wire, entries in declaration order, e.g.
//     template <> struct dto::EnumTable<dto::SensorUnit> {
//         static constexpr std::string_view name = "SensorUnit";
//         static constexpr std::array entries { dto::EnumEntry { SensorUnit::lux, "lux", "Lux" }, ... };
//     };
// Reading takes the first entry whose wire value equals the JSON value, exactly.
template <typename E> struct EnumTable;

template <typename E>
concept WireEnum = std::is_enum_v<E> && requires
{
    {
        EnumTable<E>::name
        } -> std::convertible_to<std::string_view>;
    EnumTable<E>::entries;
};

} // namespace dto
