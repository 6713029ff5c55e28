#include "domain/acceptance_protocol/acceptance_protocol_network_data.h"

#include "foundation/text/text_form.h"

namespace domain {

QString AcceptanceProtocolNetworkData::toString() const
{
    return foundation::TextForm(QStringLiteral("AcceptanceProtocolNetworkData"))
        .field(QStringLiteral("hotspotData"), hotspotData)
        .field(QStringLiteral("ethernetData"), ethernetData)
        .toString();
}

} // namespace domain
