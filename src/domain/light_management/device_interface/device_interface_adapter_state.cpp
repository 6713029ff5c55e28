#include "domain/light_management/device_interface/device_interface_adapter_state.h"

#include "domain/enum_text.h"

namespace domain {

QString toText(DeviceInterfaceAdapterState value)
{
    static constexpr std::array<QStringView, 3> names { u"idle", u"runningDeviceScan",
        u"runningGatewayUpdate" };
    return enumText(u"DeviceInterfaceAdapterState", names, value);
}

} // namespace domain
