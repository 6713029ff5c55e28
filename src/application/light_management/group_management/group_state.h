#pragma once

#include "domain/light_management/group/group.h"
#include "domain/light_management/name_parameter/name.h"

#include <QString>

#include <optional>

namespace app {

// One row of the group list: the name shown, the group once it is read, and whether a change of it runs.
struct GroupState
{
    domain::Name name;
    std::optional<domain::Group> group;
    bool isUpdating = false;

    // Name order (case-insensitive, numbers by value), then rows without a group first, then group ids:
    // a total order, so equal names never leave the order to chance.
    int compareTo(const GroupState& other) const;

    QString toString() const;
    friend bool operator==(const GroupState&, const GroupState&) = default;
};

} // namespace app
