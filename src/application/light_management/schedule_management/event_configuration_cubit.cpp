/*
 * Edits one schedule entry by copying the current state, changing the copy and emitting it. The
 * constructor seeds the state, follows location and schedule changes, and for an existing entry
 * starts readEntry(), which fills in its type, times and scene. A save takes the entry from the
 * state and passes it to storeEntry(), where a mutex puts saves in sequence. The last stored entry
 * lives in shared memory, so each save knows which entry it replaces even after the editor has
 * closed.
 */
#include "application/light_management/schedule_management/event_configuration_cubit.h"

#include "domain/light_management/light_scene/light_scene_repository.h"
#include "domain/light_management/location/location_service.h"
#include "domain/light_management/schedule/schedule_repository.h"
#include "foundation/async/exception_text.h"
#include "foundation/async/fire_and_forget.h"
#include "misc/logger.h"
#include "misc/state_listeners.h"

#include <QPointer>

#include <algorithm>

namespace app {

using domain::Schedule;
using domain::ScheduleEntry;
using domain::Weekday;
using foundation::Time;

namespace {

domain::Weekdays workdays()
{
    domain::Weekdays days;
    for (Weekday day : { Weekday::mon, Weekday::tue, Weekday::wed, Weekday::thu, Weekday::fri })
        days.insert(day);
    return days;
}

// A new entry starts with Monday to Friday selected, an existing one with its own days. The entry
// also becomes initialEntry, against which canSave() looks for changes.
EventConfigurationState initialState(
    Schedule schedule, const std::optional<ScheduleEntry>& entry, const domain::LocationInfo& location)
{
    domain::Weekdays days = entry ? entry->event().weekdays() : workdays();
    return EventConfigurationState { std::move(schedule), std::move(days), location, entry };
}

} // namespace

// The base class is initialised before the members, so location->state() reads the parameter
// before it is moved into m_location. `location` must therefore not be null.
EventConfigurationCubit::EventConfigurationCubit(std::shared_ptr<domain::LightSceneRepository> scenes,
    std::shared_ptr<domain::ScheduleRepository> schedules, std::shared_ptr<domain::LocationService> location,
    Schedule schedule, std::optional<ScheduleEntry> entry)
    : BlocListenersMixin(initialState(std::move(schedule), entry, location->state()))
    , m_scenes(std::move(scenes))
    , m_schedules(std::move(schedules))
    , m_location(std::move(location))
    , m_stored(std::make_shared<std::optional<ScheduleEntry>>(entry))
{
    foundation::listenToState(
        listeners(), *m_location,
        [this](const domain::LocationInfo& info) {
            // Replaces only the location, leaving the user's input alone; window ends without a
            // chosen time follow the new limits.
            EventConfigurationState next = state();
            next.locationInfo = info;
            emit(std::move(next));
        },
        false);
    foundation::listenToState(
        listeners(), *m_schedules,
        [this](const foundation::OrderedSet<Schedule>& set) {
            const auto found = std::ranges::find_if(
                set, [this](const Schedule& schedule) { return schedule.id() == state().schedule.id(); });
            // When the set lacks this schedule, the editor keeps the version it last had.
            if (found == set.end())
                return;
            EventConfigurationState next = state();
            next.schedule = *found;
            emit(std::move(next));
        },
        false);
    // `entry` is moved only here, after the state and m_stored have taken their copies. The task
    // runs up to its first suspension inside this call, so type and times are set before the
    // constructor returns, while the scene may arrive later.
    if (entry)
        foundation::fireAndForget(readEntry(std::move(*entry)), QStringLiteral("schedule entry"));
}

// Leaves the times, switches and offset as they are, so switching the type back brings the former
// input into use again.
void EventConfigurationCubit::setType(ScheduleEventType type)
{
    EventConfigurationState next = state();
    next.eventType = type;
    emit(std::move(next));
}

void EventConfigurationCubit::setOffset(int minutes)
{
    EventConfigurationState next = state();
    // For example, 200 becomes 180 and -200 becomes -180, while 45 stays.
    next.offsetMinutes = std::clamp(minutes, -maxOffsetMinutes, maxOffsetMinutes);
    emit(std::move(next));
}

void EventConfigurationCubit::setSelectedScene(domain::LightScene scene)
{
    EventConfigurationState next = state();
    next.selectedScene = std::move(scene);
    emit(std::move(next));
}

void EventConfigurationCubit::selectWeekday(Weekday day)
{
    EventConfigurationState next = state();
    // A failed removal means the day was not selected, so it is added. The last day can be removed
    // too; canSave() then refuses the empty selection.
    if (!next.selectedWeekdays.remove(day))
        next.selectedWeekdays.insert(day);
    emit(std::move(next));
}

// Only the two window ends have a switch; absTime changes nothing. Switching an end off keeps its
// time for later.
void EventConfigurationCubit::setTimeConfigActive(bool active, TimeConfigurationType type)
{
    EventConfigurationState next = state();
    if (type == TimeConfigurationType::notEarlierThen)
        next.isMinTimeConfigActive = active;
    else if (type == TimeConfigurationType::notLaterThen)
        next.isMaxTimeConfigActive = active;
    emit(std::move(next));
}

bool EventConfigurationCubit::setSelectedTime(Time time, TimeConfigurationType type)
{
    EventConfigurationState next = state();
    bool taken = true;
    switch (type) {
    case TimeConfigurationType::absTime:
        next.selectedAbsoluteTime = time;
        break;
    case TimeConfigurationType::notEarlierThen:
        // Compares with the stored latest time even when its switch is off. With 06:00 stored,
        // 05:59 is taken and 06:00 refused; with none stored, 23:59 itself is refused.
        taken = time < next.astroMaxTime.value_or(Time(23, 59));
        if (taken)
            next.astroMinTime = time;
        break;
    case TimeConfigurationType::notLaterThen:
        // The mirrored check: with 05:00 stored as earliest, 05:01 is taken and 05:00 refused;
        // with none stored, 00:00 is refused.
        taken = time > next.astroMinTime.value_or(Time(0, 0));
        if (taken)
            next.astroMaxTime = time;
        break;
    }
    emit(std::move(next));
    return taken;
}

QCoro::Task<> EventConfigurationCubit::saveConfiguration()
{
    // Takes the entry as it is at the time of the call, so edits made while this save waits its
    // turn are not part of it.
    std::optional<ScheduleEntry> entry = state().entryToSave();
    if (!entry)
        co_return;
    auto storing = storeEntry(std::move(*entry));
    co_await std::move(storing);
}

QCoro::Task<> EventConfigurationCubit::readEntry(ScheduleEntry entry)
{
    // This and the next call run before the first wait, while the cubit is certain to exist, so
    // they need no QPointer check.
    setType(scheduleTypeOfEvent(entry.event()));
    showEntryTimes(entry);
    QPointer self(this);
    const auto scenes = m_scenes;
    const QString sceneId = entry.output().id();
    std::optional<domain::LightScene> scene;
    try {
        foundation::OrderedSet<QString> ids;
        ids.insert(sceneId);
        auto finding = scenes->findByIds(std::move(ids));
        const foundation::OrderedSet<domain::LightScene> found = co_await std::move(finding);
        const auto match = std::ranges::find_if(
            found, [&sceneId](const domain::LightScene& candidate) { return candidate.id() == sceneId; });
        if (match != found.end())
            scene = *match;
    } catch (...) {
        // A failed read is only logged. The editor then has no scene from this entry, and
        // entryToSave() gives nothing until one is selected.
        foundation::log(QStringLiteral("Could not read the scene of a schedule entry: ")
            + foundation::currentExceptionText());
    }
    if (!self || !scene)
        co_return;
    self->setSelectedScene(std::move(*scene));
}

void EventConfigurationCubit::showEntryTimes(const ScheduleEntry& entry)
{
    EventConfigurationState next = state();
    entry.event().when(
        [&next](const domain::ScheduleEvent::AbsoluteTime& absolute) {
            next.selectedAbsoluteTime = absolute.time;
        },
        [&next](const domain::ScheduleEvent::Astro& astro) {
            const domain::LocationInfo& location = next.locationInfo;
            // A bound that the location counts as its default is shown as not set, with its switch
            // off. This is the counterpart of windowEnd(), which puts the location's limit back
            // when the event is built.
            next.astroMinTime = location.isDefaultMinTime(astro.minTime) ? std::nullopt
                                                                         : std::optional<Time>(astro.minTime);
            next.astroMaxTime = location.isDefaultMaxTime(astro.maxTime) ? std::nullopt
                                                                         : std::optional<Time>(astro.maxTime);
            next.isMinTimeConfigActive = next.astroMinTime.has_value();
            next.isMaxTimeConfigActive = next.astroMaxTime.has_value();
            next.offsetMinutes = astro.offset;
        });
    emit(std::move(next));
}

QCoro::Task<> EventConfigurationCubit::storeEntry(ScheduleEntry entry)
{
    QPointer self(this);
    const auto schedules = m_schedules;
    const auto stored = m_stored;
    // Read before the first wait, because state() needs the cubit and it may be gone afterwards.
    const QString scheduleId = state().schedule.id();
    auto locking = m_saves.lock();
    // The guard holds the lock until the coroutine ends, also when the write throws, so a failed
    // save does not block the next one.
    const foundation::AsyncLockGuard guard = co_await std::move(locking);
    // *stored is read only once the lock is held. If the editor opened with A and saves B and then
    // C, the calls replace A with B and then B with C. A new entry has nothing to replace at
    // first. If the write throws, *stored keeps its former value.
    auto writing = schedules->updateEntry(scheduleId, *stored, entry);
    co_await std::move(writing);
    *stored = entry;
    if (!self)
        co_return;
    // Starts from the present state, not the one at the time of saving, so edits made during the
    // write survive. Only the entry that canSave() compares with is replaced.
    EventConfigurationState next = self->state();
    next.initialEntry = std::move(entry);
    self->emit(std::move(next));
}

} // namespace app
