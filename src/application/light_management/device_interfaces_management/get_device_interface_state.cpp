/*
 * Writes the two states that carry data as text, the state's name followed by its fields. The
 * initial and reloading states carry none and return fixed text in the header.
 */
#include "application/light_management/device_interfaces_management/get_device_interface_state.h"

#include "foundation/text/text_form.h"

namespace app {

QString GetDeviceInterfaceLoaded::toString() const
{
    return foundation::TextForm(QStringLiteral("GetDeviceInterfaceState.loaded"))
        .field(QStringLiteral("availableInterfaceStates"), availableInterfaceStates)
        .field(QStringLiteral("usedInterfaceStates"), usedInterfaceStates)
        .toString();
}

QString GetDeviceInterfaceFailure::toString() const
{
    return foundation::TextForm(QStringLiteral("GetDeviceInterfaceState.failure"))
        .field(QStringLiteral("error"), error)
        .toString();
}

} // namespace app
