#include "domain/acceptance_protocol/acceptance_protocol_hardware_data.h"

#include "foundation/text/text_form.h"

namespace domain {

QString AcceptanceProtocolHardwareData::toString() const
{
    return foundation::TextForm(QStringLiteral("AcceptanceProtocolHardwareData"))
        .field(QStringLiteral("isApex"), isApex)
        .field(QStringLiteral("controllerName"), controllerName)
        .field(QStringLiteral("serialNumber"), serialNumber)
        .field(QStringLiteral("hardwareVersion"), hardwareVersion)
        .field(QStringLiteral("firmwareVersion"), firmwareVersion)
        .toString();
}

} // namespace domain
