#include "application/light_management/device_management/get_logical_devices_state.h"

#include "foundation/text/text_form.h"

namespace app {

GetLogicalDevicesLoaded::GetLogicalDevicesLoaded(foundation::OrderedSet<domain::LogicalDeviceValue> devices)
    : devices(std::move(devices))
    , index(this->devices)
{
}

QString GetLogicalDevicesLoaded::toString() const
{
    return foundation::TextForm(QStringLiteral("GetLogicalDevicesLoaded"))
        .field(QStringLiteral("devices"), devices)
        .toString();
}

QString GetLogicalDevicesFailure::toString() const
{
    return foundation::TextForm(QStringLiteral("GetLogicalDevicesFailure"))
        .field(QStringLiteral("error"), error)
        .toString();
}

} // namespace app
