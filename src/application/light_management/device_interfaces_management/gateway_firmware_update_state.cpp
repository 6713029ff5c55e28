/*
 * Finds the text by the enumerator's position, so the names must keep the order and number of the
 * enumerators in the header.
 */
#include "application/light_management/device_interfaces_management/gateway_firmware_update_state.h"

#include "domain/enum_text.h"

#include <array>

namespace app {

QString toText(GatewayFirmwareUpdateState state)
{
    static constexpr std::array<QStringView, 3> names { u"noUpdateAvailable", u"updateAvailable",
        u"runningUpdate" };
    return domain::enumText(u"GatewayFirmwareUpdateState", names, state);
}

} // namespace app
