/*
 * Maps the JSON answer of a code exchange to a record through its field table, with both tokens
 * marked secret there.
 */
#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

#include <QString>

#include <optional>

namespace dto {

// The token endpoint's answer to a code exchange (RFC 6749, section 5.1).
struct AccessTokenResponse
{
    QString access_token {};
    QString token_type {};
    // Nullable because the portal may grant access without a refresh token; readers must check it.
    std::optional<QString> refresh_token {};

    static constexpr std::string_view recordName = "AccessTokenResponse";
    static auto fields()
    {
        return std::tuple {
            required("access_token", &AccessTokenResponse::access_token).secret(),
            required("token_type", &AccessTokenResponse::token_type),
            nullable("refresh_token", &AccessTokenResponse::refresh_token).secret(),
        };
    }
};

} // namespace dto
