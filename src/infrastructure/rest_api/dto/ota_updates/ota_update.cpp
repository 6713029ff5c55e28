#include "infrastructure/rest_api/dto/ota_updates/ota_update.h"

namespace dto {

Json OtaUpdate::toJsonForUpdate() const
{
    Json body = toJson(*this);
    body.erase("lastUpdateMessage");
    body.erase("credentialsSet");
    body.erase("currentSystemVersion");
    return body;
}

} // namespace dto
