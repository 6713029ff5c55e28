/*
 * Drives the editor for one schedule entry from opening through editing to saving, against a
 * logged-in session with a simulated controller. Most editing rules are rows of one table: each
 * row opens an editor, applies steps to it and checks the resulting state. The saving tests look
 * at the request sent, at the entries the repository then holds and at whether the editor can
 * still save. Scene lookup and saving are asynchronous, so those tests run the task and let the
 * session settle before they read state. The scene picker is checked at the end.
 */
#include "application/light_management/schedule_management/event_configuration_cubit.h"
#include "application/light_management/schedule_management/event_scenes_selection_cubit.h"
#include "domain/light_management/location/location_service.h"
#include "domain/light_management/schedule/schedule_repository.h"
#include "schedule_session_fixture.h"
#include "support/controller/lost_answer.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using app::EventConfigurationCubit;
using app::ScheduleEventType;
using app::TimeConfigurationType;
using domain::ScheduleEntry;
using domain::ScheduleEvent;
using domain::Weekday;
using foundation::Time;

// Only the coordinates vary. The first two times are the sunrise window, 04:50 to 08:20, which
// OpensAStoredEntry repeats in its stored entry; changing them here without changing them there
// breaks that test.
domain::LocationInfo locationAt(double latitude, double longitude)
{
    return domain::LocationInfo(
        domain::LocationCoords(latitude, longitude), Time(4, 50), Time(8, 20), Time(16, 10), Time(21, 40));
}

// Adds a location to the three schedules of the base fixture, along with helpers that open an
// editor on one of them.
class EventEditorTest : public test::light_management::ScheduleSessionFixture
{
protected:
    void SetUp() override
    {
        ScheduleSessionFixture::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so it has to be tested here
        // before the session is used.
        if (HasFatalFailure())
            return;
        // Both coordinates are non-zero, so sun entries do not ask for the location unless a test
        // sets another one.
        get<domain::LocationService>()->setValue(locationAt(48.2, 11.25));
    }

    // Without an entry the editor starts a new one; with an entry it edits that one. The schedule
    // is handed over as the repository holds it at this call.
    std::shared_ptr<EventConfigurationCubit> editor(
        const char* scheduleId, std::optional<ScheduleEntry> entry = {})
    {
        return registry.getWith<EventConfigurationCubit>(held(scheduleId), std::move(entry));
    }
    // The editor of a new entry in "2" for Morning at 07:05 on Monday and Wednesday.
    std::shared_ptr<EventConfigurationCubit> morningEditor()
    {
        auto cubit = editor("2");
        cubit->setSelectedScene(scene("sc1"));
        cubit->setSelectedTime(Time(7, 5), TimeConfigurationType::absTime);
        // A new entry starts with Monday to Friday selected and selectWeekday toggles a day, so
        // these three calls switch days off and leave Monday and Wednesday.
        for (Weekday day : { Weekday::tue, Weekday::thu, Weekday::fri })
            cubit->selectWeekday(day);
        return cubit;
    }
};

// One row of the editing table. The check sees only the final state, so expectations about return
// values or states in between stand inside the steps.
struct EditorCase
{
    const char* name;
    // Decides which existing entries the new one can collide with: "2" has none, "10" has a
    // sunrise entry on Monday.
    const char* scheduleId;
    std::function<void(EventConfigurationCubit&)> steps;
    std::function<void(const app::EventConfigurationState&)> check;
};

// An end without a value means that no limit is set on that side.
void expectWindow(
    const app::EventConfigurationState& state, std::optional<Time> earliest, std::optional<Time> latest)
{
    EXPECT_EQ(state.astroMinTime, earliest);
    EXPECT_EQ(state.astroMaxTime, latest);
}

TEST_F(EventEditorTest, EditsTheStateOfANewEntry)
{
    const EditorCase cases[] = {
        { "a new entry: fixed time on workdays, nothing chosen", "2", [](EventConfigurationCubit&) {},
            [](const app::EventConfigurationState& state) {
                EXPECT_EQ(state.eventType, ScheduleEventType::absoluteTime);
                EXPECT_EQ(state.selectedWeekdays,
                    domain::Weekdays(
                        { Weekday::mon, Weekday::tue, Weekday::wed, Weekday::thu, Weekday::fri }));
                // Each operand converts to bool, so one expectation covers all three being unset.
                EXPECT_FALSE(state.selectedScene || state.selectedAbsoluteTime || state.initialEntry);
                EXPECT_FALSE(state.canSave());
            } },
        { "scene and time chosen", "2",
            [this](EventConfigurationCubit& cubit) {
                cubit.setSelectedScene(scene("sc1"));
                cubit.setSelectedTime(Time(7, 0), TimeConfigurationType::absTime);
            },
            [](const app::EventConfigurationState& state) { EXPECT_TRUE(state.canSave()); } },
        { "no weekday left", "2",
            [this](EventConfigurationCubit& cubit) {
                cubit.setSelectedScene(scene("sc1"));
                cubit.setSelectedTime(Time(7, 0), TimeConfigurationType::absTime);
                // The five calls toggle off all the preselected days, which leaves a complete
                // entry except for its weekdays.
                for (Weekday day : { Weekday::mon, Weekday::tue, Weekday::wed, Weekday::thu, Weekday::fri })
                    cubit.selectWeekday(day);
            },
            [](const app::EventConfigurationState& state) {
                EXPECT_TRUE(state.selectedWeekdays.isEmpty());
                EXPECT_FALSE(state.canSave());
            } },
        { "sunrise with the earliest-time switch on and no time", "2",
            [this](EventConfigurationCubit& cubit) {
                cubit.setSelectedScene(scene("sc1"));
                cubit.setType(ScheduleEventType::sunrise);
                // Scene and weekdays are in place here, which leaves the switched-on limit without
                // a time as the missing part.
                cubit.setTimeConfigActive(true, TimeConfigurationType::notEarlierThen);
            },
            [](const app::EventConfigurationState& state) { EXPECT_FALSE(state.canSave()); } },
        { "window rule: 23:59 as earliest with no latest is refused", "2",
            [](EventConfigurationCubit& cubit) {
                // A limit has to leave room for the other end within the day: nothing comes after
                // 23:59 and nothing before 00:00. A refused time returns false and leaves the
                // state as it was.
                EXPECT_FALSE(cubit.setSelectedTime(Time(23, 59), TimeConfigurationType::notEarlierThen));
                EXPECT_FALSE(cubit.setSelectedTime(Time(0, 0), TimeConfigurationType::notLaterThen));
            },
            [](const app::EventConfigurationState& state) {
                expectWindow(state, std::nullopt, std::nullopt);
            } },
        { "window rule: a time equal to the other end is refused", "2",
            [](EventConfigurationCubit& cubit) {
                EXPECT_TRUE(cubit.setSelectedTime(Time(6, 0), TimeConfigurationType::notEarlierThen));
                EXPECT_TRUE(cubit.setSelectedTime(Time(9, 30), TimeConfigurationType::notLaterThen));
                // With a window of 06:00 to 09:30, an earliest time of 09:30 or a latest of 06:00
                // would make both ends equal, so both are refused. 09:29 is still before 09:30 and
                // is accepted, giving a window of one minute.
                EXPECT_FALSE(cubit.setSelectedTime(Time(9, 30), TimeConfigurationType::notEarlierThen));
                EXPECT_FALSE(cubit.setSelectedTime(Time(6, 0), TimeConfigurationType::notLaterThen));
                EXPECT_TRUE(cubit.setSelectedTime(Time(9, 29), TimeConfigurationType::notEarlierThen));
            },
            [](const app::EventConfigurationState& state) {
                expectWindow(state, Time(9, 29), Time(9, 30));
            } },
        { "07:00 Monday lies in Night's Monday sunrise window", "10",
            [](EventConfigurationCubit& cubit) {
                cubit.setSelectedTime(Time(7, 0), TimeConfigurationType::absTime);
                // Toggling these days off leaves Monday alone, the day of Night's sunrise entry,
                // whose window is 06:00 to 08:00.
                for (Weekday day : { Weekday::tue, Weekday::wed, Weekday::thu, Weekday::fri })
                    cubit.selectWeekday(day);
            },
            [](const app::EventConfigurationState& state) { EXPECT_TRUE(state.timeAlreadyInUse()); } },
        { "07:00 Tuesday does not", "10",
            [](EventConfigurationCubit& cubit) {
                cubit.setSelectedTime(Time(7, 0), TimeConfigurationType::absTime);
                // Tuesday to Friday stay selected, so the time lies within the window but no day
                // is shared.
                cubit.selectWeekday(Weekday::mon);
            },
            [](const app::EventConfigurationState& state) { EXPECT_FALSE(state.timeAlreadyInUse()); } },
        { "the ends of the window count, a sunrise entry never", "10",
            [](EventConfigurationCubit& cubit) {
                // 08:00 is the last minute of the window and Monday is still selected, so the
                // upper end counts as in use. Changing the type to sunrise then clears the
                // conflict although time and days stay the same.
                cubit.setSelectedTime(Time(8, 0), TimeConfigurationType::absTime);
                EXPECT_TRUE(cubit.state().timeAlreadyInUse());
                cubit.setType(ScheduleEventType::sunrise);
            },
            [](const app::EventConfigurationState& state) { EXPECT_FALSE(state.timeAlreadyInUse()); } },
        { "an offset beyond three hours is clamped", "2",
            [](EventConfigurationCubit& cubit) { cubit.setOffset(500); },
            [](const app::EventConfigurationState& state) { EXPECT_EQ(state.offsetMinutes, 180); } },
        { "and so is one before", "2", [](EventConfigurationCubit& cubit) { cubit.setOffset(-181); },
            [](const app::EventConfigurationState& state) { EXPECT_EQ(state.offsetMinutes, -180); } },
    };
    // Each row gets an editor of its own and none of them saves, so the rows can share one session
    // without affecting each other.
    for (const EditorCase& row : cases) {
        SCOPED_TRACE(row.name);
        const auto cubit = editor(row.scheduleId);
        row.steps(*cubit);
        row.check(cubit->state());
    }
}

TEST_F(EventEditorTest, AsksForTheLocationOnlyForSunEntriesWhileACoordinateIsZero)
{
    const auto cubit = editor("2");
    // One zero coordinate is enough, here the latitude. The dialog is still not wanted at this
    // point because a new entry has a fixed time.
    get<domain::LocationService>()->setValue(locationAt(0, 11.25));
    EXPECT_FALSE(cubit->state().shouldShowLocationDialog());
    cubit->setType(ScheduleEventType::sunset);
    EXPECT_TRUE(cubit->state().shouldShowLocationDialog());
    // Nothing is called on the editor after this, so its state has to follow the location service
    // by itself.
    get<domain::LocationService>()->setValue(locationAt(48.2, 11.25));
    EXPECT_FALSE(cubit->state().shouldShowLocationDialog());
}

// A stored sunrise entry whose window is the location's own opens with both switches off, its scene looked
// up, and cannot be saved unchanged.
TEST_F(EventEditorTest, OpensAStoredEntry)
{
    // The latest time comes before the earliest in this call: 08:20, then 04:50.
    const ScheduleEntry stored(ScheduleEvent::astro(domain::AstroEventType::sunrise, Time(8, 20), Time(4, 50),
                                   -20, { Weekday::sat, Weekday::sun }),
        domain::ScheduleOutput::singleScene(QStringLiteral("sc2"), QStringLiteral("Evening")));
    const auto cubit = editor("1", stored);
    // The stored output carries just the scene's id and name; the whole scene arrives in the state
    // only after an asynchronous lookup.
    settle();

    const app::EventConfigurationState& state = cubit->state();
    EXPECT_EQ(state.eventType, ScheduleEventType::sunrise);
    EXPECT_FALSE(state.isMinTimeConfigActive || state.isMaxTimeConfigActive);
    // Limits equal to the location's sunrise window are shown as no limits at all.
    expectWindow(state, std::nullopt, std::nullopt);
    EXPECT_EQ(state.offsetMinutes, -20);
    EXPECT_EQ(state.selectedScene, scene("sc2"));
    EXPECT_EQ(state.selectedWeekdays, domain::Weekdays({ Weekday::sat, Weekday::sun }));
    EXPECT_FALSE(state.canSave());
}

TEST_F(EventEditorTest, AnEntryWhoseSceneWasDeletedOpensWithoutAScene)
{
    // No scene has the id "gone", so the lookup finds nothing; the time must still be taken over
    // from the entry.
    const ScheduleEntry stored(ScheduleEvent::absoluteTime(Time(9, 0), { Weekday::mon }),
        domain::ScheduleOutput::singleScene(QStringLiteral("gone"), QStringLiteral("Gone")));
    const auto cubit = editor("1", stored);
    settle();

    EXPECT_EQ(cubit->state().selectedAbsoluteTime, Time(9, 0));
    EXPECT_FALSE(cubit->state().selectedScene);
}

TEST_F(EventEditorTest, SavesAFixedTimeEntryAsOneEventPerWeekday)
{
    const auto cubit = morningEditor();
    ASSERT_TRUE(cubit->state().canSave());
    // Drops the requests logged while the editor opened, so the first write below is the one from
    // the save.
    log.take();

    const auto saved = test::runTask(cubit->saveConfiguration());
    settle();

    ASSERT_FALSE(saved.threw());
    ASSERT_FALSE(writes().isEmpty());
    // The controller has no entry with several days: Monday and Wednesday become two events with
    // the days "1" and "3", and the scene is repeated so that both lists have the same length.
    // Numbers go out as unpadded text, so 07:05 is "7" and "5".
    EXPECT_EQ(writes().first(),
        R"(request: POST rest/devices/taskmodules/2 {"generalParameters":{"eventing":{"events":[)"
        R"({"minute":{"value":"5"},"hour":{"value":"7"},"dayOfWeek":{"value":"1"}},)"
        R"({"minute":{"value":"5"},"hour":{"value":"7"},"dayOfWeek":{"value":"3"}}]}},)"
        R"("sceneSequence":[{"url":"rest/devices/scenes/sc1"},{"url":"rest/devices/scenes/sc1"}]})");
    // The saved entry becomes the one to compare against, so an unchanged editor has nothing left
    // to save.
    EXPECT_EQ(cubit->state().initialEntry, cubit->state().entryToSave());
    EXPECT_FALSE(cubit->state().canSave());
    // The two events are read back as one entry with two weekdays.
    EXPECT_EQ(held("2").entries().size(), 1);
}

// A second save replaces the entry of the first; saves asked for at once run one after the other.
TEST_F(EventEditorTest, ASecondSaveReplacesTheFirstEntry)
{
    const auto cubit = morningEditor();
    // This save is not awaited before the time changes and the next one is asked for, so both are
    // pending together.
    auto first = cubit->saveConfiguration();
    cubit->setSelectedTime(Time(7, 30), TimeConfigurationType::absTime);
    const auto second = test::runTask(cubit->saveConfiguration());
    test::runTask(std::move(first));
    settle();

    ASSERT_FALSE(second.threw());
    // If the second save did not know the entry of the first as its predecessor, 07:05 and 07:30
    // would both be held.
    ASSERT_EQ(held("2").entries().size(), 1);
    EXPECT_EQ(held("2").entries().begin()->event(),
        ScheduleEvent::absoluteTime(Time(7, 30), { Weekday::mon, Weekday::wed }));
}

// The answer to the save is lost, before or after the controller stored the entry: the save fails, the
// editor stays saveable, and the schedule shows what the controller holds, as a fresh read does.
class LostSaveAnswer : public EventEditorTest, public ::testing::WithParamInterface<test::Fault>
{
};

TEST_P(LostSaveAnswer, KeepsTheEditorSaveableAndTheScheduleShowsWhatTheControllerHolds)
{
    // The two faults differ in whether the controller stored the entry before its answer went
    // missing; the expectations about stored and shown entries depend on this flag.
    const bool applied = GetParam() == test::Fault::appliedAnswerLost;
    const auto cubit = morningEditor();
    const QString before = storedModule("2");
    // Only the first such POST is hit, so later requests to the module get through.
    controller->failFirst("POST", QStringLiteral("rest/devices/taskmodules/2"), GetParam());

    const auto saved = test::runTask(cubit->saveConfiguration());
    settle();

    EXPECT_TRUE(saved.threw());
    // The editor takes over an entry as its initial one only after a successful save; otherwise
    // the user could not try again.
    EXPECT_FALSE(cubit->state().initialEntry);
    EXPECT_TRUE(cubit->state().canSave());
    EXPECT_EQ(storedModule("2") != before, applied);
    // Kept as a value so that it can be compared with what the reload below brings. Equality shows
    // that the schedule was already up to date after the failed save.
    const domain::Schedule shown = held("2");
    EXPECT_EQ(shown.entries().size(), applied ? 1 : 0);
    ASSERT_FALSE(test::runTask(schedules->reload()).threw());
    EXPECT_EQ(held("2"), shown);
}

INSTANTIATE_TEST_SUITE_P(LostAnswer, LostSaveAnswer, test::lostAnswers(), test::lostAnswerName);

TEST_F(EventEditorTest, ASaveWithoutSceneOrTimeWritesNothing)
{
    const auto withoutScene = editor("2");
    withoutScene->setSelectedTime(Time(7, 0), TimeConfigurationType::absTime);
    const auto withoutTime = editor("2");
    withoutTime->setSelectedScene(scene("sc1"));
    settle();
    log.take();

    // Saving an incomplete entry ends normally instead of throwing, so the missing request is the
    // only sign that nothing was saved.
    EXPECT_FALSE(test::runTask(withoutScene->saveConfiguration()).threw());
    EXPECT_FALSE(test::runTask(withoutTime->saveConfiguration()).threw());
    settle();

    EXPECT_EQ(writes(), QStringList());
}

TEST_F(EventEditorTest, TheScenePickerOffersEveryScene)
{
    const auto picker
        = registry.getWith<app::EventScenesSelectionCubit>(std::optional<domain::LightScene>(scene("sc2")));
    // The scenes load asynchronously, and the picker's list is empty until they arrive.
    ASSERT_TRUE(waitUntil([&picker] { return !picker->state().availableScenes.isEmpty(); }));

    EXPECT_EQ(picker->state().availableScenes.size(), 3);
    EXPECT_TRUE(picker->state().isSceneSelected(scene("sc2")));
    EXPECT_FALSE(picker->state().isSceneSelected(scene("sc1")));
}

} // namespace
