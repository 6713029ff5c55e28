#pragma once

#include <QString>

namespace domain {

// The link state of a DALI line.
enum class DeviceInterfaceConnectionState { connected, notConnected, reConnecting, unknown };

QString toText(DeviceInterfaceConnectionState value);

} // namespace domain
