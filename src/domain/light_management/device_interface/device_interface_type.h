#pragma once

#include <QString>

namespace domain {

// How the controller reaches a DALI line: its own serial port or a lane of an Ethernet DALI gateway.
enum class DeviceInterfaceType { daliUart, daliEthernet, unknown };

QString toText(DeviceInterfaceType value);

} // namespace domain
