#include "domain/acceptance_protocol/acceptance_protocol_hotspot_data.h"

#include "foundation/text/text_form.h"

namespace domain {

QString AcceptanceProtocolHotspotData::toString() const
{
    return foundation::TextForm(QStringLiteral("AcceptanceProtocolHotspotData"))
        .field(QStringLiteral("ssid"), ssid)
        .field(QStringLiteral("isWifiActive"), isWifiActive)
        .field(QStringLiteral("mode"), mode)
        .field(QStringLiteral("isDhcpActive"), isDhcpActive)
        .field(QStringLiteral("ipAddress"), ipAddress)
        .toString();
}

} // namespace domain
