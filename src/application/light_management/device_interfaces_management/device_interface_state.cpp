/*
 * Joins the line's own text and the busy flag into one string; the bool is written by
 * foundation::textOf.
 */
#include "application/light_management/device_interfaces_management/device_interface_state.h"

#include "foundation/text/text_of.h"

namespace app {

QString DeviceInterfaceState::toString() const
{
    return QStringLiteral("DeviceInterfaceState(deviceInterface: ") + deviceInterface.toString()
        + QStringLiteral(", isUpdating: ") + foundation::textOf(isUpdating) + u')';
}

} // namespace app
