#pragma once

#include <QString>

namespace domain {

// Extra data of a kind of device interface. The kinds have no value equality: interfaces compare their
// details by identity.
class DeviceInterfaceDetails
{
public:
    virtual ~DeviceInterfaceDetails() = default;

    virtual QString toString() const = 0;

protected:
    DeviceInterfaceDetails() = default;
    DeviceInterfaceDetails(const DeviceInterfaceDetails&) = default;
    DeviceInterfaceDetails& operator=(const DeviceInterfaceDetails&) = default;
};

} // namespace domain
