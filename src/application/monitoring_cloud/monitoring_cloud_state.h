#pragma once

#include <QString>

namespace app {

// Whether the connected controller pushes its data to the monitoring cloud.
enum class MonitoringCloudState {
    active,
    inactive,
    activating,
    notRegistered,
    error,
    alreadyRegistered,
};

// "MonitoringCloudState.active()" and so on.
QString toText(MonitoringCloudState state);

} // namespace app
