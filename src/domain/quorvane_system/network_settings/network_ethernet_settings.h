#pragma once

#include "domain/quorvane_system/network_settings/network_interface_settings.h"

#include <QList>

namespace domain {

// The wired side: the configurable interfaces in the controller's order.
class NetworkEthernetSettings
{
public:
    explicit NetworkEthernetSettings(QList<NetworkInterfaceSettings> interfaces);

    const QList<NetworkInterfaceSettings>& interfaces() const { return m_interfaces; }

    QString toString() const;

    friend bool operator==(const NetworkEthernetSettings&, const NetworkEthernetSettings&) = default;

private:
    QList<NetworkInterfaceSettings> m_interfaces;
};

size_t qHash(const NetworkEthernetSettings& settings, size_t seed = 0) noexcept;

} // namespace domain
