#include "domain/acceptance_protocol/acceptance_protocol_switch_data.h"

#include "foundation/text/text_form.h"

namespace domain {

QString AcceptanceProtocolSwitchData::toString() const
{
    return foundation::TextForm(QStringLiteral("AcceptanceProtocolSwitchData"))
        .field(QStringLiteral("name"), name)
        .field(QStringLiteral("productDescription"), productDescription)
        .field(QStringLiteral("assignments"), assignments)
        .toString();
}

} // namespace domain
