#pragma once

#include "domain/monitoring_cloud/monitoring_state.h"

#include <QString>

#include <QCoro/QCoroTask>

namespace domain {

// Registers the connected controller with the monitoring cloud and switches its pushing on and off. Never
// throws: every failure ends in a state.
class MonitoringCloudAccessAdapter
{
public:
    virtual ~MonitoringCloudAccessAdapter() = default;

    virtual QCoro::Task<MonitoringState> getCurrentMonitoringState() = 0;
    virtual QCoro::Task<MonitoringState> activateMonitoring(QString name, QString serialNumber) = 0;
    virtual QCoro::Task<MonitoringState> deactivateMonitoring() = 0;
};

} // namespace domain
