#pragma once

#include <QString>

#include <optional>

namespace infra {

// One DALI lane of an Ethernet gateway to take into use or out of use. The IP address is known only for a
// gateway added by hand.
struct ManageEthernetDeviceInterfaceRequestData
{
    std::optional<QString> ipAddress;
    QString macAddress;
    int port = 0;

    bool operator==(const ManageEthernetDeviceInterfaceRequestData&) const = default;
};

} // namespace infra
