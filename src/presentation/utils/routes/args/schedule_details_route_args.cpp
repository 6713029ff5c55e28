#include "presentation/utils/routes/args/schedule_details_route_args.h"

#include "foundation/text/text_form.h"

namespace ui {

ScheduleDetailsRouteArgs::ScheduleDetailsRouteArgs(domain::Schedule schedule, std::optional<QString> key)
    : m_schedule(std::move(schedule))
    , m_key(std::move(key))
{
}

QString ScheduleDetailsRouteArgs::toString() const
{
    return foundation::TextForm(
        QStringLiteral("ScheduleDetailsRouteArgs"), foundation::TextForm::Brackets::curly)
        .field(QStringLiteral("schedule"), m_schedule)
        .field(QStringLiteral("key"), m_key)
        .toString();
}

} // namespace ui
