#include "application/light_management/group_management/group_management_cubit.h"

#include "application/light_management/utils/update_state/create_group_finished.h"
#include "application/light_management/utils/update_state/delete_group_finished.h"
#include "application/light_management/utils/update_state/rename_group_finished.h"
#include "application/light_management/utils/update_state/update_failure.h"
#include "domain/light_management/group/group_repository.h"

#include <QPointer>

namespace app {
namespace {

using domain::Group;
using Data = UpdateState<Group>::Data;

// Clears the creation mark however the creation ends, unless the holder is gone.
class CreationMark
{
public:
    CreationMark(QPointer<GroupManagementCubit> holder, bool& mark)
        : m_holder(std::move(holder))
        , m_mark(mark)
    {
        m_mark = true;
    }
    ~CreationMark()
    {
        if (m_holder)
            m_mark = false;
    }
    CreationMark(const CreationMark&) = delete;
    CreationMark& operator=(const CreationMark&) = delete;

private:
    QPointer<GroupManagementCubit> m_holder;
    bool& m_mark;
};

} // namespace

GroupManagementCubit::GroupManagementCubit(
    std::shared_ptr<domain::GroupRepository> groups, std::shared_ptr<foundation::EventBus> bus)
    : BusyBlockingMixin(std::move(bus))
    , m_groups(std::move(groups))
{
}

QCoro::Task<std::optional<Group>> GroupManagementCubit::createGroup(QString name)
{
    // A second creation while one runs would send a second group of the same name.
    if (isCurrentlyBusy() || m_creating)
        co_return std::nullopt;
    QPointer self(this);
    const CreationMark mark(self, m_creating);
    const auto groups = m_groups;
    CommandEnd<Group> end;
    std::optional<Group> created;
    try {
        auto creating = groups->create(Group::createNew(name));
        created = co_await std::move(creating);
        end.state = std::make_shared<const CreateGroupFinished>(Data { *created });
    } catch (...) {
        created.reset();
        end = CommandEnd<Group>::failed(std::current_exception());
    }
    endCommand(self, end);
    co_return created;
}

QCoro::Task<> GroupManagementCubit::deleteGroups(QList<Group> groups)
{
    if (isCurrentlyBusy())
        co_return;
    QPointer self(this);
    const auto repository = m_groups;
    publish(std::make_shared<const UpdateInProgress<Group>>(Data(groups)));
    CommandEnd<Group> end;
    try {
        for (const Group& group : groups) {
            auto deleting = repository->deleteById(group.id());
            co_await std::move(deleting);
        }
        end.state = DeleteGroupFinished::allDataAffected();
    } catch (...) {
        end = CommandEnd<Group>::failed(std::current_exception());
    }
    endCommand(self, end);
}

QCoro::Task<> GroupManagementCubit::renameGroup(Group group, QString name)
{
    if (isCurrentlyBusy())
        co_return;
    publish(std::make_shared<const UpdateInProgress<Group>>(Data { group }));
    std::optional<domain::DomainError> invalid;
    std::optional<Group> renamed;
    try {
        renamed = group.rename(name);
    } catch (const domain::DomainErrorException& error) {
        invalid = error.error();
    }
    if (invalid) {
        publish(std::make_shared<const UpdateFailure<Group>>(*invalid));
        co_return;
    }
    auto storing = storeChange(std::move(*renamed), Change::rename);
    co_await std::move(storing);
}

QCoro::Task<> GroupManagementCubit::changeGroupColor(Group group, int color)
{
    if (isCurrentlyBusy())
        co_return;
    publish(std::make_shared<const UpdateInProgress<Group>>(Data { group }));
    auto storing = storeChange(group.copyWith({ .newColor = color }), Change::color);
    co_await std::move(storing);
}

QCoro::Task<> GroupManagementCubit::storeChange(Group changed, Change change)
{
    QPointer self(this);
    const auto groups = m_groups;
    CommandEnd<Group> end;
    try {
        auto updating = groups->update(std::move(changed));
        const Group stored = co_await std::move(updating);
        if (change == Change::rename)
            end.state = std::make_shared<const RenameGroupFinished>(Data { stored });
        else
            end.state = std::make_shared<const UpdateFinished<Group>>(Data { stored });
    } catch (...) {
        end = CommandEnd<Group>::failed(std::current_exception());
    }
    endCommand(self, end);
}

} // namespace app
