/*
 * Builds on disk the input for the folder-and-archive import test. Each plan is a copy of a
 * fixture read by fixturePlan and stored under a new name in a folder, a zip, a tar or a
 * compressed tar. The four top-level paths come back in the order the golden test hands them to
 * the tool, so a changed name, fixture or order also changes the tasks expected there.
 */
#include "plan_tree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace test {

QByteArray fixturePlan(const QString& name)
{
    QFile file(QStringLiteral(DXF_FIXTURES "/plans/") + name);
    // Fails at the cause: an empty result would be packed as an empty plan and show up only in the
    // later comparison.
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing fixture plan");
    return file.readAll();
}

std::vector<QString> buildPickedTree(const QString& root)
{
    const QString plans = root + QStringLiteral("/plans");
    writeFile(plans + QStringLiteral("/ground.dxf"), fixturePlan(QStringLiteral("crlf.dxf")));
    writeFile(plans + QStringLiteral("/UPPER.DXF"), fixturePlan(QStringLiteral("overlap.dxf")));
    writeFile(plans + QStringLiteral("/.hidden.dxf"), fixturePlan(QStringLiteral("overlap.dxf")));
    writeFile(plans + QStringLiteral("/notes.txt"), "not a plan");
    writeFile(plans + QStringLiteral("/sub/block_rooms.dxf"), fixturePlan(QStringLiteral("block_rooms.dxf")));
    writeFile(
        plans + QStringLiteral("/.hiddendir/in_hidden.dxf"), fixturePlan(QStringLiteral("overlap.dxf")));
    // Made after the files, because the folders holding the links must exist. A walk that followed
    // loop would meet ground.dxf again as loop/ground.dxf, and so on without end.
    QFile::link(plans, plans + QStringLiteral("/loop"));
    QFile::link(root, plans + QStringLiteral("/sub/up"));

    writeArchive(root + QStringLiteral("/plans.zip"), TestArchive::zip,
        { { QStringLiteral("top.dxf"), fixturePlan(QStringLiteral("millimetres.dxf")) },
            { QStringLiteral("floors/Second.DXF"), fixturePlan(QStringLiteral("room_names.dxf")) },
            { QStringLiteral("floors/.hidden.dxf"), fixturePlan(QStringLiteral("overlap.dxf")) },
            { QStringLiteral("readme.txt"), "not a plan" } });
    // The true marks a link entry, whose second field is its target instead of plan bytes.
    writeArchive(root + QStringLiteral("/plans.tar"), TestArchive::tar,
        { { QStringLiteral("level/no_handles.dxf"), fixturePlan(QStringLiteral("no_handles.dxf")) },
            { QStringLiteral("chunk_border.dxf"), fixturePlan(QStringLiteral("chunk_border.dxf")) },
            { QStringLiteral("link.dxf"), "../outside.dxf", true } });
    writeArchive(root + QStringLiteral("/plans.tar.gz"), TestArchive::tarGz,
        { { QStringLiteral("packed.dxf"), fixturePlan(QStringLiteral("crlf.dxf")) } });
    return { plans, root + QStringLiteral("/plans.zip"), root + QStringLiteral("/plans.tar"),
        root + QStringLiteral("/plans.tar.gz") };
}

} // namespace test
