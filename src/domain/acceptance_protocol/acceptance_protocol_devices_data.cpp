#include "domain/acceptance_protocol/acceptance_protocol_devices_data.h"

#include "foundation/text/text_form.h"

namespace domain {

QString AcceptanceProtocolDevicesData::toString() const
{
    return foundation::TextForm(QStringLiteral("AcceptanceProtocolDevicesData"))
        .field(QStringLiteral("deviceCounts"), deviceCounts)
        .toString();
}

} // namespace domain
