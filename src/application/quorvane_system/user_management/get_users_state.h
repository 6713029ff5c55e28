#pragma once

#include "domain/light_management/domain_error/domain_error.h"
#include "domain/quorvane_system/user_management/user.h"
#include "foundation/containers/ordered_set.h"

#include <QString>

#include <variant>

namespace app {

// The user accounts of the connected controller as the user list shows them.
class GetUsersState
{
public:
    struct Initial
    {
        friend bool operator==(const Initial&, const Initial&) = default;
    };
    struct Loading
    {
        friend bool operator==(const Loading&, const Loading&) = default;
    };
    struct Loaded
    {
        foundation::OrderedSet<domain::User> users;

        friend bool operator==(const Loaded&, const Loaded&) = default;
    };
    struct Failure
    {
        domain::DomainError error;

        friend bool operator==(const Failure&, const Failure&) = default;
    };
    using Variant = std::variant<Initial, Loading, Loaded, Failure>;

    GetUsersState(Variant value);

    const Variant& value() const { return m_value; }
    template <typename T> bool is() const { return std::holds_alternative<T>(m_value); }
    template <typename T> const T* as() const { return std::get_if<T>(&m_value); }

    // "GetUsersLoaded(users: {...})" and so on.
    QString toString() const;

    friend bool operator==(const GetUsersState&, const GetUsersState&) = default;

private:
    Variant m_value;
};

} // namespace app
