#pragma once

#include "application/light_management/schedule_management/schedule_overview_state.h"
#include "application/utils/bloc_listeners_mixin.h"
#include "foundation/state/cubit.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace domain {
class LightSceneRepository;
class ScheduleRepository;
} // namespace domain

namespace app {

// The schedule overview: every schedule of the repository's set in id order, the scenes their entries call,
// creation, switching on and off, and a multi-selection for deleting several schedules. Changes arrive
// through the repository's set; failures of writes reach the caller.
class ScheduleOverviewCubit : public BlocListenersMixin<foundation::Cubit<ScheduleOverviewState>>
{
public:
    ScheduleOverviewCubit(std::shared_ptr<domain::ScheduleRepository> schedules,
        std::shared_ptr<domain::LightSceneRepository> scenes);

    // Throws DomainErrorException(nameValidation), writing nothing, for a name that Name.validate refuses.
    QCoro::Task<> createSchedule(QString name);
    QCoro::Task<> toggleSchedule(QString scheduleId, bool active);
    void selectSchedule(const domain::Schedule& schedule);
    void clearSelection();
    void disableSelection();
    // One after another in selection order; a failure ends the run with the schedules not yet deleted still
    // selected and the selection active.
    QCoro::Task<> deleteSelectedSchedules();

private:
    void deselect(const domain::Schedule& schedule);
    void schedulesChanged(const foundation::OrderedSet<domain::Schedule>& schedules);
    // Publishes the scenes of the listed schedules, unless a newer lookup has started meanwhile.
    QCoro::Task<> lookUpScenes(QList<domain::Schedule> schedules, quint64 lookup);

    std::shared_ptr<domain::ScheduleRepository> m_schedules;
    std::shared_ptr<domain::LightSceneRepository> m_scenes;
    quint64 m_lookups = 0;
};

} // namespace app
