#pragma once

#include "domain/light_management/mixins/find_all_mixin.h"
#include "domain/light_management/mixins/find_by_ids_mixin.h"
#include "domain/light_management/physical_device/virtual_light.h"

#include <QCoro/QCoroTask>

namespace domain {

// The virtual tunable-white lights of the connected controller.
class VirtualLightRepository : public FindAllMixin<VirtualLight>, public FindByIdsMixin<VirtualLight>
{
public:
    // Drops the cached controller data of lights.
    virtual QCoro::Task<> reload() = 0;

    // The virtual lights whose cold-white channel sits on the interface; one without that channel never
    // matches.
    QCoro::Task<foundation::OrderedSet<VirtualLight>> findByDeviceInterfaceId(QString deviceInterfaceId);
};

} // namespace domain
