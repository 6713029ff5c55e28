#include "application/light_management/schedule_management/schedule_overview_state.h"

#include "foundation/text/text_form.h"

#include <algorithm>

namespace app {

using domain::Schedule;

ScheduleOverviewState ScheduleOverviewState::setSchedules(const foundation::OrderedSet<Schedule>& set) const
{
    ScheduleOverviewState next = *this;
    next.schedules = QList<Schedule>(set.begin(), set.end());
    std::stable_sort(next.schedules.begin(), next.schedules.end(),
        [](const Schedule& a, const Schedule& b) { return a.compareTo(b) < 0; });
    return next;
}

ScheduleOverviewState ScheduleOverviewState::selectSchedule(const Schedule& schedule) const
{
    ScheduleOverviewState next = *this;
    if (next.selectedSchedules.contains(schedule))
        next.selectedSchedules.remove(schedule);
    else
        next.selectedSchedules.insert(schedule);
    next.isSelectionActive = true;
    return next;
}

foundation::OrderedSet<QString> ScheduleOverviewState::getSceneNamesOfSchedule(
    const QString& scheduleId) const
{
    foundation::OrderedSet<QString> names;
    if (const SceneNames* called = sceneNamesBySchedule.find(scheduleId)) {
        for (const auto& [sceneId, name] : *called)
            names.insert(name.text());
    }
    return names;
}

QString ScheduleOverviewState::toString() const
{
    return foundation::TextForm(QStringLiteral("ScheduleOverviewState"))
        .field(QStringLiteral("schedules"), schedules)
        .field(QStringLiteral("sceneNamesBySchedule"), sceneNamesBySchedule)
        .field(QStringLiteral("selectedSchedules"), selectedSchedules)
        .field(QStringLiteral("isSelectionActive"), isSelectionActive)
        .toString();
}

} // namespace app
