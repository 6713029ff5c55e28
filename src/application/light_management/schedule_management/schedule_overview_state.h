#pragma once

#include "domain/light_management/name_parameter/name.h"
#include "domain/light_management/schedule/schedule.h"
#include "foundation/containers/ordered_map.h"
#include "foundation/containers/ordered_set.h"

#include <QList>
#include <QString>

namespace app {

// The schedules of the controller in id order, the names of the scenes each of them calls (by scene id, in
// the order of the scene list), and the multi-selection of the overview.
struct ScheduleOverviewState
{
    using SceneNames = foundation::OrderedMap<QString, domain::Name>;
    using SceneNamesBySchedule = foundation::OrderedMap<QString, SceneNames>;

    QList<domain::Schedule> schedules = {};
    SceneNamesBySchedule sceneNamesBySchedule = {};
    foundation::OrderedSet<domain::Schedule> selectedSchedules = {};
    bool isSelectionActive = false;

    ScheduleOverviewState setSchedules(const foundation::OrderedSet<domain::Schedule>& set) const;
    // Toggles the schedule in the selection and enters selection mode.
    ScheduleOverviewState selectSchedule(const domain::Schedule& schedule) const;
    foundation::OrderedSet<QString> getSceneNamesOfSchedule(const QString& scheduleId) const;

    QString toString() const;
    friend bool operator==(const ScheduleOverviewState&, const ScheduleOverviewState&) = default;
};

} // namespace app
