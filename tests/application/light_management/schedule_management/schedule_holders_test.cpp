/*
 * Tests the two holders behind the schedule pages, the overview of all schedules and the details
 * of one, on a session with three known schedules. Their states are turned into short text lines
 * in a log that also records the requests, so a test can compare the whole sequence of states or
 * writes. Calls go from a holder through the repository to the simulated controller, and changes
 * come back to the holder as new states. Tests therefore settle after a call before they read
 * state or log, and empty the log first when only later requests matter.
 */
#include "application/light_management/schedule_management/schedule_details_cubit.h"
#include "application/light_management/schedule_management/schedule_overview_cubit.h"
#include "domain/light_management/domain_error/domain_error_exception.h"
#include "domain/light_management/schedule/schedule_repository.h"
#include "infrastructure/rest_api/rest_api/i_group_rest_api.h"
#include "schedule_session_fixture.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using domain::Schedule;
using test::runTask;

// "1 Early, 10 Night, 2 Late | 1: Morning Evening; 10: Cleaning; 2: | selected: 2 | selecting"
QString overviewLine(const app::ScheduleOverviewState& state)
{
    QStringList schedules;
    for (const Schedule& schedule : state.schedules)
        schedules.append(schedule.id() + u' ' + schedule.name().text());
    QStringList scenes;
    // The map's own order is printed, in which "10" comes before "2". A schedule without scenes
    // still gets its "2: ", which tells an empty result from one that has not been loaded yet.
    for (const auto& [id, found] : state.sceneNamesBySchedule) {
        QStringList names;
        for (const auto& [sceneId, name] : found)
            names.append(name.text());
        scenes.append(id + QStringLiteral(": ") + names.join(u' '));
    }
    QStringList selected;
    for (const Schedule& schedule : state.selectedSchedules)
        selected.append(schedule.id());
    QString line
        = schedules.join(QStringLiteral(", ")) + QStringLiteral(" | ") + scenes.join(QStringLiteral("; "));
    // Selection parts appear only while they apply, so tests without a selection compare shorter
    // lines.
    if (!selected.isEmpty())
        line += QStringLiteral(" | selected: ") + selected.join(u',');
    if (state.isSelectionActive)
        line += QStringLiteral(" | selecting");
    return line;
}

// "Early: 3 entries"
QString detailsLine(const app::ScheduleDetailsState& state)
{
    return state.schedule.name().text() + QStringLiteral(": ") + QString::number(state.entries.size())
        + QStringLiteral(" entries");
}

// Reduces a task's outcome to its domain error. Any other exception, and an outcome that throws
// nothing, gives unknown, so a comparison with a specific error fails in those cases too.
domain::DomainError errorOf(const test::TaskOutcome<void>& outcome)
{
    try {
        outcome.rethrow();
    } catch (const domain::DomainErrorException& error) {
        return error.error();
    } catch (...) {
    }
    return domain::DomainError::unknown;
}

// Opens the holders with their states logged, so that passing states are seen as well as the last
// one.
class ScheduleHoldersTest : public test::light_management::ScheduleSessionFixture
{
protected:
    std::shared_ptr<app::ScheduleOverviewCubit> watchOverview()
    {
        auto overview = get<app::ScheduleOverviewCubit>();
        // Watching starts before the test settles; otherwise the first state, which has no scene
        // names yet, would be missed.
        log.watch(QStringLiteral("overview"), *overview, overviewLine);
        return overview;
    }
    std::shared_ptr<app::ScheduleDetailsCubit> watchDetails(const char* id)
    {
        // The details start from the schedule as it is held now, which matters to tests that
        // change it afterwards.
        auto details = registry.getWith<app::ScheduleDetailsCubit>(held(id));
        log.watch(QStringLiteral("details"), *details, detailsLine);
        return details;
    }
    // The prefix picks one source from the shared log: "overview", "details" or "request".
    QStringList lines(const char* prefix) const { return log.linesStartingWith(QString::fromLatin1(prefix)); }
};

// Ids sort as text, whatever the names; a scene called twice is named once, a schedule without entries maps
// to no scenes.
TEST_F(ScheduleHoldersTest, ListsSchedulesByIdTextWithTheScenesTheyCall)
{
    const auto overview = watchOverview();
    settle();

    // Two states are expected: first the schedules alone, then the same ones with their scene
    // names. Early calls "sc1" in two events, yet Morning appears once.
    EXPECT_EQ(lines("overview"),
        QStringList({ "overview: 1 Early, 10 Night, 2 Late | ",
            "overview: 1 Early, 10 Night, 2 Late | 1: Morning Evening; 10: Cleaning; 2: " }));
    EXPECT_EQ(overview->state().getSceneNamesOfSchedule(QStringLiteral("10")),
        foundation::OrderedSet<QString>({ QStringLiteral("Cleaning") }));
    // An id that no schedule has gives an empty set instead of failing.
    EXPECT_TRUE(overview->state().getSceneNamesOfSchedule(QStringLiteral("7")).isEmpty());
}

// The tiles name the scenes a schedule calls, and the scene list holds the names: whole scenes are
// assembled from every group's configuration (read again here, since the group records are gone from the
// caches), which may even create the automation a group lacks.
TEST_F(ScheduleHoldersTest, NamesTheCalledScenesFromTheSceneListAlone)
{
    // With the group caches emptied, any use of a group's configuration would have to send a
    // request and would show up in the log.
    get<infra::IGroupRestApi>()->invalidateAll();

    const auto overview = watchOverview();
    settle();

    EXPECT_EQ(overview->state().getSceneNamesOfSchedule(QStringLiteral("1")),
        foundation::OrderedSet<QString>({ QStringLiteral("Morning"), QStringLiteral("Evening") }));
    // The whole list is compared, so a single further request fails the test.
    EXPECT_EQ(lines("request"), QStringList({ "request: GET rest/devices/scenes" }));
}

TEST_F(ScheduleHoldersTest, CreatesASceneSequencerAndListsItFromTheRepository)
{
    const auto overview = watchOverview();
    settle();
    log.take();

    const auto created = runTask(overview->createSchedule(QStringLiteral("Morning")));
    settle();

    ASSERT_FALSE(created.threw());
    ASSERT_FALSE(writes().isEmpty());
    // Only the first write is compared, so requests that follow the creation are left open.
    EXPECT_EQ(writes().first(),
        R"(request: POST rest/devices/taskmodules {"name":"Morning","type":"scenesequencer"})");
    ASSERT_EQ(overview->state().schedules.size(), 4);
    // The new schedule is looked up by name because its id is not known in advance.
    EXPECT_TRUE(std::ranges::any_of(overview->state().schedules,
        [](const Schedule& schedule) { return schedule.name().text() == QStringLiteral("Morning"); }));
}

TEST_F(ScheduleHoldersTest, RefusesNamesThatNameValidationRefusesWithoutWriting)
{
    const auto overview = watchOverview();
    const auto details = watchDetails("1");
    settle();
    log.take();

    // One name is blank and the other is 33 characters long. Creating and renaming have to refuse
    // both with the same error.
    for (const QString& name : { QStringLiteral("   "), QString(33, u'x') }) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(errorOf(runTask(overview->createSchedule(name))), domain::DomainError::nameValidation);
        EXPECT_EQ(errorOf(runTask(details->renameSchedule(name))), domain::DomainError::nameValidation);
    }
    settle();

    EXPECT_EQ(writes(), QStringList());
    EXPECT_EQ(details->state().schedule.name().text(), QStringLiteral("Early"));
}

TEST_F(ScheduleHoldersTest, SwitchesAScheduleOnThroughTheRepository)
{
    const auto overview = watchOverview();
    settle();
    log.take();

    runTask(overview->toggleSchedule(QStringLiteral("2"), true));
    settle();

    // The body carries only the changed field, so switching a schedule on cannot overwrite its
    // name or entries.
    EXPECT_EQ(writes(), QStringList({ R"(request: PUT rest/devices/taskmodules/2 {"active":true})" }));
    EXPECT_TRUE(held("2").active());
}

// Selecting twice empties the selection but stays in selection mode; a deletion runs in selection order and
// leaves selection mode; a failed one ends the run with the schedules not yet deleted still selected, so
// deleting again deletes just those.
TEST_F(ScheduleHoldersTest, SelectsAndDeletesSchedules)
{
    const auto overview = watchOverview();
    settle();
    overview->selectSchedule(held("2"));
    overview->selectSchedule(held("2"));
    // The second call with an equal schedule takes it out again, since selecting works as a
    // toggle.
    EXPECT_TRUE(overview->state().selectedSchedules.isEmpty());
    EXPECT_TRUE(overview->state().isSelectionActive);

    // The order 10, 1, 2 differs from the listed order 1, 10, 2, so the requests below show which
    // one the deletion follows.
    overview->selectSchedule(held("10"));
    overview->selectSchedule(held("1"));
    overview->selectSchedule(held("2"));
    // Failing the last of the three leaves two deletions done and one open. The fault applies
    // once, so the second run succeeds.
    controller->failFirst("DELETE", QStringLiteral("rest/devices/taskmodules/2"), 500);
    log.take();
    const auto failed = runTask(overview->deleteSelectedSchedules());
    settle();

    EXPECT_TRUE(failed.threw());
    // The refused request is logged too, which is why three deletions appear although one schedule
    // remains.
    EXPECT_EQ(writes(),
        QStringList({ "request: DELETE rest/devices/taskmodules/10",
            "request: DELETE rest/devices/taskmodules/1", "request: DELETE rest/devices/taskmodules/2" }));
    EXPECT_EQ(overview->state().schedules.size(), 1);
    EXPECT_EQ(overview->state().selectedSchedules, foundation::OrderedSet<Schedule>({ held("2") }));
    EXPECT_TRUE(overview->state().isSelectionActive);

    const auto deleted = runTask(overview->deleteSelectedSchedules());
    settle();
    EXPECT_FALSE(deleted.threw());
    EXPECT_TRUE(overview->state().schedules.isEmpty());
    EXPECT_TRUE(overview->state().selectedSchedules.isEmpty());
    EXPECT_FALSE(overview->state().isSelectionActive);
}

TEST_F(ScheduleHoldersTest, ARenameShowsTheTrimmedNameAndOnAFailureTheFormerOneAgain)
{
    const auto details = watchDetails("1");
    // The spaces around the name are removed before it is stored.
    runTask(details->renameSchedule(QStringLiteral("  Dawn  ")));
    settle();
    EXPECT_EQ(held("1").name().text(), QStringLiteral("Dawn"));

    // Only the next PUT fails; the rename to Dawn above has already gone through.
    controller->failFirst("PUT", QStringLiteral("rest/devices/taskmodules/1"), 500);
    const auto failed = runTask(details->renameSchedule(QStringLiteral("Dusk")));
    settle();

    EXPECT_TRUE(failed.threw());
    // Dusk appears before the controller has answered and is taken back when the request fails.
    // The count stays at 2 because the Monday and Tuesday events at 07:05 form one entry and the
    // sunset event the other.
    EXPECT_EQ(lines("details"),
        QStringList({ "details: Early: 2 entries", "details: Dawn: 2 entries", "details: Dusk: 2 entries",
            "details: Dawn: 2 entries" }));
    EXPECT_EQ(held("1").name().text(), QStringLiteral("Dawn"));
}

// The page's schedule value is older than the entries saved meanwhile; a rename keeps those entries.
TEST_F(ScheduleHoldersTest, ARenameKeepsEntriesSavedSinceThePageOpened)
{
    // At this moment the schedule has no entries, and the page's value is built from that.
    const auto details = watchDetails("2");
    settle();
    const domain::ScheduleEntry entry(
        domain::ScheduleEvent::absoluteTime(foundation::Time(6, 0), { domain::Weekday::sat }),
        domain::ScheduleOutput::singleScene(QStringLiteral("sc1"), QStringLiteral("Morning")));
    // The empty second argument means that no existing entry is replaced, so this one is added
    // behind the page's back.
    runTask(schedules->updateEntry(QStringLiteral("2"), std::nullopt, entry));

    runTask(details->renameSchedule(QStringLiteral("Weekend")));
    settle();

    EXPECT_EQ(held("2").name().text(), QStringLiteral("Weekend"));
    // Had the rename written back the page's own value, the list would be empty here.
    EXPECT_EQ(held("2").entries(), domain::ScheduleEntries({ entry }));
}

// Removing an entry is awaited and its failure reaches the caller; a deleted schedule leaves the details as
// they were.
TEST_F(ScheduleHoldersTest, RemovesEntriesAndDeletesTheSchedule)
{
    const auto details = watchDetails("10");
    settle();
    // Copied within this statement, because held returns a temporary schedule that is gone
    // afterwards.
    const domain::ScheduleEntry only = *held("10").entries().begin();

    // Removing an entry is sent as a POST of the module, so this fault hits the removal and not
    // the later deletion.
    controller->failFirst("POST", QStringLiteral("rest/devices/taskmodules/10"), 500);
    EXPECT_TRUE(runTask(details->removeEntry(only)).threw());
    EXPECT_EQ(held("10").entries().size(), 1);

    // The same call succeeds now that the single fault is used up, which shows that a failed
    // removal can be repeated.
    EXPECT_FALSE(runTask(details->removeEntry(only)).threw());
    settle();
    EXPECT_TRUE(held("10").entries().isEmpty());

    EXPECT_FALSE(runTask(details->deleteSchedule()).threw());
    settle();
    EXPECT_FALSE(schedules->has(QStringLiteral("10")));
    // Neither the failed removal nor the deletion adds a line, so the page keeps its last state,
    // with 0 entries.
    EXPECT_EQ(lines("details"), QStringList({ "details: Night: 1 entries", "details: Night: 0 entries" }));
}

} // namespace
