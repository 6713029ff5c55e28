#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace domain {

// One sensor input and the groups its presence and constant-light controls drive.
struct AcceptanceProtocolSensorData
{
    QString name {};
    QString id {};
    QList<QString> assignedGroupNames {};
    std::optional<QString> userDescription {};

    QString toString() const;

    friend bool operator==(const AcceptanceProtocolSensorData&, const AcceptanceProtocolSensorData&)
        = default;
};

} // namespace domain
