#include "application/light_management/schedule_management/schedule_details_state.h"

#include "foundation/text/text_form.h"

namespace app {

QString ScheduleDetailsState::toString() const
{
    return foundation::TextForm(QStringLiteral("ScheduleDetailsState"))
        .field(QStringLiteral("schedule"), schedule)
        .field(QStringLiteral("entries"), entries)
        .toString();
}

} // namespace app
