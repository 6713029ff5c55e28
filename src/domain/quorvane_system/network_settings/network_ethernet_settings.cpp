#include "domain/quorvane_system/network_settings/network_ethernet_settings.h"

namespace domain {

NetworkEthernetSettings::NetworkEthernetSettings(QList<NetworkInterfaceSettings> interfaces)
    : m_interfaces(std::move(interfaces))
{
}

size_t qHash(const NetworkEthernetSettings& settings, size_t seed) noexcept
{
    return qHashRange(settings.interfaces().cbegin(), settings.interfaces().cend(), seed);
}

} // namespace domain
