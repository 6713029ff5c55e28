#pragma once

#include "domain/quorvane_system/communication/communication_busy_idle.h"

#include <QString>

namespace app {

// Whether a write to the controller is outstanding. Every report is a new state: two busy reports in a
// row publish twice, so this state never equals another.
class CommunicationBusyIdleState
{
public:
    explicit CommunicationBusyIdleState(domain::CommunicationBusyIdle value)
        : m_value(value)
    {
    }

    bool isBusy() const { return m_value == domain::CommunicationBusyIdle::busy; }
    // "CommunicationBusy()" or "CommunicationIdle()".
    QString toString() const;

    friend bool operator==(const CommunicationBusyIdleState&, const CommunicationBusyIdleState&)
    {
        return false;
    }

private:
    domain::CommunicationBusyIdle m_value;
};

} // namespace app
