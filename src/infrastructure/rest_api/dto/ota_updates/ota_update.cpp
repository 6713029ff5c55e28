/*
 * Turns the controller's progress text into an update state and builds the trimmed request body.
 */
#include "infrastructure/rest_api/dto/ota_updates/ota_update.h"

namespace dto {

domain::FirmwareUpdateStateEnum OtaUpdate::getLastUpdateMessage() const
{
    using State = domain::FirmwareUpdateStateEnum;
    if (lastUpdateMessage.contains(u"Flashing"))
        return State::flashing;
    if (lastUpdateMessage.contains(u"Failed"))
        return State::error;
    if (lastUpdateMessage.contains(u"UpdateOk"))
        return State::readyForReboot;
    return lastUpdateMessage.isEmpty() ? State::idle : State::uploading;
}

Json OtaUpdate::toJsonForUpdate() const
{
    // Writes the whole record first, then removes keys, so a newly added field is sent unless it
    // is erased here.
    Json body = toJson(*this);
    body.erase("lastUpdateMessage");
    body.erase("credentialsSet");
    body.erase("currentSystemVersion");
    return body;
}

} // namespace dto
