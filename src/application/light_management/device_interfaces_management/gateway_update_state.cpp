/*
 * Writes the loaded and failure states of a gateway update as text, the state's name followed by
 * its fields under their member names. The init state has no fields and returns fixed text in the
 * header.
 */
#include "application/light_management/device_interfaces_management/gateway_update_state.h"

#include "foundation/text/text_form.h"

namespace app {

QString GatewayUpdateLoaded::toString() const
{
    return foundation::TextForm(QStringLiteral("GatewayUpdateState.loaded"))
        .field(QStringLiteral("canStartUpdate"), canStartUpdate)
        .field(QStringLiteral("updateState"), updateState)
        .field(QStringLiteral("updateProgress"), updateProgress)
        .toString();
}

QString GatewayUpdateFailure::toString() const
{
    return foundation::TextForm(QStringLiteral("GatewayUpdateState.failure"))
        .field(QStringLiteral("error"), error)
        .toString();
}

} // namespace app
