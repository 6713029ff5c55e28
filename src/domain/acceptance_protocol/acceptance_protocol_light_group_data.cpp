#include "domain/acceptance_protocol/acceptance_protocol_light_group_data.h"

#include "foundation/text/text_form.h"

namespace domain {

QString AcceptanceProtocolLightGroupData::toString() const
{
    return foundation::TextForm(QStringLiteral("AcceptanceProtocolLightGroupData"))
        .field(QStringLiteral("name"), name)
        .field(QStringLiteral("lightCount"), lightCount)
        .toString();
}

} // namespace domain
