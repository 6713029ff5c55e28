#pragma once

#include <QString>

namespace app {

// Whether the gateways can get new firmware, or are getting it.
enum class GatewayFirmwareUpdateState { noUpdateAvailable, updateAvailable, runningUpdate };

// "GatewayFirmwareUpdateState.runningUpdate" and so on.
QString toText(GatewayFirmwareUpdateState state);

} // namespace app
