#include "domain/light_management/device_interface/uart_device_interface_details.h"

namespace domain {

QString UartDeviceInterfaceDetails::toString() const
{
    return QStringLiteral("UartDeviceInterfaceDetails()");
}

} // namespace domain
