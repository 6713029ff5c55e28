#pragma once

#include "domain/quorvane_system/firmware_update/firmware_update_state_enum.h"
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

    // The update state that the progress text means; the first of "Flashing", "Failed", "UpdateOk" that
    // the text contains decides, case-sensitively; any other text is uploading, the empty text idle.
    domain::FirmwareUpdateStateEnum getLastUpdateMessage() const;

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
