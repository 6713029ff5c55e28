#pragma once

#include "application/light_management/group_management/get_groups_status.h"
#include "application/light_management/group_management/group_state.h"
#include "domain/light_management/domain_error/domain_error.h"
#include "foundation/containers/ordered_set.h"

#include <QList>

#include <optional>

namespace app {

// The group list: its status, the sorted rows while available, the error after a failed load.
struct GetGroupsState
{
    GetGroupsStatus status = GetGroupsStatus::initial;
    QList<GroupState> groupStates = {};
    std::optional<domain::DomainError> error = std::nullopt;

    // The groups of the rows that have one, in row order; none unless rows are available.
    foundation::OrderedSet<domain::Group> availableGroups() const;
    // The first of them with that id, found without copying the hundreds of others.
    std::optional<domain::Group> availableGroup(const QString& id) const;

    QString toString() const;
    friend bool operator==(const GetGroupsState&, const GetGroupsState&) = default;
};

} // namespace app
