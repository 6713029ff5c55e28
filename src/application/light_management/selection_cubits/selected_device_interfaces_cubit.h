#pragma once

#include "application/light_management/selection_cubits/selection_cubit.h"
#include "domain/light_management/device_interface/device_interface.h"

namespace app {

// The DALI lines and gateways selected.
class SelectedDeviceInterfacesCubit : public SelectionCubit<domain::DeviceInterface>
{
};

} // namespace app
