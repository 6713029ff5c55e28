#include "plan_tree.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs the command-line tool; ids are new on every run, so they are replaced by "<id>".
QString importJson(const QStringList& paths, int expectedExit = 0)
{
    QProcess tool;
    tool.start(QStringLiteral(DXF_IMPORT_TOOL), paths);
    EXPECT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), expectedExit) << tool.readAllStandardError().toStdString();
    static const QRegularExpression uuid(
        QStringLiteral("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"));
    return QString::fromUtf8(tool.readAllStandardOutput()).replace(uuid, QStringLiteral("<id>"));
}

// Compares with the golden file; QUORVANE_UPDATE_GOLDEN=1 rewrites it instead (review the diff).
void expectGolden(const QString& json, const QString& golden)
{
    const QString path = QStringLiteral(DXF_FIXTURES "/golden/") + golden;
    if (qEnvironmentVariableIntValue("QUORVANE_UPDATE_GOLDEN") == 1) {
        test::writeFile(path, json.toUtf8());
        return;
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(json.toStdString(), QString::fromUtf8(file.readAll()).toStdString()) << golden.toStdString();
}

} // namespace

TEST(DxfImportGolden, FixturePlans)
{
    // Millimetre units, CR LF line ends, a value across the first 1024-byte chunk border with a multi-byte
    // character, block rooms with labels, room name inserts, overlapping outlines, a plan without handles.
    for (const char* plan :
        { "millimetres", "crlf", "chunk_border", "block_rooms", "room_names", "overlap", "no_handles" }) {
        const QString name = QString::fromLatin1(plan);
        expectGolden(importJson({ QStringLiteral(DXF_FIXTURES "/plans/") + name + QStringLiteral(".dxf") }),
            name + QStringLiteral(".json"));
    }
}

TEST(DxfImportGolden, FoldersAndArchives)
{
    const QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QStringList paths;
    for (const QString& path : test::buildPickedTree(root.path()))
        paths.append(path);
    expectGolden(importJson(paths), QStringLiteral("folders_and_archives.json"));
}

TEST(DxfImportGolden, UnreadablePlanIsReportedPerTask)
{
    const QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    test::writeFile(root.filePath(QStringLiteral("broken.dxf")), "  0\nSECTION\nnot a code\nHEADER\n");
    const QString json = importJson({ root.filePath(QStringLiteral("broken.dxf")) }, 1);
    EXPECT_TRUE(json.contains(QStringLiteral("\"name\": \"broken.dxf\""))) << json.toStdString();
    EXPECT_TRUE(json.contains(QStringLiteral("should be a group code"))) << json.toStdString();
}
