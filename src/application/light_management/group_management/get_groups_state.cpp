#include "application/light_management/group_management/get_groups_state.h"

#include "foundation/text/text_form.h"

namespace app {

foundation::OrderedSet<domain::Group> GetGroupsState::availableGroups() const
{
    foundation::OrderedSet<domain::Group> groups;
    if (status != GetGroupsStatus::groupStatesAvailable)
        return groups;
    for (const GroupState& row : groupStates) {
        if (row.group)
            groups.insert(*row.group);
    }
    return groups;
}

std::optional<domain::Group> GetGroupsState::availableGroup(const QString& id) const
{
    if (status != GetGroupsStatus::groupStatesAvailable)
        return std::nullopt;
    for (const GroupState& row : groupStates) {
        if (row.group && row.group->id() == id)
            return row.group;
    }
    return std::nullopt;
}

QString GetGroupsState::toString() const
{
    return foundation::TextForm(QStringLiteral("GetGroupsState"))
        .field(QStringLiteral("status"), status)
        .field(QStringLiteral("groupStates"), groupStates)
        .field(QStringLiteral("error"), error)
        .toString();
}

} // namespace app
