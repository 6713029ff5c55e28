#pragma once

#include "domain/light_management/schedule/schedule.h"
#include "domain/light_management/schedule/schedule_entry.h"
#include "presentation/utils/routes/page_route_info.h"

#include <optional>

namespace ui {

// The event editor's schedule and the entry it edits; without an entry the editor makes a new event.
class EventConfigurationRouteArgs : public RouteArgs
{
public:
    explicit EventConfigurationRouteArgs(domain::Schedule schedule,
        std::optional<domain::ScheduleEntry> entry = std::nullopt, std::optional<QString> key = std::nullopt);

    const domain::Schedule& schedule() const { return m_schedule; }
    const std::optional<domain::ScheduleEntry>& entry() const { return m_entry; }
    const std::optional<QString>& key() const { return m_key; }
    QString toString() const override;

private:
    domain::Schedule m_schedule;
    std::optional<domain::ScheduleEntry> m_entry;
    std::optional<QString> m_key;
};

} // namespace ui
