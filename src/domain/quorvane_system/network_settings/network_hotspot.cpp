#include "domain/quorvane_system/network_settings/network_hotspot.h"

#include "foundation/text/text_form.h"

namespace domain {

NetworkHotspot::NetworkHotspot(QString name, int signalQuality)
    : m_name(std::move(name))
    , m_signalQuality(signalQuality)
{
}

QString NetworkHotspot::toString() const
{
    return foundation::TextForm(QStringLiteral("NetworkHotspot"))
        .field(QStringLiteral("name"), m_name)
        .field(QStringLiteral("signalQuality"), m_signalQuality)
        .toString();
}

} // namespace domain
