#pragma once

#include "domain/light_management/device_interface/device_interface_details.h"

namespace domain {

// A DALI line on the controller's own serial port: nothing more to know about it.
class UartDeviceInterfaceDetails : public DeviceInterfaceDetails
{
public:
    UartDeviceInterfaceDetails() = default;

    QString toString() const override;
};

} // namespace domain
