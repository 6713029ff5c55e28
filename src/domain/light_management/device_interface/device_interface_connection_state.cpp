#include "domain/light_management/device_interface/device_interface_connection_state.h"

#include "domain/enum_text.h"

namespace domain {

QString toText(DeviceInterfaceConnectionState value)
{
    static constexpr std::array<QStringView, 4> names { u"connected", u"notConnected", u"reConnecting",
        u"unknown" };
    return enumText(u"DeviceInterfaceConnectionState", names, value);
}

} // namespace domain
