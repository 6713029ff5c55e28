#include "application/light_management/utils/device_interface_filter.h"

#include "domain/light_management/device_interface/ethernet_device_interface_details.h"
#include "misc/string_extensions.h"

namespace app {

DeviceInterfaceFilter::Interfaces DeviceInterfaceFilter::filterDeviceInterfaceByMac(
    Interfaces interfaces, const QString& searchText)
{
    if (searchText.isEmpty())
        return interfaces;
    Interfaces found;
    for (const domain::DeviceInterface& deviceInterface : interfaces) {
        const auto* ethernet
            = dynamic_cast<const domain::EthernetDeviceInterfaceDetails*>(deviceInterface.details().get());
        if (ethernet && foundation::containsIgnoreCase(ethernet->mac().text(), searchText))
            found.insert(deviceInterface);
    }
    return found;
}

} // namespace app
