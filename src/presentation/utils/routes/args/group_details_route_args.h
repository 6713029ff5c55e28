#pragma once

#include "domain/light_management/group/group.h"
#include "presentation/utils/routes/page_route_info.h"

#include <optional>

namespace ui {

// The group whose details the page shows; without one the page works on the lights that are in no group.
class GroupDetailsRouteArgs : public RouteArgs
{
public:
    explicit GroupDetailsRouteArgs(
        std::optional<domain::Group> group = std::nullopt, std::optional<QString> key = std::nullopt);

    const std::optional<domain::Group>& group() const { return m_group; }
    const std::optional<QString>& key() const { return m_key; }
    QString toString() const override;

private:
    std::optional<domain::Group> m_group;
    std::optional<QString> m_key;
};

} // namespace ui
