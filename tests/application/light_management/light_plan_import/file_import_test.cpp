/*
 * Drives the holder that lets a user pick files, searches them for light plans and reads one,
 * using the real DXF importer on files written to a temporary folder. Scripted dialogs supply the
 * picked paths, a gate in front of the importer can hold a search, and each state is logged as one
 * line. A lone plan is read straight away, while several become a choice whose task the test hands
 * back to `import`. Dialog answers and holds must be set up before the pick that uses them.
 */
#include "application/light_management/building_structure/import/building_structure_file_import_cubit.h"
#include "infrastructure/light_management/dxf_import/dxf_building_structure_importer.h"
#include "infrastructure/platform_adapters/host_file_picker.h"
#include "infrastructure/platform_adapters/host_permission_adapter.h"
#include "light_plan.h"
#include "support/dxf/large_plan_writer.h"
#include "support/dxf/test_archive.h"
#include "support/light_management/state_log.h"
#include "support/log_capture.h"
#include "support/run_task.h"
#include "support/scripted_file_dialogs.h"

#include <QCoro/QCoroTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>

namespace {

using app::BuildingStructureFileImportState;
using test::light_management::LightPlan;
using test::light_management::PlanRoom;
using test::light_management::StateLog;

// "success plan.dxf: P-7 'Depot North' 'EG' by Ana 'Halle 3': 'Office' 2, 'Store' 0 | unstored | warnings
// {}"; the variant's name for the other states, with the task names for a choice.
QString importLine(const BuildingStructureFileImportState& state)
{
    if (const auto* choice = state.as<BuildingStructureFileImportState::Choice>()) {
        QStringList names;
        for (const auto& task : choice->tasks)
            names.append(task->name);
        return QStringLiteral("choice [") + names.join(QStringLiteral(", ")) + u']';
    }
    const auto* success = state.as<BuildingStructureFileImportState::Success>();
    // Drops everything up to the first dot and the last two characters, so a text such as
    // "X.loading()" becomes "loading".
    if (!success)
        return state.toString().section(u'.', 1).chopped(2);
    const domain::Building& building = success->building;
    const domain::Floor& floor = building.floors().constFirst();
    QStringList rooms;
    // Gives each room as its quoted name and the number of its device positions, so an Office with
    // two lights reads "'Office' 2".
    for (const domain::Room& room : floor.rooms())
        rooms.append(u'\'' + room.name().text() + QStringLiteral("' ")
            + QString::number(room.devicePositions().size()));
    // Both ids must be empty; a single stored id is enough to make the line say "stored".
    const bool unstored = building.id().isEmpty() && floor.id().isEmpty();
    // All nine values go into one `arg` call, which fills the places in a single pass, so a
    // percent sign inside a name is not taken for a place.
    return QStringLiteral("success %1: %2 '%3' '%4' by %5 '%6': %7 | %8 | warnings %9")
        .arg(success->result.name, building.number(), building.name().text(), floor.name().text(),
            building.author(), building.description(), rooms.join(QStringLiteral(", ")),
            unstored ? QStringLiteral("unstored") : QStringLiteral("stored"),
            foundation::textOf(success->warnings));
}

// Waits until the flag is set.
QCoro::Task<> waitFor(std::shared_ptr<bool> flag)
{
    // The flag is passed by value, so the coroutine shares its ownership and it stays valid while
    // the loop sleeps, even if the caller drops its own copy.
    while (!*flag)
        co_await QCoro::sleepFor(std::chrono::milliseconds(5));
}

// The real search for plans; the next search can be held until the test lets it answer.
class GatedScanner : public domain::FileImportTaskScanner
{
public:
    explicit GatedScanner(std::shared_ptr<domain::FileImportTaskScanner> inner)
        : m_inner(std::move(inner))
    {
    }

    QCoro::Task<domain::ImportTasks> identifyImportTasksFromPaths(QStringList paths) override
    {
        // Takes the hold away before the first suspension, so it applies to this search alone:
        // another search started while this one waits passes straight through.
        const std::shared_ptr<bool> released = std::exchange(m_nextReleased, nullptr);
        // A copy in the coroutine itself, so nothing after the wait touches a member of the
        // scanner.
        const std::shared_ptr<domain::FileImportTaskScanner> inner = m_inner;
        if (released) {
            auto waiting = waitFor(released);
            co_await std::move(waiting);
        }
        // The real search starts only after the release, so a held search has done no work yet.
        auto scanning = inner->identifyImportTasksFromPaths(std::move(paths));
        co_return co_await std::move(scanning);
    }

    // Holds the next search; it answers once the returned flag is set.
    std::shared_ptr<bool> holdNext()
    {
        // Each call makes a fresh flag. Calling it again before a search has begun replaces the
        // earlier flag, which then holds nothing.
        m_nextReleased = std::make_shared<bool>(false);
        return m_nextReleased;
    }

private:
    std::shared_ptr<domain::FileImportTaskScanner> m_inner;
    // Null means that the next search is not held.
    std::shared_ptr<bool> m_nextReleased;
};

// The blanks around the names and the control character in the building's name are deliberate
// input: the imported building is expected to read 'Depot North', 'EG' and 'Office'. Two lights in
// Office and none in Store give the counts 2 and 0 in the log lines.
const LightPlan depot { "P-7", " Depot\aNorth ", " EG ", "Ana", "Halle 3",
    { PlanRoom { " Office ", 0, 0, 4, 4, { { 1, 1 }, { 3, 3 } } }, PlanRoom { "Store", 10, 0, 4, 4, {} } } };

// A hand that picks files in the desktop's dialog, the real search for plans and the holder, whose states
// go to the log as "import: ..." lines.
class FileImportTest : public ::testing::Test
{
public:
    FileImportTest()
    {
        log.watch(QStringLiteral("import"), *cubit, importLine);
        // Watching has just logged the initial state; removing it lets each test expect only what
        // its own calls cause.
        log.take();
    }
    // Runs before the members are destroyed, so the log and the gate still exist while the holder
    // closes.
    ~FileImportTest() override { cubit->close(); }

    QString file(const QString& name, const QByteArray& content)
    {
        const QString path = dir.filePath(name);
        test::writeFile(path, content);
        return path;
    }
    QString archive(const QString& name, test::TestArchive kind, const std::vector<test::ArchiveItem>& items)
    {
        const QString path = dir.filePath(name);
        test::writeArchive(path, kind, items);
        return path;
    }

protected:
    // The user's answer to the next open dialog.
    void willPick(const QStringList& paths) { dialogs->openAnswers.append(paths); }
    // Runs the call to its end, lets the listeners hear of the last state and takes the log.
    QStringList run(QCoro::Task<> call)
    {
        // The task must both end within 60 seconds and not throw: failures of a search or a read
        // are expected as states, not as exceptions reaching the caller.
        const auto outcome = test::runTask(std::move(call), std::chrono::seconds(60));
        EXPECT_TRUE(outcome.finished && !outcome.threw());
        test::spinEventLoop(std::chrono::milliseconds(20));
        return log.take();
    }
    std::shared_ptr<const domain::ImportTask> choiceTask(qsizetype index) const
    {
        // Gives null unless the holder is offering a choice at this moment, so it has to be called
        // before the next pick or import changes the state.
        const auto* choice = cubit->state().as<BuildingStructureFileImportState::Choice>();
        return choice ? choice->tasks.at(static_cast<std::size_t>(index)) : nullptr;
    }

    QTemporaryDir dir;
    // Shared with the picker inside the holder, so answers added during a test reach the dialogs
    // it opens. Members are initialised in the order of declaration, and the ones below use those
    // above.
    std::shared_ptr<test::ScriptedFileDialogs> dialogs = std::make_shared<test::ScriptedFileDialogs>();
    std::shared_ptr<infra::DxfBuildingStructureImporter> scanner
        = std::make_shared<infra::DxfBuildingStructureImporter>(
            infra::DxfParser(), std::make_shared<const foundation::UuidService>());
    // Wraps `scanner`, which stays reachable on its own for searches that should pass neither the
    // gate nor the holder.
    std::shared_ptr<GatedScanner> gate = std::make_shared<GatedScanner>(scanner);
    std::shared_ptr<app::BuildingStructureFileImportCubit> cubit
        = std::make_shared<app::BuildingStructureFileImportCubit>(gate,
            std::make_shared<infra::HostFilePicker>(dialogs,
                std::make_shared<infra::DummyStoragePermissionInvoker>(
                    std::make_shared<infra::HostPermissionAdapter>())));
    StateLog log;
};

TEST_F(FileImportTest, PickingFindsReadsOrFails)
{
    // DXF alternates a line with a numeric group code and a line with its value; "1x" stands where
    // a number is due, so reading fails although the file is found as a plan.
    const QByteArray broken = "  0\nSECTION\n1x\nHEADER\n";
    const struct
    {
        const char* name;
        std::function<QStringList(FileImportTest&)> files;
        QStringList lines;
        // The start of the one warning expected; empty means that no line containing "failed: "
        // may be logged.
        QString logged;
    } cases[] = {
        { "nothing picked", [](FileImportTest&) { return QStringList(); }, {}, {} },
        { "one plan is read at once",
            [](FileImportTest& t) {
                return QStringList { t.file(QStringLiteral("depot.dxf"), depot.dxf()) };
            },
            { "import: loading", "import: reading",
                "import: success depot.dxf: P-7 'Depot North' 'EG' by Ana 'Halle 3': 'Office' 2, 'Store' 0 | "
                "unstored "
                "| warnings {}" },
            {} },
        { "a plan without rooms warns",
            [](FileImportTest& t) {
                // The rooms are removed but the rest stays, so the read succeeds with a warning
                // instead of failing. The capital extension must be recognised too.
                LightPlan empty = depot;
                empty.rooms.clear();
                return QStringList { t.file(QStringLiteral("empty.DXF"), empty.dxf()) };
            },
            { "import: loading", "import: reading",
                "import: success empty.DXF: P-7 'Depot North' 'EG' by Ana 'Halle 3':  | unstored | warnings "
                "{ImportWarning.noRoomsFound}" },
            {} },
        { "only a text file",
            [](FileImportTest& t) { return QStringList { t.file(QStringLiteral("notes.txt"), "no plan") }; },
            { "import: loading", "import: noFilesFound" }, {} },
        { "a broken plan",
            [broken](
                FileImportTest& t) { return QStringList { t.file(QStringLiteral("broken.dxf"), broken) }; },
            { "import: loading", "import: reading", "import: fileNotReadable" },
            "Reading the light plan broken.dxf failed: " },
        { "an archive that is none",
            [](FileImportTest& t) { return QStringList { t.file(QStringLiteral("plans.zip"), "no zip") }; },
            { "import: loading", "import: generalError" },
            "Searching the picked files for light plans failed: " },
    };
    // All cases use the same holder, so each pick also starts from the state in which the previous
    // one ended, errors included.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.take();
        // Made anew for each case, so its lines belong to this case only.
        test::LogCapture logged;
        willPick(c.files(*this));
        EXPECT_EQ(run(cubit->pickFiles()), c.lines);
        const QStringList warnings
            = logged.lines.filter(c.logged.isEmpty() ? QStringLiteral("failed: ") : c.logged);
        EXPECT_EQ(warnings.size(), c.logged.isEmpty() ? 0 : 1) << logged.lines.join(u'\n');
        // Counts the characters after the expected start: more than five must follow, so a message
        // ending right after "failed: " does not pass.
        for (const QString& warning : warnings)
            EXPECT_GT(warning.size() - warning.indexOf(c.logged) - c.logged.size(), 5)
                << "with the error's text";
    }
    // One dialog for each of the six cases, the one where nothing is picked included. Adding a
    // case changes this number.
    EXPECT_EQ(dialogs->opened, 6);
}

TEST_F(FileImportTest, ArchiveOffersItsPlansByEntryPathAndReadsTheChosenOne)
{
    LightPlan other = depot;
    other.name = "Annex";
    // The entry whose file name begins with a dot must not be offered, which leaves two of the
    // three plans.
    willPick({ archive(QStringLiteral("plans.zip"), test::TestArchive::zip,
        { { QStringLiteral("ground.dxf"), other.dxf() }, { QStringLiteral("floors/.old.dxf"), depot.dxf() },
            { QStringLiteral("floors/first.dxf"), depot.dxf() } }) });
    EXPECT_EQ(run(cubit->pickFiles()),
        (QStringList { "import: loading", "import: choice [ground.dxf, floors/first.dxf]" }));

    // Index 1 is floors/first.dxf. Its building is 'Depot North' while the other entry holds
    // "Annex", so the line proves that the chosen plan was read.
    EXPECT_EQ(run(cubit->import(choiceTask(1))),
        (QStringList { "import: reading",
            "import: success floors/first.dxf: P-7 'Depot North' 'EG' by Ana 'Halle 3': 'Office' 2, 'Store' "
            "0 | "
            "unstored | warnings {}" }));
    const auto& success = *cubit->state().as<BuildingStructureFileImportState::Success>();
    EXPECT_EQ(success.result.metaData.projectName, "Depot\aNorth") << "the result keeps what the plan says";
    // The room's index in the building picks its counterpart in the result; once the name is made
    // equal, every other compared property has to match.
    for (const domain::Room& room : success.building.floors().constFirst().rooms())
        EXPECT_EQ(room,
            success.result.rooms.at(success.building.floors().constFirst().rooms().indexOf(room))
                .copyWith({ .name = room.name() }))
            << "rooms keep their ids, outlines and positions";

    willPick({ archive(QStringLiteral("plans.tar"), test::TestArchive::tar,
        { { QStringLiteral("a/one.dxf"), depot.dxf() }, { QStringLiteral("b/two.dxf"), other.dxf() } }) });
    EXPECT_EQ(
        run(cubit->pickFiles()), (QStringList { "import: loading", "import: choice [a/one.dxf, b/two.dxf]" }))
        << "a new pick starts over from any state";
}

// The read of a task whose end the test sees.
QCoro::Task<domain::ImportResult> observedRead(
    std::shared_ptr<const domain::ImportTask> task, std::shared_ptr<bool> ended)
{
    // The flag is set after the read has delivered its result, so a read that throws leaves it
    // false.
    auto reading = task->run();
    domain::ImportResult result = co_await std::move(reading);
    *ended = true;
    co_return result;
}

// A given-up search or read publishes nothing, also when it ends later; the waiting call ends at once.
TEST_F(FileImportTest, CancelOrANewPickGivesUpWhatRuns)
{
    const QString large = dir.filePath(QStringLiteral("large.dxf"));
    // The size matters: the read has to be still running when the cancel has been handled, or the
    // check on `ended` below fails.
    test::writeRoomDensePlan(large, 3000);
    const domain::ImportTasks found = test::valueOf(scanner->identifyImportTasksFromPaths({ large }));
    ASSERT_EQ(found.size(), 1u);
    auto ended = std::make_shared<bool>(false);
    const auto inner = found.front();
    // The wrapper ignores the stop token it is given, so the read goes on to its end after the
    // cancel and the test can observe what a late result does.
    const auto observed = std::make_shared<const domain::ImportTask>(domain::ImportTask {
        inner->name, [inner, ended](std::stop_token) { return observedRead(inner, ended); } });

    // The import begins with this call and is left running; its "reading" line is still in the log
    // when the cancel is run.
    auto importing = cubit->import(observed);
    EXPECT_EQ(run(cubit->cancel()), (QStringList { "import: reading", "import: initial" }));
    // The short limit of 100 milliseconds is the point: waiting for the large read would exceed
    // it.
    EXPECT_TRUE(test::runTask(std::move(importing), std::chrono::milliseconds(100)).finished)
        << "the waiting import ends without waiting for the read";
    EXPECT_FALSE(*ended) << "the plan is large enough to be still read";
    // Lets the abandoned read really finish first, since an empty log would prove nothing before
    // that.
    EXPECT_TRUE(test::runTask(waitFor(ended), std::chrono::seconds(60)).finished);
    test::spinEventLoop(std::chrono::milliseconds(50));
    EXPECT_EQ(log.take(), QStringList()) << "the read's end publishes nothing";

    // The first pick's archive is still being searched when the second pick comes.
    LightPlan other = depot;
    other.name = "Annex";
    willPick({ archive(QStringLiteral("first.zip"), test::TestArchive::zip,
        { { QStringLiteral("a.dxf"), depot.dxf() }, { QStringLiteral("b.dxf"), depot.dxf() } }) });
    // The answers are used in the order they were added. The archives hold differently named
    // plans, so the choice shows which pick it came from.
    willPick({ archive(QStringLiteral("second.tar"), test::TestArchive::tar,
        { { QStringLiteral("c.dxf"), other.dxf() }, { QStringLiteral("d.dxf"), other.dxf() } }) });
    // Must come before the first pick, whose search uses up the hold; the second pick's search
    // then runs freely.
    const auto releaseFirst = gate->holdNext();
    auto first = cubit->pickFiles();
    // The second pick gets its choice while the first search is still held, and one "loading" line
    // is expected for both picks.
    EXPECT_EQ(run(cubit->pickFiles()), (QStringList { "import: loading", "import: choice [c.dxf, d.dxf]" }));
    *releaseFirst = true;
    EXPECT_TRUE(test::runTask(std::move(first)).finished);
    test::spinEventLoop(std::chrono::milliseconds(50));
    // The first search has now answered with a.dxf and b.dxf, yet the choice of the second pick
    // must not be replaced.
    EXPECT_EQ(log.take(), QStringList());
}

} // namespace
