#pragma once

#include "domain/light_management/device_interface/device_interface.h"
#include "domain/light_management/domain_error/domain_error.h"
#include "foundation/containers/ordered_map.h"
#include "foundation/containers/ordered_set.h"

#include <QString>

#include <optional>

namespace app {

// The DALI lines the device-assignment page can choose: those in use after the MAC search, all of them
// before it, the number of lights (virtual ones included) of every line of the controller by id, and the
// error of a failed load.
struct DeviceInterfaceSideSheetState
{
    foundation::OrderedSet<domain::DeviceInterface> filteredDeviceInterfaces = {};
    foundation::OrderedSet<domain::DeviceInterface> unfilteredDeviceInterfaces = {};
    foundation::OrderedMap<QString, int> lightCountOfInterfaceWithId = {};
    std::optional<domain::DomainError> loadError = {};

    QString toString() const;
    friend bool operator==(const DeviceInterfaceSideSheetState&, const DeviceInterfaceSideSheetState&)
        = default;
};

} // namespace app
