#include "domain/acceptance_protocol/acceptance_protocol_sensor_data.h"

#include "foundation/text/text_form.h"

namespace domain {

QString AcceptanceProtocolSensorData::toString() const
{
    return foundation::TextForm(QStringLiteral("AcceptanceProtocolSensorData"))
        .field(QStringLiteral("name"), name)
        .field(QStringLiteral("id"), id)
        .field(QStringLiteral("assignedGroupNames"), assignedGroupNames)
        .field(QStringLiteral("userDescription"), userDescription)
        .toString();
}

} // namespace domain
