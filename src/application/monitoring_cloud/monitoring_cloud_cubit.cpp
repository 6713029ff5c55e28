#include "application/monitoring_cloud/monitoring_cloud_cubit.h"

#include "domain/monitoring_cloud/monitoring_cloud_access_adapter.h"
#include "domain/quorvane_system/quorvane_connection/quorvane.h"
#include "foundation/async/attempt.h"

#include <QPointer>

namespace app {
namespace {

MonitoringCloudState published(domain::MonitoringState answer)
{
    switch (answer) {
    case domain::MonitoringState::quorvaneAlreadyRegistered:
        return MonitoringCloudState::alreadyRegistered;
    case domain::MonitoringState::quorvaneNotRegistered:
        return MonitoringCloudState::notRegistered;
    case domain::MonitoringState::monitoringInactive:
        return MonitoringCloudState::inactive;
    case domain::MonitoringState::monitoringActive:
        return MonitoringCloudState::active;
    case domain::MonitoringState::error:
        break;
    }
    return MonitoringCloudState::error;
}

} // namespace

MonitoringCloudCubit::MonitoringCloudCubit(
    std::shared_ptr<domain::MonitoringCloudAccessAdapter> adapter, ConnectedQuorvane quorvane)
    : Cubit(MonitoringCloudState::inactive)
    , m_adapter(std::move(adapter))
    , m_quorvane(std::move(quorvane))
{
}

QCoro::Task<> MonitoringCloudCubit::checkCurrentMonitoringState()
{
    return publishAnswer(m_adapter->getCurrentMonitoringState());
}

QCoro::Task<> MonitoringCloudCubit::activateMonitoring()
{
    const std::shared_ptr<const domain::Quorvane> quorvane = m_quorvane();
    if (!quorvane || !quorvane->advertisement()) {
        emit(MonitoringCloudState::error);
        co_return;
    }
    emit(MonitoringCloudState::activating);
    auto answering = publishAnswer(
        m_adapter->activateMonitoring(quorvane->hostname(), quorvane->advertisement()->serialNumber()));
    co_await std::move(answering);
}

QCoro::Task<> MonitoringCloudCubit::deactivateMonitoring()
{
    return publishAnswer(m_adapter->deactivateMonitoring());
}

// The adapter ends every failure in a state; a task that throws all the same must not leave `activating`.
QCoro::Task<> MonitoringCloudCubit::publishAnswer(QCoro::Task<domain::MonitoringState> asking)
{
    QPointer self(this);
    auto answering = foundation::attempt(std::move(asking));
    const auto answer = co_await std::move(answering);
    if (self)
        emit(answer.failed() ? MonitoringCloudState::error : published(*answer.value));
}

} // namespace app
