/*
 * Takes the result of reading a light plan through the two holders behind an import: one turns it
 * into a building with rooms to tick, the other sends the assembled building to a simulated
 * controller. Each test makes a summary, may toggle choices, uploads, and compares the
 * repository's buildings with expected text. Both holders and the controller's requests write to
 * one shared log, so lines are told apart by prefix and the log is emptied between cases. Holders
 * must be watched before they act, because the expected lines include their first state.
 */
#include "application/light_management/building_structure/import/building_structure_customization_cubit.h"
#include "application/light_management/building_structure/import/building_structure_upload_cubit.h"
#include "application/light_management/building_structure/import/imported_building.h"
#include "import_session_fixture.h"
#include "support/controller/lost_answer.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

namespace {

using app::BuildingStructureCustomizationCubit;
using app::BuildingStructureUploadCubit;
using domain::StructureType;

class CustomizationAndUploadTest : public test::light_management::ImportSessionFixture
{
protected:
    // The summary of the plan, made as the summary page makes it, followed by the log as "rows: ..." lines.
    std::shared_ptr<BuildingStructureCustomizationCubit> summary(const domain::ImportResult& read)
    {
        // The holder gets both the raw result and the building derived from it, so the two must
        // come from the same `read`.
        auto holder = registry.getWith<BuildingStructureCustomizationCubit>(
            read, app::ImportedBuilding::fromResult(read));
        // Watching also writes the state the holder has at that moment, which is why the tests
        // find one "rows: " line before anything is toggled.
        log.watch(QStringLiteral("rows"), *holder, test::light_management::rowsLine);
        return holder;
    }
    std::shared_ptr<BuildingStructureUploadCubit> uploader()
    {
        auto holder = get<BuildingStructureUploadCubit>();
        log.watch(QStringLiteral("upload"), *holder);
        return holder;
    }
    // `nth` counts only rooms whose name matches, since `&&` skips the decrement for the others:
    // with two rooms called Office, 0 gives the first and 1 the second. A missing room marks the
    // test as failed but does not stop it, and the empty id goes on to the caller.
    static QString roomId(const BuildingStructureCustomizationCubit& holder, const QString& name, int nth = 0)
    {
        for (const domain::Room& room : holder.state().building().floors().constFirst().rooms()) {
            if (room.name().text() == name && nth-- == 0)
                return room.id();
        }
        ADD_FAILURE() << "no imported room " << name;
        return {};
    }
    // Uploads what the summary assembled and waits until the log is quiet.
    void upload(BuildingStructureUploadCubit& holder, const BuildingStructureCustomizationCubit& chosen)
    {
        // Only the end of the task within 30 seconds is checked here, not its success, so the
        // helper serves failing uploads too. How the upload went is read from the "upload: "
        // lines.
        EXPECT_TRUE(
            test::runTask(holder.upload(chosen.state().getBuildingToUpload()), std::chrono::seconds(30))
                .finished);
        settle();
    }
    // A missing building or floor comes back as text, so it shows up as a plain difference in the
    // caller's comparison.
    QString floorOf(const QString& buildingName, const QString& floorName)
    {
        const auto building = buildings->getByName(domain::Name::withoutValidation(buildingName));
        if (!building)
            return QStringLiteral("no building");
        for (const domain::Floor& floor : building->floors()) {
            if (floor.name().text() == floorName)
                return test::light_management::floorLine(floor);
        }
        return QStringLiteral("no floor");
    }
    // What the repository publishes is what the controller holds: reading it again changes nothing.
    void expectControllersBuildings()
    {
        // This has to be taken before the reload, or the comparison would set the reloaded state
        // against itself.
        const auto published = buildings->state();
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_FALSE(test::runTask(buildings->reload()).threw());
        EXPECT_EQ(buildings->state(), published);
    }
    // Reads the lines without removing them, so several prefixes can be checked for the same step.
    // Only `log.take()` empties the log.
    QStringList linesOf(const char* prefix) const
    {
        return log.linesStartingWith(QString::fromLatin1(prefix));
    }
};

// The rows build on each other: the second expects the Annex stored by the first, and the third
// expects the ground floor as the second left it. Reordering or removing a row breaks the
// expectations of those after it.
TEST_F(CustomizationAndUploadTest, UploadCreatesMergesOrAddsAFloor)
{
    const QString untouched
        = QStringLiteral("Head office: Ground floor (Office, Meeting room, Store); First floor "
                         "(Corridor)");
    ASSERT_EQ(test::light_management::structureLine(buildings->state()), untouched);
    const struct
    {
        const char* name;
        // Called only when its row has its turn, with the running test passed in because
        // `plannedRoom` belongs to it.
        std::function<domain::ImportResult(CustomizationAndUploadTest&)> plan;
        // The summary's rows when it opens.
        QString rows;
        // Unticks the rooms the user does not take over.
        QStringList unticked;
        // All buildings after the upload, not just the imported one, so unwanted changes elsewhere
        // are noticed as well.
        QString structure;
        // The line of the floor called `floorName`, with ids: "<new>" stands where the expected
        // text names no stored id, while r1 or dp1 show that a stored room or position was kept.
        QString floor;
        QString floorName;
    } rows[] = {
        { "no building of that name: a new one with the chosen rooms",
            [](CustomizationAndUploadTest& t) {
                // Kitchen is unticked below, so only Lab reaches the controller; its single light
                // at (1, 1) becomes the one "<new>" position.
                return result(QStringLiteral("Annex"), QStringLiteral("Level 1"),
                    { t.plannedRoom(QStringLiteral("Lab"), QRectF(0, 0, 4, 4), { QPointF(1, 1) }),
                        t.plannedRoom(QStringLiteral("Kitchen"), QRectF(5, 0, 3, 3)) });
            },
            "Level 1 added all [Lab added selected, Kitchen added selected]", { "Kitchen" },
            untouched + QStringLiteral(" / Annex: Level 1 (Lab)"), "<new> Lab [<new>]", "Level 1" },
        { "a floor of that name: untouched, replaced and new rooms",
            [](CustomizationAndUploadTest& t) {
                // Office matches a stored room and keeps r1; its light at (2.5, 2) keeps dp1 with
                // l1 and ms2, while (4, 3) is a new position. Store equals the stored room, so it
                // gets no row but stays on the floor. Meeting room is not in the plan and stays
                // too. Untouched rooms come first in the stored order, then the uploaded ones.
                return result(QStringLiteral("Head office"), QStringLiteral("Ground floor"),
                    { t.plannedRoom(
                          QStringLiteral("Office"), QRectF(0, 0, 6, 4), { QPointF(2.5, 2), QPointF(4, 3) }),
                        t.plannedRoom(QStringLiteral("Store"), QRectF(10, 0, 4, 4)),
                        t.plannedRoom(QStringLiteral("Storage"), QRectF(20, 0, 2, 2)) });
            },
            "Ground floor updated all [Office updated selected, Storage added selected]", {},
            QStringLiteral("Annex: Level 1 (Lab) / Head office: Ground floor (Meeting room, Store, Office, "
                           "Storage); First floor (Corridor)"),
            "r2 Meeting room [dp3 l2, dp4 ls12], r4 Store [], r1 Office [dp1 l1 ms2, <new>], <new> Storage "
            "[]",
            "Ground floor" },
        { "no floor of that name: a new floor, the others untouched",
            [](CustomizationAndUploadTest& t) {
                // The building exists but has no Roof, so the floor is appended and the two stored
                // floors must read exactly as before.
                return result(QStringLiteral("Head office"), QStringLiteral("Roof"),
                    { t.plannedRoom(QStringLiteral("Plant room"), QRectF(0, 0, 3, 3)) });
            },
            "Roof added all [Plant room added selected]", {},
            QStringLiteral("Annex: Level 1 (Lab) / Head office: Ground floor (Meeting room, Store, Office, "
                           "Storage); First floor (Corridor); Roof (Plant room)"),
            "<new> Plant room []", "Roof" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto chosen = summary(row.plan(*this));
        // Comparing with a one-line list works only because the previous row emptied the log at
        // its end.
        EXPECT_EQ(linesOf("rows: "), QStringList { QStringLiteral("rows: ") + row.rows });
        // Each toggle may log further rows; they are not compared here, and what counts is the
        // structure after the upload.
        for (const QString& name : row.unticked)
            chosen->toggle(StructureType::room, roomId(*chosen, name));
        auto writer = uploader();
        upload(*writer, *chosen);
        EXPECT_EQ(linesOf("upload: "),
            (QStringList { "upload: BuildingStructureUploadState.initial",
                "upload: BuildingStructureUploadState.loading",
                "upload: BuildingStructureUploadState.success" }));
        EXPECT_EQ(test::light_management::structureLine(buildings->state()), row.structure);
        EXPECT_EQ(floorOf(chosen->state().building().name().text(), row.floorName), row.floor);
        expectControllersBuildings();
        log.take();
    }
    // Relies on the first row having stored the Annex. Number, author and description come from
    // the plan's result and must have survived the upload.
    const auto annex = *buildings->getByName(domain::Name::withoutValidation(QStringLiteral("Annex")));
    EXPECT_EQ((QStringList { annex.number(), annex.author(), annex.description() }),
        (QStringList { "2027-3", "K. Import", "From the plan" }));
}

// The summary's rows, choices and the devices an upload would unplace, step by step; what is finally
// uploaded is what the rows showed.
TEST_F(CustomizationAndUploadTest, SummaryRowsChoicesAndDroppedDevices)
{
    // A name of 60 characters is expected to appear with 40, both in the rows and on the stored
    // floor.
    const QString longName(60, u'L');
    const QString shortened(40, u'L');
    auto chosen = summary(result(QStringLiteral("Head office"), QStringLiteral("Ground floor"),
        { plannedRoom(QStringLiteral("Office"), QRectF(0, 0, 5, 4), { QPointF(2.5, 2) }),
            plannedRoom(QStringLiteral("Meeting room"), QRectF(5, 0, 4, 4), { QPointF(7.5, 2) }),
            plannedRoom(QStringLiteral("Store"), QRectF(10, 0, 4, 4)),
            plannedRoom(QStringLiteral("Office"), QRectF(30, 0, 2, 2)),
            plannedRoom(longName, QRectF(40, 0, 2, 2)) }));
    const QString meetingRoom = roomId(*chosen, QStringLiteral("Meeting room"));
    // `%2` stands three times and is filled with the same word each time, so both Offices and the
    // long-named room share one choice. Only `%3`, the Meeting room, can differ; `%1` is the
    // floor's own word.
    const QString rows = QStringLiteral("rows: Ground floor updated %1 [Office updated %2, Meeting room "
                                        "updated %3, Office updated %2, %4 added %2]");
    const QString selected = QStringLiteral("selected");
    const QString deselected = QStringLiteral("deselected");
    EXPECT_EQ(log.take(), QStringList { rows.arg(QStringLiteral("all"), selected, selected, shortened) })
        << "the unchanged Store is no row";
    EXPECT_EQ(chosen->state().droppedDeviceIds(), (foundation::OrderedSet<QString> { "s11", "l2", "ls12" }))
        << "the light at the same place keeps l1 and ms2; the moved light and the others lose theirs";

    // Each step starts from what the one before left: unticking one room makes the floor
    // "partially", toggling a partly chosen floor selects all, the next toggle selects none, and
    // another selects all again.
    const struct
    {
        StructureType type;
        // Empty for the floor steps, where only the type says what is toggled.
        QString id;
        QString line;
        // With the Meeting room unticked, l2 and ls12 are no longer lost and only s11 remains;
        // with nothing ticked the set is empty.
        foundation::OrderedSet<QString> dropped;
    } steps[] = {
        { StructureType::room, meetingRoom,
            rows.arg(QStringLiteral("partially"), selected, deselected, shortened), { "s11" } },
        { StructureType::floor, QString(), rows.arg(QStringLiteral("all"), selected, selected, shortened),
            { "s11", "l2", "ls12" } },
        { StructureType::floor, QString(),
            rows.arg(QStringLiteral("none"), deselected, deselected, shortened), {} },
        { StructureType::floor, QString(), rows.arg(QStringLiteral("all"), selected, selected, shortened),
            { "s11", "l2", "ls12" } },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.line);
        chosen->toggle(step.type, step.id);
        test::spinEventLoop();
        // Exactly one line is expected, so a toggle must not publish intermediate states.
        EXPECT_EQ(log.take(), QStringList { step.line });
        EXPECT_EQ(chosen->state().droppedDeviceIds(), step.dropped);
        EXPECT_EQ(chosen->state().anyRoomSelected(), !step.line.contains(QStringLiteral("none")));
    }

    // The last step left every room selected, so the whole plan is uploaded.
    auto writer = uploader();
    upload(*writer, *chosen);
    // The Meeting room's light had moved, so its two stored positions give way to one new one,
    // matching the dropped l2 and ls12.
    EXPECT_EQ(floorOf(QStringLiteral("Head office"), QStringLiteral("Ground floor")),
        QStringLiteral(
            "r4 Store [], r1 Office [dp1 l1 ms2], r2 Meeting room [<new>], <new> Office [], <new> ")
            + shortened + QStringLiteral(" []"))
        << "the first Office replaces the stored one, the second is new";
    expectControllersBuildings();

    // Every imported room is stored unchanged already.
    auto unchanged = summary(result(QStringLiteral("Head office"), QStringLiteral("Ground floor"),
        { plannedRoom(QStringLiteral("Store"), QRectF(10, 0, 4, 4)) }));
    EXPECT_EQ(
        test::light_management::rowsLine(unchanged->state()), QStringLiteral("Ground floor updated all []"));
    // The floor's word is "all" even without rows, so that word alone does not tell whether there
    // is something to upload.
    EXPECT_FALSE(unchanged->state().anyRoomSelected());
}

TEST_F(CustomizationAndUploadTest, FailedOrRepeatedUploads)
{
    const struct
    {
        const char* name;
        std::function<void(test::SimulatedController&)> fault;
    } rows[] = {
        { "the controller answers 500",
            [](test::SimulatedController& c) {
                // Set after the summary is made and just before the upload, so it hits the POST
                // that creates the building.
                c.failFirst("POST", QStringLiteral("rest/devices/structures/"), 500);
            } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto chosen = summary(result(QStringLiteral("Annex"), QStringLiteral("Level 1"),
            { plannedRoom(QStringLiteral("Lab"), QRectF(0, 0, 4, 4)) }));
        auto writer = uploader();
        row.fault(*controller);
        upload(*writer, *chosen);
        EXPECT_EQ(linesOf("upload: ").constLast(), "upload: BuildingStructureUploadState.error");
        expectControllersBuildings();
        // Also needed for the count of POST requests further down, which must not include those of
        // the failed upload.
        log.take();
    }

    auto chosen = summary(result(QStringLiteral("Annex"), QStringLiteral("Level 1"),
        { plannedRoom(QStringLiteral("Lab"), QRectF(0, 0, 4, 4)) }));
    auto writer = uploader();
    // QCoro tasks start when called, so this upload is already under way when the second one is
    // requested from the same holder.
    auto first = writer->upload(chosen->state().getBuildingToUpload());
    upload(*writer, *chosen);
    EXPECT_TRUE(test::runTask(std::move(first), std::chrono::seconds(30)).finished);
    settle();
    // One loading and one success for two calls: the repeated call adds no states of its own.
    EXPECT_EQ(linesOf("upload: "),
        (QStringList { "upload: BuildingStructureUploadState.initial",
            "upload: BuildingStructureUploadState.loading",
            "upload: BuildingStructureUploadState.success" }));
    // The blank closing the prefix leaves out requests whose path goes on after "structures/".
    EXPECT_EQ(linesOf("request: POST rest/devices/structures/ ").size(), 1) << "one building, not two";
    EXPECT_EQ(test::light_management::structureLine(buildings->state()),
        QStringLiteral("Head office: Ground floor (Office, Meeting room, Store); First floor (Corridor) / "
                       "Annex: Level 1 (Lab)"));
}

// The answer to the building's creation is lost, before or after the controller made it: the upload fails,
// and the buildings show what the controller holds.
class LostUploadAnswer : public CustomizationAndUploadTest, public ::testing::WithParamInterface<test::Fault>
{
};

// Runs once for each way of losing the answer. The holder ends in error in both directions, so
// only the buildings can tell whether the controller had stored the Annex.
TEST_P(LostUploadAnswer, FailsAndTheBuildingsShowWhatTheControllerHolds)
{
    auto chosen = summary(result(QStringLiteral("Annex"), QStringLiteral("Level 1"),
        { plannedRoom(QStringLiteral("Lab"), QRectF(0, 0, 4, 4)) }));
    auto writer = uploader();
    controller->failFirst("POST", QStringLiteral("rest/devices/structures/"), GetParam());

    upload(*writer, *chosen);

    EXPECT_EQ(linesOf("upload: ").constLast(), "upload: BuildingStructureUploadState.error");
    // With `appliedAnswerLost` the building exists although the upload failed, so the repository
    // has to show it without having received the answer.
    EXPECT_EQ(buildings->getByName(domain::Name::withoutValidation(QStringLiteral("Annex"))).has_value(),
        GetParam() == test::Fault::appliedAnswerLost);
    expectControllersBuildings();
}

INSTANTIATE_TEST_SUITE_P(LostAnswer, LostUploadAnswer, test::lostAnswers(), test::lostAnswerName);

} // namespace
