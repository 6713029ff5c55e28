#include "domain/quorvane_system/network_settings/network_hotspot_settings.h"

namespace domain {

NetworkHotspotSettings::NetworkHotspotSettings(Fields fields)
    : m_fields(std::move(fields))
{
}

size_t qHash(const NetworkHotspotSettings& settings, size_t seed) noexcept
{
    return qHashMulti(seed, settings.enabled(), qHashRange(settings.availableHotspots().cbegin(),
                                                    settings.availableHotspots().cend()),
        settings.wifiChannel(), settings.client());
}

} // namespace domain
