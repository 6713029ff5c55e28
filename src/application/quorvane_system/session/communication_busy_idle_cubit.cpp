/*
 * Starts out idle and republishes each busy or idle report of the monitor as a new state, until
 * close ends the subscription.
 */
#include "application/quorvane_system/session/communication_busy_idle_cubit.h"

#include "infrastructure/rest_api/rest_caller/communication_monitor.h"

namespace app {

CommunicationBusyIdleCubit::CommunicationBusyIdleCubit(std::shared_ptr<infra::CommunicationMonitor> monitor)
    : Cubit(CommunicationBusyIdleState(domain::CommunicationBusyIdle::idle))
{
    m_reports = monitor->communicationState().listen(
        [this](domain::CommunicationBusyIdle report) { emit(CommunicationBusyIdleState(report)); });
}

void CommunicationBusyIdleCubit::close()
{
    // Cancelled first, so that no report emits into a closed cubit.
    m_reports.cancel();
    Cubit::close();
}

} // namespace app
