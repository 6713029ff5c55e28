#pragma once

#include <QString>

namespace domain {

// Where the connected controller stands with the monitoring cloud; the result of every monitoring-cloud
// operation.
enum class MonitoringState {
    quorvaneAlreadyRegistered,
    quorvaneNotRegistered,
    monitoringInactive,
    monitoringActive,
    error,
};

QString toText(MonitoringState state);

} // namespace domain
