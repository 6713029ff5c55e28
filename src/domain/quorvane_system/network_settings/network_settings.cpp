#include "domain/quorvane_system/network_settings/network_settings.h"

#include "domain/value_hash.h"

namespace domain {

NetworkSettings::NetworkSettings(Fields fields)
    : m_fields(std::move(fields))
{
}

size_t qHash(const NetworkSettings& settings, size_t seed) noexcept
{
    return qHashMulti(seed, qHashOptional(settings.hasActiveWifi()), qHashOptional(settings.hotspotSettings()),
        qHashOptional(settings.ethernetSettings()));
}

} // namespace domain
