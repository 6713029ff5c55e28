#pragma once

#include <string_view>
#include <variant>

namespace dto {

// A union record is a std::variant of variant records, told apart by one discriminator key.
// Specialise for each union, e.g.
//     using SceneCaller = std::variant<PlainSceneCaller, SwitchSceneCaller>;
//     template <> struct dto::UnionTable<dto::SceneCaller> {
//         static constexpr std::string_view name = "SceneCaller";
//         static constexpr std::string_view key = "type";
//         static constexpr bool hasFallback = true; // the first alternative takes every other value
//         static constexpr std::array<std::string_view, 2> tags { "default", "switchcaller" };
//     };
// tags holds one discriminator value per alternative; the fallback's own is never matched. A variant
// record names itself "SceneCaller.switchcaller", the fallback "SceneCaller". Where the discriminator
// is no ordinary field, each variant declares it with unionTag() as its last field.
template <typename U> struct UnionTable;

template <typename U>
concept WireUnion = requires
{
    {
        UnionTable<U>::name
        } -> std::convertible_to<std::string_view>;
    {
        UnionTable<U>::key
        } -> std::convertible_to<std::string_view>;
    {
        UnionTable<U>::hasFallback
        } -> std::convertible_to<bool>;
    UnionTable<U>::tags;
}
&&std::variant_size_v<U> == std::tuple_size_v<std::remove_cvref_t<decltype(UnionTable<U>::tags)>>;

} // namespace dto
