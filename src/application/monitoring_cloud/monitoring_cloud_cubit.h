#pragma once

#include "application/monitoring_cloud/monitoring_cloud_state.h"
#include "domain/monitoring_cloud/monitoring_state.h"
#include "foundation/state/cubit.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace domain {
class MonitoringCloudAccessAdapter;
class Quorvane;
} // namespace domain

namespace app {

// Whether the connected controller pushes its data to the monitoring cloud, and switching that on and off.
class MonitoringCloudCubit : public foundation::Cubit<MonitoringCloudState>
{
public:
    // The connected controller; null while none is.
    using ConnectedQuorvane = std::function<std::shared_ptr<const domain::Quorvane>()>;

    MonitoringCloudCubit(
        std::shared_ptr<domain::MonitoringCloudAccessAdapter> adapter, ConnectedQuorvane quorvane);

    QCoro::Task<> checkCurrentMonitoringState();
    // A controller without an advertisement (no serial number to register) gives `error` and sends nothing.
    QCoro::Task<> activateMonitoring();
    QCoro::Task<> deactivateMonitoring();

private:
    QCoro::Task<> publishAnswer(QCoro::Task<domain::MonitoringState> asking);

    std::shared_ptr<domain::MonitoringCloudAccessAdapter> m_adapter;
    ConnectedQuorvane m_quorvane;
};

} // namespace app
