#include "domain/acceptance_protocol/acceptance_protocol_sequence_data.h"

#include "foundation/text/text_form.h"

namespace domain {

QString AcceptanceProtocolSequenceData::toString() const
{
    return foundation::TextForm(QStringLiteral("AcceptanceProtocolSequenceData"))
        .field(QStringLiteral("name"), name)
        .field(QStringLiteral("entries"), entries)
        .toString();
}

} // namespace domain
