#pragma once

#include "domain/acceptance_protocol/acceptance_protocol_switch_assignment_data.h"

#include <QList>
#include <QString>

namespace domain {

// One push-button coupler with what its inputs do.
struct AcceptanceProtocolSwitchData
{
    QString name {};
    // Maker and product as the coupler reports them; what names a coupler that has no name of its own.
    QString productDescription {};
    QList<AcceptanceProtocolSwitchAssignmentData> assignments {};

    QString toString() const;

    friend bool operator==(const AcceptanceProtocolSwitchData&, const AcceptanceProtocolSwitchData&)
        = default;
};

} // namespace domain
