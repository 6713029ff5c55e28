#pragma once

#include "application/light_management/schedule_management/event_configuration_state.h"
#include "application/light_management/schedule_management/time_configuration_type.h"
#include "application/utils/bloc_listeners_mixin.h"
#include "foundation/async/async_mutex.h"
#include "foundation/state/cubit.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace domain {
class LightSceneRepository;
class LocationService;
class ScheduleRepository;
} // namespace domain

namespace app {

// The editor of one schedule entry, new or stored: its scene, kind, time or sun window, offset and
// weekdays, whether it may be saved, and the save itself.
class EventConfigurationCubit : public BlocListenersMixin<foundation::Cubit<EventConfigurationState>>
{
public:
    // The greatest shift of a sunrise or sunset entry, either way, in minutes.
    static constexpr int maxOffsetMinutes = 180;

    EventConfigurationCubit(std::shared_ptr<domain::LightSceneRepository> scenes,
        std::shared_ptr<domain::ScheduleRepository> schedules,
        std::shared_ptr<domain::LocationService> location, domain::Schedule schedule,
        std::optional<domain::ScheduleEntry> entry);

    void setType(ScheduleEventType type);
    // Clamped to -180..180.
    void setOffset(int minutes);
    void setSelectedScene(domain::LightScene scene);
    // Adds the day, or removes it when it is selected.
    void selectWeekday(domain::Weekday day);
    void setTimeConfigActive(bool active, TimeConfigurationType type);
    // Whether the time was taken: a window end must stay strictly before the latest (or 23:59) or strictly
    // after the earliest (or 00:00) time.
    bool setSelectedTime(foundation::Time time, TimeConfigurationType type);
    // Stores the entry the state describes in place of the one saved before; saves run one after another.
    // Without a scene or event nothing is written. A failed write keeps the former entry and reaches the
    // caller.
    QCoro::Task<> saveConfiguration();

private:
    QCoro::Task<> readEntry(domain::ScheduleEntry entry);
    void showEntryTimes(const domain::ScheduleEntry& entry);
    // Waits for the saves before it, then replaces the entry they stored.
    QCoro::Task<> storeEntry(domain::ScheduleEntry entry);

    std::shared_ptr<domain::LightSceneRepository> m_scenes;
    std::shared_ptr<domain::ScheduleRepository> m_schedules;
    std::shared_ptr<domain::LocationService> m_location;
    foundation::AsyncMutex m_saves;
    // The entry as the controller holds it after the last save (or as opened); shared with running saves,
    // which replace it whether or not the editor is still open.
    std::shared_ptr<std::optional<domain::ScheduleEntry>> m_stored;
};

} // namespace app
