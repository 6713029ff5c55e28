#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

#include <QString>

#include <optional>

namespace dto {

// The token endpoint's answer to a renewal. A new refresh token comes only from a portal that rotates them.
struct RestToken
{
    QString access_token {};
    QString token_type {};
    qint64 expires = 0;
    qint64 expires_in = 0;
    std::optional<QString> refresh_token {};

    static constexpr std::string_view recordName = "RestToken";
    static auto fields()
    {
        return std::tuple {
            required("access_token", &RestToken::access_token).secret(),
            required("token_type", &RestToken::token_type),
            required("expires", &RestToken::expires),
            required("expires_in", &RestToken::expires_in),
            nullable("refresh_token", &RestToken::refresh_token).secret(),
        };
    }
};

} // namespace dto
