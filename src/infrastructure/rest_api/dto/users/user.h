/*
 * Holds one account as a plain value whose field table ties JSON keys to members, with a copying
 * helper for changing the superuser flag.
 */
#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

#include <QList>
#include <QString>

#include <optional>

namespace dto {

// A controller user account as the controller reports it; it carries no password.
struct User
{
    QString name {};
    bool isSuperUser = false;
    QList<QString> accessList {};

    // An empty optional keeps the flag, while one holding false clears it. The name and access
    // list carry over and this object stays unchanged.
    User copyWith(std::optional<bool> superUser) const
    {
        User copy = *this;
        if (superUser)
            copy.isSuperUser = *superUser;
        return copy;
    }

    static constexpr std::string_view recordName = "User";
    static auto fields()
    {
        return std::tuple {
            required("username", &User::name).named("name"),
            defaulted("superUser", &User::isSuperUser).named("isSuperUser"),
            defaulted("accessList", &User::accessList),
        };
    }
};

} // namespace dto
