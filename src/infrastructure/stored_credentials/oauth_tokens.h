#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

#include <QString>

#include <optional>

namespace dto {

// The cloud account's tokens as kept in the secure store under "oauth2_tokens". Neither token ever
// shows in the text form.
struct OAuthTokens
{
    QString accessToken {};
    std::optional<QString> refreshToken {};

    // The renewed access token with the refresh token kept.
    OAuthTokens copyWith(const QString& newAccessToken) const { return { newAccessToken, refreshToken }; }

    static constexpr std::string_view recordName = "OAuthTokens";
    static auto fields()
    {
        return std::tuple {
            required("accessToken", &OAuthTokens::accessToken).secret(),
            nullable("refreshToken", &OAuthTokens::refreshToken).secret(),
        };
    }
};

} // namespace dto
