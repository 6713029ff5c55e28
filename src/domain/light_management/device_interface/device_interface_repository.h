#pragma once

#include "domain/light_management/device_interface/device_interface.h"
#include "domain/light_management/mixins/find_all_mixin.h"
#include "domain/light_management/mixins/find_by_ids_mixin.h"

namespace domain {

// The DALI lines of the connected controller: on an apex controller its gateway lanes, those in use first,
// then those available; on any other its serial lines.
class DeviceInterfaceRepository : public FindAllMixin<DeviceInterface>, public FindByIdsMixin<DeviceInterface>
{
public:
    // Every later read asks the controller: the lines changed, or the user asked for them afresh.
    virtual void invalidate() = 0;
};

} // namespace domain
