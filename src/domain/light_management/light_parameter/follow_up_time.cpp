#include "domain/light_management/light_parameter/follow_up_time.h"

#include "foundation/text/text_form.h"

namespace domain {

QString FollowUpTime::toString() const
{
    return foundation::TextForm(QStringLiteral("FollowUpTime"))
        .field(QStringLiteral("minutes"), minutes)
        .toString();
}

} // namespace domain
