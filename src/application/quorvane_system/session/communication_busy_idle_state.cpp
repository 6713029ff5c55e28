/*
 * Renders the busy flag as text, with every value other than busy reading as idle.
 */
#include "application/quorvane_system/session/communication_busy_idle_state.h"

namespace app {

QString CommunicationBusyIdleState::toString() const
{
    return isBusy() ? QStringLiteral("CommunicationBusy()") : QStringLiteral("CommunicationIdle()");
}

} // namespace app
