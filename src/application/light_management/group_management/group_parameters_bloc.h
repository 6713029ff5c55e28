#pragma once

#include "application/light_management/group_management/group_parameters_event.h"
#include "application/light_management/utils/update_state/update_state_publisher.h"
#include "foundation/state/bloc.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <memory>

namespace domain {
class GroupRepository;
}

namespace app {

// Applies light parameters to groups. Every event is handled at once, also while earlier ones still run;
// none is refused. The controller requests keep the order of the events.
class GroupParametersBloc : public UpdateStatePublisher<domain::Group,
                                foundation::Bloc<GroupParametersEvent, UpdateStatePtr<domain::Group>>>
{
public:
    GroupParametersBloc(
        std::shared_ptr<domain::GroupRepository> groups, std::shared_ptr<foundation::EventBus> bus);

private:
    static QCoro::Task<> onChangeGroupParameter(QPointer<GroupParametersBloc> self,
        std::shared_ptr<domain::GroupRepository> groups, ChangeGroupParameter event);
};

} // namespace app
