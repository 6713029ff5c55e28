#include "domain/quorvane_system/network_settings/network_settings.h"

#include "foundation/text/text_form.h"

#include "domain/value_hash.h"

namespace domain {

NetworkSettings::NetworkSettings(Fields fields)
    : m_fields(std::move(fields))
{
}

size_t qHash(const NetworkSettings& settings, size_t seed) noexcept
{
    return qHashMulti(seed, qHashOptional(settings.hasActiveWifi()),
        qHashOptional(settings.hotspotSettings()), qHashOptional(settings.ethernetSettings()));
}

QString NetworkSettings::toString() const
{
    return foundation::TextForm(QStringLiteral("NetworkSettings"))
        .field(QStringLiteral("hasActiveWifi"), m_fields.hasActiveWifi)
        .field(QStringLiteral("hotspotSettings"), m_fields.hotspotSettings)
        .field(QStringLiteral("ethernetSettings"), m_fields.ethernetSettings)
        .toString();
}

} // namespace domain
