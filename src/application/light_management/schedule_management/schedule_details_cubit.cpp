#include "application/light_management/schedule_management/schedule_details_cubit.h"

#include "domain/light_management/domain_error/domain_error_exception.h"
#include "domain/light_management/schedule/schedule_repository.h"
#include "misc/state_listeners.h"

#include <QPointer>

#include <exception>

namespace app {

using domain::Schedule;

ScheduleDetailsCubit::ScheduleDetailsCubit(
    std::shared_ptr<domain::ScheduleRepository> schedules, Schedule schedule)
    : BlocListenersMixin(ScheduleDetailsState { std::move(schedule) })
    , m_schedules(std::move(schedules))
{
    foundation::listenToState(listeners(), *m_schedules,
        [this](const foundation::OrderedSet<Schedule>& set) { schedulesChanged(set); });
}

QCoro::Task<> ScheduleDetailsCubit::renameSchedule(QString name)
{
    if (domain::Name::validate(name) != domain::NameValidity::allowed)
        throw domain::DomainErrorException(domain::DomainError::nameValidation);
    QPointer self(this);
    const auto schedules = m_schedules;
    const Schedule former = state().schedule;
    const domain::Name newName = domain::Name::withoutValidation(name);
    showSchedule(Schedule(newName, former.id(), former.active(), former.entries()));
    // Renames what the repository holds now, so entries changed since this page opened stay as they are.
    auto rename = [newName](const Schedule& stored) {
        return Schedule(newName, stored.id(), stored.active(), stored.entries());
    };
    std::exception_ptr failure;
    try {
        auto renaming = schedules->handleUpdate(former.id(), std::move(rename));
        co_await std::move(renaming);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return;
    if (self)
        self->showSchedule(former);
    std::rethrow_exception(failure);
}

QCoro::Task<> ScheduleDetailsCubit::removeEntry(domain::ScheduleEntry entry)
{
    return m_schedules->updateEntry(state().schedule.id(), std::move(entry));
}

QCoro::Task<> ScheduleDetailsCubit::deleteSchedule()
{
    return m_schedules->deleteById(state().schedule.id());
}

void ScheduleDetailsCubit::schedulesChanged(const foundation::OrderedSet<Schedule>& schedules)
{
    for (const Schedule& schedule : schedules) {
        if (schedule.id() == state().schedule.id()) {
            emit(ScheduleDetailsState { state().schedule, schedule.entries() });
            return;
        }
    }
}

void ScheduleDetailsCubit::showSchedule(const Schedule& schedule)
{
    emit(ScheduleDetailsState { schedule, state().entries });
}

} // namespace app
