#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

#include <QString>

#include <optional>

namespace dto {

// The controller's over-the-air firmware update: answer of GET "rest/system/otaupdate" and, trimmed by
// toJsonForUpdate, the body of PUT "rest/system/otaupdate".
struct OtaUpdate
{
    QString updateInfoUrl {};
    QString lastUpdateMessage {};
    bool acceptLosingConfiguration = true;
    bool active = true;
    bool credentialsSet = false;
    std::optional<QString> currentSystemVersion = QString();

    // {"updateInfoUrl", "acceptLosingConfiguration", "active"}: what the controller needs to start.
    Json toJsonForUpdate() const;

    static constexpr std::string_view recordName = "OtaUpdate";
    static auto fields()
    {
        return std::tuple {
            required("updateInfoUrl", &OtaUpdate::updateInfoUrl),
            defaulted("lastUpdateMessage", &OtaUpdate::lastUpdateMessage),
            defaulted("acceptLosingConfiguration", &OtaUpdate::acceptLosingConfiguration),
            defaulted("active", &OtaUpdate::active),
            defaulted("credentialsSet", &OtaUpdate::credentialsSet),
            defaulted("currentSystemVersion", &OtaUpdate::currentSystemVersion).whenSet(),
        };
    }
};

} // namespace dto
