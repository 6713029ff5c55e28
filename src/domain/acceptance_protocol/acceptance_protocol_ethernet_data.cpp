#include "domain/acceptance_protocol/acceptance_protocol_ethernet_data.h"

#include "foundation/text/text_form.h"

namespace domain {

QString AcceptanceProtocolEthernetData::toString() const
{
    return foundation::TextForm(QStringLiteral("AcceptanceProtocolEthernetData"))
        .field(QStringLiteral("interfaceName"), interfaceName)
        .field(QStringLiteral("address"), address)
        .field(QStringLiteral("netmask"), netmask)
        .field(QStringLiteral("useDhcp"), useDhcp)
        .field(QStringLiteral("gateway"), gateway)
        .field(QStringLiteral("broadcast"), broadcast)
        .field(QStringLiteral("dnsServer"), dnsServer)
        .toString();
}

} // namespace domain
