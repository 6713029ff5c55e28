/*
 * Renders the side sheet's state as text, each field under its member name; a member added to the
 * struct appears there only once it gets a field line here too.
 */
#include "application/light_management/device_interfaces_management/device_assignments/device_interface_side_sheet/device_interface_side_sheet_state.h"

#include "foundation/text/text_form.h"

namespace app {

QString DeviceInterfaceSideSheetState::toString() const
{
    return foundation::TextForm(QStringLiteral("DeviceInterfaceSideSheetState"))
        .field(QStringLiteral("filteredDeviceInterfaces"), filteredDeviceInterfaces)
        .field(QStringLiteral("unfilteredDeviceInterfaces"), unfilteredDeviceInterfaces)
        .field(QStringLiteral("lightCountOfInterfaceWithId"), lightCountOfInterfaceWithId)
        .field(QStringLiteral("loadError"), loadError)
        .toString();
}

} // namespace app
