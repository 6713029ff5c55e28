#include "presentation/utils/routes/args/event_configuration_route_args.h"

#include "foundation/text/text_form.h"

namespace ui {

EventConfigurationRouteArgs::EventConfigurationRouteArgs(
    domain::Schedule schedule, std::optional<domain::ScheduleEntry> entry, std::optional<QString> key)
    : m_schedule(std::move(schedule))
    , m_entry(std::move(entry))
    , m_key(std::move(key))
{
}

QString EventConfigurationRouteArgs::toString() const
{
    return foundation::TextForm(
        QStringLiteral("EventConfigurationRouteArgs"), foundation::TextForm::Brackets::curly)
        .field(QStringLiteral("schedule"), m_schedule)
        .field(QStringLiteral("entry"), m_entry)
        .field(QStringLiteral("key"), m_key)
        .toString();
}

} // namespace ui
