#pragma once

#include "application/quorvane_system/session/communication_busy_idle_state.h"
#include "foundation/state/cubit.h"
#include "foundation/streams/stream_subscription.h"

#include <memory>

namespace infra {
class CommunicationMonitor;
}

namespace app {

// Follows the communication monitor's busy and idle reports for the status indicator.
class CommunicationBusyIdleCubit : public foundation::Cubit<CommunicationBusyIdleState>
{
public:
    explicit CommunicationBusyIdleCubit(std::shared_ptr<infra::CommunicationMonitor> monitor);

    void close() override;

private:
    foundation::StreamSubscription m_reports;
};

} // namespace app
