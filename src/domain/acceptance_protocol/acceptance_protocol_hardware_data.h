#pragma once

#include <QString>

namespace domain {

// The controller's hardware and firmware.
struct AcceptanceProtocolHardwareData
{
    bool isApex = false;
    QString controllerName {};
    QString serialNumber {};
    QString hardwareVersion {};
    QString firmwareVersion {};

    QString toString() const;

    friend bool operator==(const AcceptanceProtocolHardwareData&, const AcceptanceProtocolHardwareData&)
        = default;
};

} // namespace domain
