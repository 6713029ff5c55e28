/*
 * Runs the importer on real files in a temporary folder, in its two steps: identifying turns
 * picked paths into import tasks, and running a task parses one plan into rooms or hands them to a
 * sink. test::runTask waits for either step and gives an outcome that holds a value or an
 * exception. The tests check a failure in the step where it arises: an archive that is unreadable
 * or over its limits fails when it is listed, a broken plan or an oversized entry when its task
 * runs. Ids come from a counter, so results can be compared exactly.
 */
#include "plan_tree.h"

#include "infrastructure/light_management/dxf_import/dxf_building_structure_importer.h"
#include "infrastructure/light_management/dxf_import/dxf_import_exception.h"
#include "support/dxf/large_plan_writer.h"
#include "support/run_task.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stop_token>

using infra::DxfBuildingStructureImporter;
using infra::DxfImportError;
using infra::DxfImportException;

namespace {

// Ids "id-1", "id-2" ... in the order they are drawn.
std::shared_ptr<const foundation::UuidService> countingIds()
{
    // The counter is held by a shared pointer so that copies of the function go on counting
    // together, and it is atomic because tasks of one importer can run side by side. A further
    // call of countingIds starts again at "id-1", so two importers that do the same work draw the
    // same ids.
    auto next = std::make_shared<std::atomic<int>>(0);
    return std::make_shared<const foundation::UuidService>(
        [next] { return QStringLiteral("id-%1").arg(++*next); });
}

DxfBuildingStructureImporter importer(infra::ArchiveLimits limits = {})
{
    return DxfBuildingStructureImporter(infra::DxfParser(), countingIds(), limits);
}

test::TaskOutcome<domain::ImportTasks> identify(
    DxfBuildingStructureImporter& scanner, const QStringList& paths)
{
    return test::runTask(scanner.identifyImportTasksFromPaths(paths));
}

std::vector<QString> namesOf(const domain::ImportTasks& tasks)
{
    std::vector<QString> names;
    for (const auto& task : tasks)
        names.push_back(task->name);
    return names;
}

QByteArray fileContent(const QString& path)
{
    QFile file(path);
    // EXPECT instead of ASSERT, since ASSERT returns without a value and cannot be used in a
    // function that returns one. If the file does not open, the result is empty.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return file.readAll();
}

// Gives the error kind of a failed outcome. The pointer must not be null, so callers assert
// threw() first. An exception of another type is not caught here and fails the test as an
// unexpected one.
DxfImportError errorOf(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const DxfImportException& e) {
        return e.error();
    }
}

// What a sink was handed, in order: "begin <name>" and "room <id> <name>".
class RecordingSink : public infra::ImportResultSink
{
public:
    void begin(const QString& name, const domain::ProjectMetaData& metaData) override
    {
        events.push_back(QStringLiteral("begin ") + name);
        // The parameter hides the member of the same name, so this-> is needed to reach the
        // member.
        this->metaData = metaData;
    }
    void room(const domain::Room& room) override
    {
        // The id is part of the event, so comparing the events checks the order of the calls and
        // the order in which ids were drawn. The room is also kept whole for a comparison by
        // value.
        events.push_back(QStringLiteral("room ") + room.id() + u' ' + room.name().text());
        rooms.push_back(room);
    }

    std::vector<QString> events;
    domain::ProjectMetaData metaData;
    std::vector<domain::Room> rooms;
};

// Each test gets its own fixture and thus its own folder, which is removed with it. path() merely
// composes a name inside that folder; it creates nothing.
class DxfImportTasks : public ::testing::Test
{
protected:
    QString path(const QString& name) const { return m_root.filePath(name); }

    QTemporaryDir m_root;
};

} // namespace

TEST_F(DxfImportTasks, FindsPlansInFoldersAndArchives)
{
    auto scanner = importer();
    QStringList picked;
    for (const QString& p : test::buildPickedTree(m_root.path()))
        picked.append(p);
    // The names are compared in order, so this also fixes the order in which picked paths, folders
    // and archives are walked. The suffix counts in either case, as in UPPER.DXF. A file found in
    // a folder is named without its path, while an archive entry keeps the path it has inside the
    // archive, as in floors/Second.DXF.
    const auto outcome = identify(scanner, picked);
    ASSERT_FALSE(outcome.threw());
    // Hidden names, the text files, the links met in the folder walk and the compressed tar give nothing.
    EXPECT_EQ(namesOf(*outcome.value),
        (std::vector<QString> { "UPPER.DXF", "ground.dxf", "block_rooms.dxf", "top.dxf", "floors/Second.DXF",
            "level/no_handles.dxf", "chunk_border.dxf" }));
}

TEST_F(DxfImportTasks, SamePlanTwiceGivesTwoTasksAndMissingPathsNone)
{
    auto scanner = importer();
    test::writeFile(path(QStringLiteral("folder/plan.dxf")), test::fixturePlan(QStringLiteral("crlf.dxf")));
    // The plan is reached once directly and once through its folder; the two finds are not merged.
    // The missing path is skipped without an error.
    const auto outcome = identify(scanner,
        { path(QStringLiteral("folder/plan.dxf")), path(QStringLiteral("folder")),
            path(QStringLiteral("gone.dxf")) });
    ASSERT_FALSE(outcome.threw());
    ASSERT_EQ(namesOf(*outcome.value), (std::vector<QString> { "plan.dxf", "plan.dxf" }));
    EXPECT_NE(outcome.value->at(0), outcome.value->at(1));
}

TEST_F(DxfImportTasks, ArchiveFailures)
{
    test::writeFile(path(QStringLiteral("garbage.zip")), "this is no zip archive");
    auto scanner = importer();
    // In contrast to a missing path, an archive that cannot be read fails the whole
    // identification.
    const auto garbage = identify(scanner, { path(QStringLiteral("garbage.zip")) });
    ASSERT_TRUE(garbage.threw());
    EXPECT_EQ(errorOf(garbage.error), DxfImportError::archiveNotReadable);

    test::writeArchive(path(QStringLiteral("big.zip")), test::TestArchive::zip,
        { { QStringLiteral("big.dxf"), QByteArray(200 * 1024, ' ') } });
    // The first limit is for the archive file, the second for one unpacked entry. The compressed
    // blanks take a few hundred bytes, which is over 100, so the listing already fails.
    auto limited = importer({ 100, 64 * 1024 });
    const auto tooLarge = identify(limited, { path(QStringLiteral("big.zip")) });
    ASSERT_TRUE(tooLarge.threw());
    EXPECT_EQ(errorOf(tooLarge.error), DxfImportError::tooLarge)
        << "the archive file itself is over its limit";

    // Blanks compress to a few hundred bytes: only the unpacked size can tell.
    auto entryLimited = importer({ 1024 * 1024, 64 * 1024 });
    // Now the archive file fits into its 1 MiB, and listing gives a task. The entry unpacks to
    // 204800 bytes against a limit of 65536, which shows when the task runs.
    const auto found = identify(entryLimited, { path(QStringLiteral("big.zip")) });
    ASSERT_FALSE(found.threw());
    ASSERT_EQ(found.value->size(), 1u);
    const auto run = test::runTask(found.value->front()->run());
    ASSERT_TRUE(run.threw());
    EXPECT_EQ(errorOf(run.error), DxfImportError::tooLarge);
}

struct ArchiveCapCase
{
    const char* name;
    test::TestArchive kind;
    int entries;
    int entryBytes;
    // The end of the expected message, after the archive's path.
    const char* says;
};

// Each entry is under the entry cap; together they are not. The listing stops before any task exists,
// so nothing is unpacked, and the error names the archive.
TEST_F(DxfImportTasks, ArchiveOverItsTotalCapsIsRefusedWhenListed)
{
    // In order: bytes of the archive file, unpacked bytes of one entry, unpacked bytes of all
    // entries together, number of entries. Three entries of 40960 bytes make 122880, over the
    // 102400 in total, though each is under 65536 and three are fewer than four. Five entries of
    // 10 bytes break the count alone.
    const infra::ArchiveLimits limits { 1024 * 1024, 64 * 1024, 100 * 1024, 4 };
    const ArchiveCapCase rows[] = {
        { "total.zip", test::TestArchive::zip, 3, 40 * 1024, "unpacks to more than 102400 bytes" },
        { "total.tar", test::TestArchive::tar, 3, 40 * 1024, "unpacks to more than 102400 bytes" },
        { "many.zip", test::TestArchive::zip, 5, 10, "holds more than 4 entries" },
        { "many.tar", test::TestArchive::tar, 5, 10, "holds more than 4 entries" },
    };
    const QString temporary = path(QStringLiteral("tmp"));
    ASSERT_TRUE(QDir().mkpath(temporary));
    const QByteArray previousTemporary = qgetenv("TMPDIR");
    // Temporary files of this process now go to an empty folder of the test, so anything the
    // listing unpacked would show up there.
    qputenv("TMPDIR", QFile::encodeName(temporary));
    for (const ArchiveCapCase& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<test::ArchiveItem> items;
        for (int i = 0; i < row.entries; ++i)
            items.push_back({ QStringLiteral("plan%1.dxf").arg(i), QByteArray(row.entryBytes, ' ') });
        const QString archive = path(QString::fromLatin1(row.name));
        test::writeArchive(archive, row.kind, items);
        auto scanner = importer(limits);

        const auto outcome = identify(scanner, { archive });

        ASSERT_TRUE(outcome.threw());
        // errorOf gives the kind of error alone; the message is checked here too, so the exception
        // is rethrown in place.
        try {
            std::rethrow_exception(outcome.error);
        } catch (const DxfImportException& e) {
            EXPECT_EQ(e.error(), DxfImportError::tooLarge);
            EXPECT_EQ(QString::fromStdString(e.what()),
                QStringLiteral("the archive %1 %2").arg(archive, QString::fromLatin1(row.says)));
        }
    }
    qputenv("TMPDIR", previousTemporary);
    EXPECT_EQ(QDir(temporary).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList {});

    // The caps are inclusive: total.zip holds exactly 3 entries and 3 * 40 KiB = 120 KiB, and it
    // is accepted.
    auto atTheCaps = importer({ 1024 * 1024, 64 * 1024, 120 * 1024, 3 });
    const auto accepted = identify(atTheCaps, { path(QStringLiteral("total.zip")) });
    ASSERT_FALSE(accepted.threw());
    EXPECT_EQ(accepted.value->size(), 3u);
}

TEST_F(DxfImportTasks, RunConvertsToMetresWithNewIds)
{
    test::writeFile(path(QStringLiteral("mm.dxf")), test::fixturePlan(QStringLiteral("millimetres.dxf")));
    auto scanner = importer();
    const auto found = identify(scanner, { path(QStringLiteral("mm.dxf")) });
    ASSERT_FALSE(found.threw());
    const auto outcome = test::runTask(found.value->front()->run());
    ASSERT_FALSE(outcome.threw());
    const domain::ImportResult& result = *outcome.value;
    EXPECT_EQ(result.name, "mm.dxf");
    // The unit in the metadata is metres, matching the converted coordinates of the rooms.
    EXPECT_EQ(result.metaData,
        (domain::ProjectMetaData { "P-2024-17", "Depot Nord", "EG", "Ana Lux", "Halle 3 und 4",
            domain::LinearDimensionUnit::meters, "AC1032" }));
    ASSERT_EQ(result.rooms.size(), 1);
    const domain::Room& room = result.rooms.front();
    EXPECT_EQ(room.id(), "id-1") << "a room's id is drawn before its positions' ids";
    EXPECT_EQ(room.name().text(), QStringLiteral("Lager S\u00fcd"));
    EXPECT_EQ(room.geometry().corners(), (QList<QPointF> { { 0, 0 }, { 12, 0 }, { 12, 8 }, { 0, 8 } }));
    EXPECT_DOUBLE_EQ(room.geometry().height(), 3.0);
    ASSERT_EQ(room.devicePositions().size(), 3u);
    // The room draws the first id and its three positions the next three, so the last position has
    // "id-4".
    const domain::DevicePosition& light = room.devicePositions().values().at(2);
    EXPECT_EQ(light.id(), "id-4");
    EXPECT_EQ(light.pos(), QPointF(3, 2));
    EXPECT_DOUBLE_EQ(light.height(), 2.8);
    EXPECT_EQ(light.info(), domain::DeviceTypeInfo::generic(domain::DeviceType::light));
    // The import knows the type of a device from the plan but assigns no concrete device to the
    // position.
    EXPECT_TRUE(light.deviceIds().isEmpty());
}

TEST_F(DxfImportTasks, ArchiveEntryTasksRunSideBySide)
{
    test::writeArchive(path(QStringLiteral("two.zip")), test::TestArchive::zip,
        { { QStringLiteral("a.dxf"), test::fixturePlan(QStringLiteral("overlap.dxf")) },
            { QStringLiteral("b.dxf"), test::fixturePlan(QStringLiteral("crlf.dxf")) } });
    const auto temporaryFolders
        = [] { return QDir::temp().entryList({ QStringLiteral("quorvane-dxf-*") }).size(); };
    // The count is compared with an earlier one instead of zero, because other runs may have left
    // such folders in the shared temporary directory.
    const auto foldersBefore = temporaryFolders();
    auto scanner = importer();
    const auto found = identify(scanner, { path(QStringLiteral("two.zip")) });
    ASSERT_FALSE(found.threw());
    ASSERT_EQ(found.value->size(), 2u);
    // The first run is started and dropped without waiting, as a cancelled task would be.
    auto dropped = found.value->at(0)->run();
    const auto second = test::runTask(found.value->at(1)->run());
    // The first run is waited for after all, since the folder count below means something only
    // once both runs have ended. The different room names show that neither run read the other's
    // entry.
    const auto first = test::runTask(std::move(dropped));
    ASSERT_FALSE(second.threw());
    ASSERT_FALSE(first.threw());
    EXPECT_EQ(second.value->rooms.front().name().text(), QStringLiteral("K\u00fcche"));
    EXPECT_EQ(first.value->rooms.front().name().text(), QStringLiteral("West"));
    EXPECT_EQ(temporaryFolders(), foldersBefore) << "the temporary folders of the entries are removed";
}

// A file and an archive entry alike: the worker looks at the stop request while it reads and gives up.
TEST_F(DxfImportTasks, AStopRequestEndsTheWorkersReadEarly)
{
    test::writeRoomDensePlan(path(QStringLiteral("large.dxf")), 200);
    test::writeArchive(path(QStringLiteral("large.zip")), test::TestArchive::zip,
        { { QStringLiteral("inner.dxf"), fileContent(path(QStringLiteral("large.dxf"))) } });
    auto scanner = importer();
    const auto found
        = identify(scanner, { path(QStringLiteral("large.dxf")), path(QStringLiteral("large.zip")) });
    ASSERT_FALSE(found.threw());
    ASSERT_EQ(found.value->size(), 2u);
    for (const auto& task : *found.value) {
        // Asked before the worker starts: a worker on a fast machine could read the whole plan before a stop
        // asked after the start reached it. The worker's read is what checks the request.
        std::stop_source stop;
        stop.request_stop();
        auto reading = task->run(stop.get_token());
        const auto outcome = test::runTask(std::move(reading), std::chrono::seconds(5));
        ASSERT_TRUE(outcome.threw()) << task->name;
        EXPECT_EQ(errorOf(outcome.error), DxfImportError::stopped) << task->name;
    }
    // This is the same task that was stopped in the loop: the stop request belongs to one run, so
    // the task can be run again from the start.
    const auto whole = test::runTask(found.value->front()->run(), std::chrono::seconds(60));
    ASSERT_FALSE(whole.threw());
    EXPECT_EQ(whole.value->rooms.size(), 200u) << "without a stop request the same plan is read whole";
}

// A plan file and an archive entry alike: with a sink, the rooms go to it one by one, the same rooms with
// the same ids as a result without a sink holds, and the task's own result holds none; a plan that cannot
// be read reaches the sink not at all.
TEST_F(DxfImportTasks, ASinkTakesEachRoomAsItIsBuilt)
{
    test::writeRoomDensePlan(path(QStringLiteral("rooms.dxf")), 3);
    test::writeArchive(path(QStringLiteral("rooms.zip")), test::TestArchive::zip,
        { { QStringLiteral("inner.dxf"), fileContent(path(QStringLiteral("rooms.dxf"))) },
            { QStringLiteral("broken.dxf"), QByteArray("  0\nSECTION\nno code\n") } });
    const QStringList paths { path(QStringLiteral("rooms.dxf")), path(QStringLiteral("rooms.zip")) };
    auto plain = importer();
    const auto plainTasks = identify(plain, paths);
    const auto sink = std::make_shared<RecordingSink>();
    // This importer has a counter of its own, so its ids start at "id-1" like those of the plain
    // one.
    DxfBuildingStructureImporter streaming(infra::DxfParser(), countingIds(), {}, sink);
    const auto streamingTasks = identify(streaming, paths);
    ASSERT_FALSE(plainTasks.threw());
    ASSERT_FALSE(streamingTasks.threw());
    ASSERT_EQ(namesOf(*streamingTasks.value),
        (std::vector<QString> {
            QStringLiteral("rooms.dxf"), QStringLiteral("inner.dxf"), QStringLiteral("broken.dxf") }));

    // Tasks are run in pairs and in the same order, which keeps the two counters level: the second
    // pair goes on from the same number in both importers. An extra run on one side would shift
    // its ids and break the comparison. The broken plan is left out here and run last.
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(plainTasks.value->at(i)->name.toStdString());
        // One sink serves all tasks of the importer, so what the previous run left must go first.
        sink->events.clear();
        sink->rooms.clear();
        const auto expected = test::runTask(plainTasks.value->at(i)->run());
        const auto streamed = test::runTask(streamingTasks.value->at(i)->run());
        ASSERT_FALSE(expected.threw());
        ASSERT_FALSE(streamed.threw());
        EXPECT_TRUE(streamed.value->rooms.isEmpty());
        EXPECT_EQ(streamed.value->name, expected.value->name);
        EXPECT_EQ(streamed.value->metaData, expected.value->metaData);
        EXPECT_EQ(sink->metaData, expected.value->metaData);
        // The expected events start with a single begin, followed by the rooms in the order of the
        // plain result. A late or repeated begin would make the lists differ.
        std::vector<QString> events { QStringLiteral("begin ") + expected.value->name };
        for (const domain::Room& room : expected.value->rooms)
            events.push_back(QStringLiteral("room ") + room.id() + u' ' + room.name().text());
        EXPECT_EQ(sink->events, events);
        EXPECT_EQ(sink->rooms,
            std::vector<domain::Room>(expected.value->rooms.begin(), expected.value->rooms.end()));
    }
    sink->events.clear();
    EXPECT_TRUE(test::runTask(streamingTasks.value->at(2)->run()).threw());
    // Not even begin was called, so a sink need not undo anything when a plan turns out to be
    // unreadable.
    EXPECT_TRUE(sink->events.empty());
}

TEST_F(DxfImportTasks, UnreadablePlanFailsItsTask)
{
    test::writeFile(path(QStringLiteral("broken.dxf")), "  0\nSECTION\nnot a code\nHEADER\n");
    test::writeFile(path(QStringLiteral("vanished.dxf")), test::fixturePlan(QStringLiteral("crlf.dxf")));
    auto scanner = importer();
    const auto found
        = identify(scanner, { path(QStringLiteral("broken.dxf")), path(QStringLiteral("vanished.dxf")) });
    ASSERT_FALSE(found.threw());
    // Removed between the two steps: the task opens its file when it runs, not when it is
    // identified. The broken plan likewise passes the listing, because its content is not parsed
    // there.
    QFile::remove(path(QStringLiteral("vanished.dxf")));
    const auto broken = test::runTask(found.value->at(0)->run());
    const auto vanished = test::runTask(found.value->at(1)->run());
    ASSERT_TRUE(broken.threw());
    EXPECT_EQ(errorOf(broken.error), DxfImportError::invalidGroupCode);
    ASSERT_TRUE(vanished.threw());
    EXPECT_EQ(errorOf(vanished.error), DxfImportError::fileNotReadable);
}

TEST_F(DxfImportTasks, EntryNamesNeverChooseWhereFilesAreWritten)
{
    // The process id keeps the name apart from that of another test process running at the same
    // time.
    const QString escaping
        = QStringLiteral("../../../quorvane-escape-%1.dxf").arg(QCoreApplication::applicationPid());
    test::writeArchive(path(QStringLiteral("escape.tar")), test::TestArchive::tar,
        { { escaping, test::fixturePlan(QStringLiteral("crlf.dxf")) } });
    auto scanner = importer();
    const auto found = identify(scanner, { path(QStringLiteral("escape.tar")) });
    ASSERT_FALSE(found.threw());
    // The entry's name is kept unchanged as the name of the task, where it serves as a label.
    ASSERT_EQ(namesOf(*found.value), (std::vector<QString> { escaping }));
    const auto run = test::runTask(found.value->front()->run());
    ASSERT_FALSE(run.threw());
    EXPECT_EQ(run.value->rooms.front().name().text(), QStringLiteral("K\u00fcche"));
    const QString target = QFileInfo(escaping).fileName();
    // The name climbs several folders, and where it would end depends on the depth of the starting
    // folder. So the temporary folder and all its parents are searched. The root is checked before
    // the loop ends there; cdUp cannot leave it, so without the break the loop would not end.
    for (QDir folder = QDir::temp();; folder.cdUp()) {
        EXPECT_FALSE(folder.exists(target)) << folder.path();
        if (folder.isRoot())
            break;
    }
}
