#include "application/light_management/group_management/group_parameters_bloc.h"

#include "application/light_management/utils/update_state/update_failure.h"
#include "application/light_management/utils/update_state/update_finished.h"
#include "domain/light_management/group/group_repository.h"
#include "foundation/async/time_source.h"

#include <chrono>

namespace app {
namespace {

using domain::Group;
using Data = UpdateState<Group>::Data;

// The controller applies a parameter to the lights only after its answer; readers reload after this.
constexpr std::chrono::milliseconds settleDelay { 100 };

Data withParameter(const ChangeGroupParameter& event)
{
    Data changed;
    for (const Group& group : event.groups) {
        const Group base = event.deactivateAutomatics ? group.deactivateAllAutomaticControls() : group;
        changed.insert(base.setLightParameter(event.parameter));
    }
    return changed;
}

} // namespace

GroupParametersBloc::GroupParametersBloc(
    std::shared_ptr<domain::GroupRepository> groups, std::shared_ptr<foundation::EventBus> bus)
    : UpdateStatePublisher(std::move(bus))
{
    on<ChangeGroupParameter>([self = QPointer(this), groups = std::move(groups)](
                                 ChangeGroupParameter event, foundation::Emitter<UpdateStatePtr<Group>>) {
        return onChangeGroupParameter(self, groups, std::move(event));
    });
}

QCoro::Task<> GroupParametersBloc::onChangeGroupParameter(QPointer<GroupParametersBloc> self,
    std::shared_ptr<domain::GroupRepository> groups, ChangeGroupParameter event)
{
    if (!self)
        co_return;
    self->publish(std::make_shared<const UpdateInProgress<Group>>(event.groups));
    CommandEnd<Group> end;
    try {
        const Data changed = withParameter(event);
        auto writing = groups->updateGroupsLightParameters(changed);
        co_await std::move(writing);
        co_await foundation::delay(settleDelay);
        end.state = std::make_shared<const UpdateFinished<Group>>(changed);
    } catch (...) {
        end = CommandEnd<Group>::failed(std::current_exception());
    }
    endCommand(self, end);
}

} // namespace app
