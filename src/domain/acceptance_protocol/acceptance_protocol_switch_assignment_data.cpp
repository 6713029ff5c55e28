#include "domain/acceptance_protocol/acceptance_protocol_switch_assignment_data.h"

#include "foundation/text/text_form.h"

namespace domain {

QString AcceptanceProtocolSwitchAssignmentData::toString() const
{
    return foundation::TextForm(QStringLiteral("AcceptanceProtocolSwitchAssignmentData"))
        .field(QStringLiteral("name"), name)
        .field(QStringLiteral("switchFunction"), switchFunction)
        .field(QStringLiteral("groupNames"), groupNames)
        .field(QStringLiteral("sceneNames"), sceneNames)
        .toString();
}

} // namespace domain
