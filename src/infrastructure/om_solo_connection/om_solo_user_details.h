#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

#include <QString>

namespace dto {

// The cloud account's user, kept in the secure store under "om_solo_user_details".
struct OmSoloUserDetails
{
    QString firstName {};
    QString lastName {};
    QString email {};

    static constexpr std::string_view recordName = "OmSoloUserDetails";
    static auto fields()
    {
        return std::tuple {
            required("firstName", &OmSoloUserDetails::firstName),
            required("lastName", &OmSoloUserDetails::lastName),
            required("email", &OmSoloUserDetails::email),
        };
    }
};

} // namespace dto
