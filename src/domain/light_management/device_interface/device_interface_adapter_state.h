#pragma once

#include <QString>

namespace domain {

// What the device-interface adapter is busy with.
enum class DeviceInterfaceAdapterState { idle, runningDeviceScan, runningGatewayUpdate };

QString toText(DeviceInterfaceAdapterState value);

} // namespace domain
