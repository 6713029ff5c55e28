#include "domain/acceptance_protocol/acceptance_protocol_user_data.h"

#include "foundation/text/text_form.h"

namespace domain {

QString AcceptanceProtocolUserData::toString() const
{
    return foundation::TextForm(QStringLiteral("AcceptanceProtocolUserData"))
        .field(QStringLiteral("username"), username)
        .toString();
}

} // namespace domain
