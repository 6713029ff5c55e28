#include "application/light_management/group_management/group_state.h"

#include "foundation/text/text_form.h"

namespace app {

int GroupState::compareTo(const GroupState& other) const
{
    if (const int byName = name.compareTo(other.name); byName != 0)
        return byName;
    if (!group || !other.group)
        return (group ? 1 : 0) - (other.group ? 1 : 0);
    return group->id().compare(other.group->id());
}

QString GroupState::toString() const
{
    return foundation::TextForm(QStringLiteral("GroupState"))
        .field(QStringLiteral("name"), name)
        .field(QStringLiteral("group"), group)
        .field(QStringLiteral("isUpdating"), isUpdating)
        .toString();
}

} // namespace app
