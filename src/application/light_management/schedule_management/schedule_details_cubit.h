#pragma once

#include "application/light_management/schedule_management/schedule_details_state.h"
#include "application/utils/bloc_listeners_mixin.h"
#include "foundation/state/cubit.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace domain {
class ScheduleRepository;
}

namespace app {

// One schedule's details: its entries as the repository holds them, renaming it, removing an entry and
// deleting it. Failures of writes reach the caller.
class ScheduleDetailsCubit : public BlocListenersMixin<foundation::Cubit<ScheduleDetailsState>>
{
public:
    ScheduleDetailsCubit(std::shared_ptr<domain::ScheduleRepository> schedules, domain::Schedule schedule);

    // Shows the trimmed name at once; a failed write shows the former name again. A name that Name.validate
    // refuses throws DomainErrorException(nameValidation) and writes nothing.
    QCoro::Task<> renameSchedule(QString name);
    QCoro::Task<> removeEntry(domain::ScheduleEntry entry);
    QCoro::Task<> deleteSchedule();

private:
    void schedulesChanged(const foundation::OrderedSet<domain::Schedule>& schedules);
    void showSchedule(const domain::Schedule& schedule);

    std::shared_ptr<domain::ScheduleRepository> m_schedules;
};

} // namespace app
