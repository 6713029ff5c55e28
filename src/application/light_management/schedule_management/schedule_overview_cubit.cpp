#include "application/light_management/schedule_management/schedule_overview_cubit.h"

#include "domain/light_management/domain_error/domain_error_exception.h"
#include "domain/light_management/light_scene/light_scene_repository.h"
#include "domain/light_management/schedule/schedule_repository.h"
#include "foundation/async/fire_and_forget.h"
#include "misc/state_listeners.h"

#include <QPointer>

namespace app {

using domain::Schedule;

namespace {

foundation::OrderedSet<QString> sceneIdsOf(const Schedule& schedule)
{
    foundation::OrderedSet<QString> ids;
    for (const domain::ScheduleEntry& entry : schedule.entries())
        ids.insert(entry.output().id());
    return ids;
}

} // namespace

ScheduleOverviewCubit::ScheduleOverviewCubit(std::shared_ptr<domain::ScheduleRepository> schedules,
    std::shared_ptr<domain::LightSceneRepository> scenes)
    : BlocListenersMixin(ScheduleOverviewState {})
    , m_schedules(std::move(schedules))
    , m_scenes(std::move(scenes))
{
    foundation::listenToState(listeners(), *m_schedules,
        [this](const foundation::OrderedSet<Schedule>& set) { schedulesChanged(set); });
}

QCoro::Task<> ScheduleOverviewCubit::createSchedule(QString name)
{
    if (domain::Name::validate(name) != domain::NameValidity::allowed)
        throw domain::DomainErrorException(domain::DomainError::nameValidation);
    const auto schedules = m_schedules;
    auto creating = schedules->createByName(std::move(name));
    co_await std::move(creating);
}

QCoro::Task<> ScheduleOverviewCubit::toggleSchedule(QString scheduleId, bool active)
{
    return m_schedules->activateSchedule(std::move(scheduleId), active);
}

void ScheduleOverviewCubit::selectSchedule(const Schedule& schedule)
{
    emit(state().selectSchedule(schedule));
}

void ScheduleOverviewCubit::clearSelection()
{
    ScheduleOverviewState next = state();
    next.selectedSchedules = {};
    emit(std::move(next));
}

void ScheduleOverviewCubit::disableSelection()
{
    ScheduleOverviewState next = state();
    next.selectedSchedules = {};
    next.isSelectionActive = false;
    emit(std::move(next));
}

QCoro::Task<> ScheduleOverviewCubit::deleteSelectedSchedules()
{
    QPointer self(this);
    const auto schedules = m_schedules;
    const foundation::OrderedSet<Schedule> selected = state().selectedSchedules;
    for (const Schedule& schedule : selected) {
        auto deleting = schedules->deleteById(schedule.id());
        co_await std::move(deleting);
        // A deleted schedule leaves the selection, so after a failure deleting again meets only the others.
        if (self)
            self->deselect(schedule);
    }
    if (self)
        self->disableSelection();
}

void ScheduleOverviewCubit::deselect(const Schedule& schedule)
{
    ScheduleOverviewState next = state();
    next.selectedSchedules.remove(schedule);
    emit(std::move(next));
}

void ScheduleOverviewCubit::schedulesChanged(const foundation::OrderedSet<Schedule>& schedules)
{
    emit(state().setSchedules(schedules));
    foundation::fireAndForget(
        lookUpScenes(state().schedules, ++m_lookups), QStringLiteral("schedule scenes"));
}

QCoro::Task<> ScheduleOverviewCubit::lookUpScenes(QList<Schedule> schedules, quint64 lookup)
{
    QPointer self(this);
    const auto scenes = m_scenes;
    // The tiles show only names: the scene list has them, without the groups' configuration that whole
    // scenes are assembled from.
    foundation::OrderedSet<QString> wanted;
    for (const Schedule& schedule : schedules) {
        for (const QString& id : sceneIdsOf(schedule))
            wanted.insert(id);
    }
    auto finding = scenes->findNamesByIds(std::move(wanted));
    const ScheduleOverviewState::SceneNames all = co_await std::move(finding);
    if (!self || self->m_lookups != lookup)
        co_return;
    ScheduleOverviewState::SceneNamesBySchedule found;
    for (const Schedule& schedule : schedules) {
        const foundation::OrderedSet<QString> ids = sceneIdsOf(schedule);
        ScheduleOverviewState::SceneNames called;
        for (const auto& [sceneId, name] : all) {
            if (ids.contains(sceneId))
                called.insert(sceneId, name);
        }
        found.insert(schedule.id(), std::move(called));
    }
    ScheduleOverviewState next = self->state();
    next.sceneNamesBySchedule = std::move(found);
    self->emit(std::move(next));
}

} // namespace app
