#pragma once

#include "domain/light_management/group/group.h"
#include "presentation/utils/routes/page_route_info.h"

#include <optional>

namespace ui {

// The group whose details the floor-plan page shows.
class FloorPlanGroupDetailsRouteArgs : public RouteArgs
{
public:
    explicit FloorPlanGroupDetailsRouteArgs(domain::Group group, std::optional<QString> key = std::nullopt);

    const domain::Group& group() const { return m_group; }
    const std::optional<QString>& key() const { return m_key; }
    QString toString() const override;

private:
    domain::Group m_group;
    std::optional<QString> m_key;
};

} // namespace ui
