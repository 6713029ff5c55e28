#pragma once

#include "domain/acceptance_protocol/acceptance_protocol_switch_assignment_data.h"

#include <QList>
#include <QString>

namespace domain {

// One push-button coupler with what its inputs do.
struct AcceptanceProtocolSwitchData
{
    QString name {};
    QList<AcceptanceProtocolSwitchAssignmentData> assignments {};

    QString toString() const;

    friend bool operator==(const AcceptanceProtocolSwitchData&, const AcceptanceProtocolSwitchData&)
        = default;
};

} // namespace domain
