#pragma once

#include "infrastructure/rest_api/dto/record/record.h"
#include "infrastructure/rest_api/dto/users/user.h"

#include <QList>

namespace dto {

// Answer of GET "rest/system/users": the superuser apart, the other accounts in a list. As read, the
// superuser's own object need not say "superUser": true.
struct UserList
{
    User adminUser {};
    QList<User> users {};

    static constexpr std::string_view recordName = "UserList";
    static auto fields()
    {
        return std::tuple {
            required("superUser", &UserList::adminUser).named("adminUser"),
            required("users", &UserList::users),
        };
    }
};

} // namespace dto
