#include "domain/acceptance_protocol/acceptance_protocol_meta_data.h"

#include "foundation/text/text_form.h"

namespace domain {

QString AcceptanceProtocolMetaData::toString() const
{
    return foundation::TextForm(QStringLiteral("AcceptanceProtocolMetaData"))
        .field(QStringLiteral("objectName"), objectName)
        .field(QStringLiteral("engineerName"), engineerName)
        .field(QStringLiteral("accepterName"), accepterName)
        .field(QStringLiteral("comment"), comment)
        .toString();
}

} // namespace domain
