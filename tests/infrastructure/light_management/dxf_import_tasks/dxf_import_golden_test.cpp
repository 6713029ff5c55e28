#include "plan_tree.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// Runs the command-line tool; ids are new on every run, so they are replaced by "<id>".
QString importJson(const QStringList& paths, int expectedExit = 0)
{
    QProcess tool;
    tool.start(QStringLiteral(DXF_IMPORT_TOOL), paths);
    EXPECT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), expectedExit) << tool.readAllStandardError();
    static const QRegularExpression uuid(
        QStringLiteral("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"));
    return QString::fromUtf8(tool.readAllStandardOutput()).replace(uuid, QStringLiteral("<id>"));
}

// Compares with the golden file. QUORVANE_UPDATE_GOLDEN=1 rewrites it instead and fails the run, so a
// rewritten golden passes only in a later run, after its diff was reviewed.
void expectGolden(const QString& json, const QString& golden)
{
    const QString path = QStringLiteral(DXF_FIXTURES "/golden/") + golden;
    if (qEnvironmentVariableIntValue("QUORVANE_UPDATE_GOLDEN") == 1) {
        test::writeFile(path, json.toUtf8());
        ADD_FAILURE() << "rewrote " << path.toStdString()
                      << ": review the diff, then run without QUORVANE_UPDATE_GOLDEN";
        return;
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    // As std::string: a failing golden then shows a line-by-line diff.
    EXPECT_EQ(json.toStdString(), QString::fromUtf8(file.readAll()).toStdString()) << golden;
}

QString number(double value)
{
    return QString::number(value, 'g', 10);
}

// One imported room in the words of the table below: name, height, corners, then its device positions in
// the room's order as type, x, y and height; lengths in metres.
QString roomLine(const QJsonObject& room)
{
    const QJsonObject geometry = room.value(QStringLiteral("geometry")).toObject();
    QStringList corners;
    for (const QJsonValue& corner : geometry.value(QStringLiteral("corners")).toArray())
        corners.append(QStringLiteral("(%1 %2)").arg(
            number(corner.toArray().at(0).toDouble()), number(corner.toArray().at(1).toDouble())));
    QStringList devices;
    for (const QJsonValue& value : room.value(QStringLiteral("devicePositions")).toArray()) {
        const QJsonObject device = value.toObject();
        const QJsonArray pos = device.value(QStringLiteral("pos")).toArray();
        devices.append(
            QStringLiteral("%1 %2 %3 %4")
                .arg(device.value(QStringLiteral("info")).toObject().value(QStringLiteral("type")).toString(),
                    number(pos.at(0).toDouble()), number(pos.at(1).toDouble()),
                    number(device.value(QStringLiteral("height")).toDouble())));
    }
    return QStringLiteral("%1, %2 m, %3: %4")
        .arg(room.value(QStringLiteral("name")).toString(),
            number(geometry.value(QStringLiteral("height")).toDouble()), corners.join(u' '),
            devices.join(QStringLiteral(", ")));
}

// Task name -> its rooms, as the tool reports them.
std::vector<std::pair<QString, QStringList>> tasksOf(const QString& json)
{
    std::vector<std::pair<QString, QStringList>> tasks;
    for (const QJsonValue& value :
        QJsonDocument::fromJson(json.toUtf8()).object().value(QStringLiteral("tasks")).toArray()) {
        const QJsonObject task = value.toObject();
        QStringList rooms;
        for (const QJsonValue& room :
            task.value(QStringLiteral("result")).toObject().value(QStringLiteral("rooms")).toArray())
            rooms.append(roomLine(room.toObject()));
        tasks.emplace_back(task.value(QStringLiteral("name")).toString(), rooms);
    }
    return tasks;
}

// What each fixture plan holds, read off the plan by hand: outlines before block rooms; a room takes the
// last room name insert and every device inside it that no earlier room took, devices in reverse list order
// (luminaires before sensors); what lies in no named room is left out.
const std::map<QString, QStringList>& roomsOfPlan()
{
    static const std::map<QString, QStringList> plans {
        // Millimetres: the luminaire at x 20 m lies outside the only room.
        { QStringLiteral("millimetres"),
            { QStringLiteral(
                "Lager S\u00fcd, 3 m, (0 0) (12 0) (12 8) (0 8): basicSensor 6 6 3, light 9 2 2.8, "
                "light 3 2 2.8") } },
        { QStringLiteral("crlf"),
            { QStringLiteral("K\u00fcche, 2.5 m, (0 0) (5 0) (5 4) (0 4): light 2.5 2 2.4") } },
        // The name's outer blanks go, the inner two stay.
        { QStringLiteral("chunk_border"),
            { QStringLiteral("B\u00fcro  Nord, 2.75 m, (0 0) (8 0) (8 6) (0 6): light 2 2 2.5") } },
        // The second insert of ROOM_A is not the block's first reference: no room, its sensor unplaced;
        // ROOM_B's
        // fifth line changes z and ends the outline; the name insert renames it and sets its height.
        { QStringLiteral("block_rooms"),
            { QStringLiteral("Flur, 2.6 m, (0 0) (6 0) (6 4) (0 4): light 3 2 2.5"),
                QStringLiteral("Empfang, 3.4 m, (10 0) (15 0) (15 5) (10 5): light 11 1 2.9") } },
        // Both names lie in both first outlines: the first takes the later one. The third outline has no
        // name and the fourth an empty one: dropped, with the sensor the third took.
        { QStringLiteral("room_names"),
            { QStringLiteral("B\u00fcro B, 3.1 m, (0 0) (10 0) (10 10) (0 10): light 5 5 2.6"),
                QStringLiteral("B\u00fcro A, 2.8 m, (0 0) (20 0) (20 10) (0 10): light 15 5 2.6") } },
        // The spot at x 7 lies in both: the first outline takes it; the luminaire on the upper-case layer
        // is none.
        { QStringLiteral("overlap"),
            { QStringLiteral(
                  "West, 3 m, (0 0) (10 0) (10 10) (0 10): basicSensor 6 8 3, light 7 5 2.7, light 3 5 2.7"),
                QStringLiteral("Ost, 3 m, (5 0) (15 0) (15 10) (5 10): light 12 2 2.7") } },
        { QStringLiteral("no_handles"),
            { QStringLiteral(
                "Werkstatt, 4.2 m, (0 0) (6 0) (6 6) (0 6): basicSensor 5 5 2.9, light 1 1 2.5") } },
    };
    return plans;
}

} // namespace

TEST(DxfImportGolden, FixturePlans)
{
    // Millimetre units, CR LF line ends, a value across the first 1024-byte chunk border with a multi-byte
    // character, block rooms with labels, room name inserts, overlapping outlines, a plan without handles.
    for (const auto& [name, rooms] : roomsOfPlan()) {
        const QString json
            = importJson({ QStringLiteral(DXF_FIXTURES "/plans/") + name + QStringLiteral(".dxf") });
        EXPECT_EQ(tasksOf(json),
            (std::vector<std::pair<QString, QStringList>> { { name + QStringLiteral(".dxf"), rooms } }));
        expectGolden(json, name + QStringLiteral(".json"));
    }
}

TEST(DxfImportGolden, FoldersAndArchives)
{
    const QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QStringList paths;
    for (const QString& path : test::buildPickedTree(root.path()))
        paths.append(path);
    const QString json = importJson(paths);
    // Folder plans by name, then the zip's and the tar's plans by their paths in the archive; hidden plans,
    // text files, the tar's link and the compressed tar give no task.
    const auto plan = [](const char* name) { return roomsOfPlan().at(QString::fromLatin1(name)); };
    EXPECT_EQ(tasksOf(json),
        (std::vector<std::pair<QString, QStringList>> { { QStringLiteral("UPPER.DXF"), plan("overlap") },
            { QStringLiteral("ground.dxf"), plan("crlf") },
            { QStringLiteral("block_rooms.dxf"), plan("block_rooms") },
            { QStringLiteral("top.dxf"), plan("millimetres") },
            { QStringLiteral("floors/Second.DXF"), plan("room_names") },
            { QStringLiteral("level/no_handles.dxf"), plan("no_handles") },
            { QStringLiteral("chunk_border.dxf"), plan("chunk_border") } }));
    expectGolden(json, QStringLiteral("folders_and_archives.json"));
}

TEST(DxfImportGolden, UnreadablePlanIsReportedPerTask)
{
    const QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    test::writeFile(root.filePath(QStringLiteral("broken.dxf")), "  0\nSECTION\nnot a code\nHEADER\n");
    const QString json = importJson({ root.filePath(QStringLiteral("broken.dxf")) }, 1);
    EXPECT_TRUE(json.contains(QStringLiteral("\"name\": \"broken.dxf\""))) << json;
    EXPECT_TRUE(json.contains(QStringLiteral("should be a group code"))) << json;
}
