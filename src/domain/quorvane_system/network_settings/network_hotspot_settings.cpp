#include "domain/quorvane_system/network_settings/network_hotspot_settings.h"

#include "foundation/text/text_form.h"

namespace domain {

NetworkHotspotSettings::NetworkHotspotSettings(Fields fields)
    : m_fields(std::move(fields))
{
}

size_t qHash(const NetworkHotspotSettings& settings, size_t seed) noexcept
{
    return qHashMulti(seed, settings.enabled(),
        qHashRange(settings.availableHotspots().cbegin(), settings.availableHotspots().cend()),
        settings.wifiChannel(), settings.client());
}

QString NetworkHotspotSettings::toString() const
{
    return foundation::TextForm(QStringLiteral("NetworkHotspotSettings"))
        .field(QStringLiteral("enabled"), m_fields.enabled)
        .field(QStringLiteral("availableHotspots"), m_fields.availableHotspots)
        .field(QStringLiteral("wifiChannel"), m_fields.wifiChannel)
        .field(QStringLiteral("client"), m_fields.client)
        .toString();
}

} // namespace domain
