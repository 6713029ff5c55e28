#pragma once

#include "domain/light_management/group/group.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace domain {

// What the controller measures for a group, beyond the group's own record.
class GroupAdapter
{
public:
    virtual ~GroupAdapter() = default;

    // The current value of the group's light sensors, read from the controller; none when the group has
    // no light sensor group.
    virtual QCoro::Task<std::optional<int>> lightSensorGroupValueForGroup(Group group) = 0;
};

} // namespace domain
