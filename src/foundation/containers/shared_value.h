#pragma once

#include "foundation/text/text_of.h"

#include <QHashFunctions>
#include <QString>

#include <concepts>
#include <memory>
#include <utility>

namespace foundation {

// An immutable object of a class hierarchy, shared instead of copied and compared by value: two handles
// are equal when the objects they hold are equal (T's operator==, which dispatches on the dynamic type),
// so sets and states of such objects keep their value semantics. Never empty.
template <typename T> class SharedValue
{
public:
    template <typename U>
    requires std::derived_from<std::remove_cvref_t<U>, T> SharedValue(U&& value)
        : m_object(std::make_shared<const std::remove_cvref_t<U>>(std::forward<U>(value)))
    {
    }

    const T& operator*() const { return *m_object; }
    const T* operator->() const { return m_object.get(); }

    // The held object as the subclass U, or nothing when it is of another class.
    template <typename U> const U* as() const { return dynamic_cast<const U*>(m_object.get()); }
    template <typename U> bool is() const { return as<U>() != nullptr; }

    QString toString() const { return textOf(*m_object); }

    friend bool operator==(const SharedValue& a, const SharedValue& b)
    {
        return a.m_object == b.m_object || *a.m_object == *b.m_object;
    }
    friend size_t qHash(const SharedValue& value, size_t seed = 0) { return qHash(*value.m_object, seed); }

private:
    std::shared_ptr<const T> m_object;
};

} // namespace foundation
