/*
 * Maps the portal's user status and the account nested in it to two records. Each lists its JSON
 * keys in a field table, and the outer table refers to the inner record as one nullable field.
 */
#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

#include <QString>

#include <optional>

namespace dto {

// The account behind the portal's user status.
struct RestUser
{
    QString firstname {};
    QString lastname {};
    QString username {};
    QString email {};

    static constexpr std::string_view recordName = "RestUser";
    static auto fields()
    {
        return std::tuple {
            required("firstname", &RestUser::firstname),
            required("lastname", &RestUser::lastname),
            required("username", &RestUser::username),
            required("email", &RestUser::email),
        };
    }
};

// The portal's answer to "/api/v1/user/status".
struct RestUserStatus
{
    QString status {};
    // Empty when the answer names no account, so check it before reading a name or email.
    std::optional<RestUser> user {};

    static constexpr std::string_view recordName = "RestUserStatus";
    static auto fields()
    {
        return std::tuple {
            required("status", &RestUserStatus::status),
            nullable("user", &RestUserStatus::user),
        };
    }
};

} // namespace dto
