#include "domain/acceptance_protocol/acceptance_protocol_data.h"

#include "foundation/text/text_form.h"

namespace domain {

QString AcceptanceProtocolData::toString() const
{
    return foundation::TextForm(QStringLiteral("AcceptanceProtocolData"))
        .field(QStringLiteral("networkData"), networkData)
        .field(QStringLiteral("hardwareData"), hardwareData)
        .field(QStringLiteral("userData"), userData)
        .field(QStringLiteral("devicesData"), devicesData)
        .field(QStringLiteral("lightGroups"), lightGroups)
        .field(QStringLiteral("sensors"), sensors)
        .field(QStringLiteral("switches"), switches)
        .field(QStringLiteral("scenes"), scenes)
        .field(QStringLiteral("sequences"), sequences)
        .toString();
}

} // namespace domain
