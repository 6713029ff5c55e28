#pragma once

#include "domain/light_management/schedule/schedule.h"
#include "presentation/utils/routes/page_route_info.h"

#include <optional>

namespace ui {

// The schedule whose details the page shows.
class ScheduleDetailsRouteArgs : public RouteArgs
{
public:
    explicit ScheduleDetailsRouteArgs(domain::Schedule schedule, std::optional<QString> key = std::nullopt);

    const domain::Schedule& schedule() const { return m_schedule; }
    const std::optional<QString>& key() const { return m_key; }
    QString toString() const override;

private:
    domain::Schedule m_schedule;
    std::optional<QString> m_key;
};

} // namespace ui
