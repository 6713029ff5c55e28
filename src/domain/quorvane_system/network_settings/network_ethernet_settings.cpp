#include "domain/quorvane_system/network_settings/network_ethernet_settings.h"

#include "foundation/text/text_form.h"

namespace domain {

NetworkEthernetSettings::NetworkEthernetSettings(QList<NetworkInterfaceSettings> interfaces)
    : m_interfaces(std::move(interfaces))
{
}

size_t qHash(const NetworkEthernetSettings& settings, size_t seed) noexcept
{
    return qHashRange(settings.interfaces().cbegin(), settings.interfaces().cend(), seed);
}

QString NetworkEthernetSettings::toString() const
{
    return foundation::TextForm(QStringLiteral("NetworkEthernetSettings"))
        .field(QStringLiteral("interfaces"), m_interfaces)
        .toString();
}

} // namespace domain
