#pragma once

#include "application/light_management/utils/update_state/update_state_publisher.h"
#include "application/utils/busy_blocking_mixin.h"
#include "domain/light_management/group/group.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <memory>
#include <optional>

namespace domain {
class GroupRepository;
}

namespace app {

// Creates, deletes, renames and recolours light groups. Deleting, renaming and recolouring are ignored
// while one of them runs; a creation is refused while a rename, deletion, recolouring or another creation
// runs.
class GroupManagementCubit : public BusyBlockingMixin<UpdateStatePublisher<domain::Group>>
{
public:
    GroupManagementCubit(
        std::shared_ptr<domain::GroupRepository> groups, std::shared_ptr<foundation::EventBus> bus);

    // The created group; none when refused or failed (the failure is published).
    QCoro::Task<std::optional<domain::Group>> createGroup(QString name);
    // One after another in list order; a failure leaves the groups deleted so far deleted.
    QCoro::Task<> deleteGroups(QList<domain::Group> groups);
    QCoro::Task<> renameGroup(domain::Group group, QString name);
    // -1 for no colour.
    QCoro::Task<> changeGroupColor(domain::Group group, int color);

private:
    enum class Change { rename, color };

    // Writes the changed group and publishes the finished state of that kind of change.
    QCoro::Task<> storeChange(domain::Group changed, Change change);

    std::shared_ptr<domain::GroupRepository> m_groups;
    bool m_creating = false;
};

} // namespace app
