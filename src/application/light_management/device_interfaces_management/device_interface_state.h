#pragma once

#include "domain/light_management/device_interface/device_interface.h"

#include <QHashFunctions>
#include <QString>

namespace app {

// One DALI line as a list shows it, busy while a change to it runs.
struct DeviceInterfaceState
{
    domain::DeviceInterface deviceInterface;
    bool isUpdating = false;

    // By the lines' names.
    int compareTo(const DeviceInterfaceState& other) const
    {
        return deviceInterface.compareTo(other.deviceInterface);
    }

    QString toString() const;

    friend bool operator==(const DeviceInterfaceState&, const DeviceInterfaceState&) = default;
    friend size_t qHash(const DeviceInterfaceState& state, size_t seed = 0)
    {
        return qHashMulti(seed, state.deviceInterface, state.isUpdating);
    }
};

} // namespace app
