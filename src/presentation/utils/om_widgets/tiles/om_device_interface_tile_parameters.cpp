/*
 * Copies what a tile shows out of a device interface, together with three counts from the caller,
 * into a plain struct.
 */
#include "presentation/utils/om_widgets/tiles/om_device_interface_tile_parameters.h"

#include "domain/light_management/device_interface/device_interface.h"
#include "domain/light_management/device_interface/ethernet_device_interface_details.h"

namespace ui {

OmDeviceInterfaceTileParameters OmDeviceInterfaceTileParameters::of(
    const domain::DeviceInterface& deviceInterface, int lightCount, int sensorCount, int switchCount)
{
    OmDeviceInterfaceTileParameters parameters;
    // The cast gives null for details of another kind and for no details at all. `mac` and
    // `daliLane` then stay unset, which the tile answers with its general title and no line text.
    if (const auto* ethernet
        = dynamic_cast<const domain::EthernetDeviceInterfaceDetails*>(deviceInterface.details().get())) {
        parameters.mac = ethernet->mac().text();
        parameters.daliLane = ethernet->daliLane();
    }
    parameters.isInUse = deviceInterface.isInUse();
    parameters.connectionState = deviceInterface.connectionState();
    parameters.lightCount = lightCount;
    parameters.sensorCount = sensorCount;
    parameters.switchCount = switchCount;
    return parameters;
}

} // namespace ui
