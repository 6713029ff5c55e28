#pragma once

#include <utility>
#include <variant>

namespace foundation {

// One of two values: left (by convention the failure) or right (the result).
template <typename L, typename R> class Either
{
public:
    static Either left(L value) { return Either(std::in_place_index<0>, std::move(value)); }
    static Either right(R value) { return Either(std::in_place_index<1>, std::move(value)); }

    bool isLeft() const { return m_value.index() == 0; }
    bool isRight() const { return m_value.index() == 1; }

    // The held side; asking for the other side throws std::bad_variant_access.
    const L& leftValue() const { return std::get<0>(m_value); }
    const R& rightValue() const { return std::get<1>(m_value); }

    // Calls the function for the side that is held; both must return the same type.
    template <typename OnLeft, typename OnRight> auto fold(OnLeft onLeft, OnRight onRight) const
    {
        return isLeft() ? onLeft(leftValue()) : onRight(rightValue());
    }

    friend bool operator==(const Either&, const Either&) = default;

private:
    template <std::size_t side, typename V>
    Either(std::in_place_index_t<side> at, V&& value)
        : m_value(at, std::forward<V>(value))
    {
    }

    // Indexed, so that L and R may be the same type.
    std::variant<L, R> m_value;
};

} // namespace foundation
