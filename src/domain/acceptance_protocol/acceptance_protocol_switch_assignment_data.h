#pragma once

#include "domain/light_management/logical_device/switch_function.h"

#include <QList>
#include <QString>

namespace domain {

// What one input of a push-button coupler does.
struct AcceptanceProtocolSwitchAssignmentData
{
    QString name {};
    SwitchFunction switchFunction = SwitchFunction::inactive;
    QList<QString> groupNames {};
    QList<QString> sceneNames {};

    QString toString() const;

    friend bool operator==(
        const AcceptanceProtocolSwitchAssignmentData&, const AcceptanceProtocolSwitchAssignmentData&)
        = default;
};

} // namespace domain
