#pragma once

#include "application/light_management/selection_cubits/selection_cubit.h"
#include "domain/light_management/physical_device/physical_device.h"

namespace app {

// The inputs selected: push-button couplers and sensors.
class SelectedInputsCubit : public SelectionCubit<domain::PhysicalDeviceValue>
{
};

} // namespace app
