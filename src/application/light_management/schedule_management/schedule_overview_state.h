#pragma once

#include "domain/light_management/light_scene/light_scene.h"
#include "domain/light_management/schedule/schedule.h"
#include "foundation/containers/ordered_map.h"
#include "foundation/containers/ordered_set.h"

#include <QList>
#include <QString>

namespace app {

// The schedules of the controller in id order, the scenes each of them calls, and the multi-selection of
// the overview.
struct ScheduleOverviewState
{
    using ScenesBySchedule = foundation::OrderedMap<QString, foundation::OrderedSet<domain::LightScene>>;

    QList<domain::Schedule> schedules = {};
    ScenesBySchedule scheduleIdScenesMap = {};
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
