#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

#include <QString>

#include <optional>

namespace dto {

// A controller login as kept in the secure store. Either part may be missing in an entry; such an entry
// counts as no login.
struct StoredUserCredentials
{
    std::optional<QString> username {};
    std::optional<QString> password {};
    std::optional<QString> fingerprint {};

    static constexpr std::string_view recordName = "StoredUserCredentials";
    static auto fields()
    {
        return std::tuple {
            nullable("username", &StoredUserCredentials::username),
            nullable("password", &StoredUserCredentials::password).secret(),
            nullable("fingerprint", &StoredUserCredentials::fingerprint).whenSet(),
        };
    }
};

} // namespace dto
