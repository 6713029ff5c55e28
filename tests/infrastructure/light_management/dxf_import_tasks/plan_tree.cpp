#include "plan_tree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>

#include <stdexcept>

namespace test {

void writeArchive(const QString& path, TestArchive kind, const std::vector<ArchiveItem>& items)
{
    archive* writer = archive_write_new();
    if (kind == TestArchive::zip) {
        archive_write_set_format_zip(writer);
    } else {
        archive_write_set_format_pax_restricted(writer);
        if (kind == TestArchive::tarGz)
            archive_write_add_filter_gzip(writer);
    }
    if (archive_write_open_filename(writer, QFile::encodeName(path).constData()) != ARCHIVE_OK)
        throw std::runtime_error(archive_error_string(writer));
    for (const ArchiveItem& item : items) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, item.path.toUtf8().constData());
        if (item.isSymlink) {
            archive_entry_set_filetype(entry, AE_IFLNK);
            archive_entry_set_symlink(entry, item.content.constData());
            archive_entry_set_perm(entry, 0777);
            archive_write_header(writer, entry);
        } else {
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_perm(entry, 0644);
            archive_entry_set_size(entry, item.content.size());
            archive_write_header(writer, entry);
            archive_write_data(writer, item.content.constData(), static_cast<size_t>(item.content.size()));
        }
        archive_entry_free(entry);
    }
    archive_write_close(writer);
    archive_write_free(writer);
}

QByteArray fixturePlan(const QString& name)
{
    QFile file(QStringLiteral(DXF_FIXTURES "/plans/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing fixture plan");
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        throw std::runtime_error("cannot write a test file");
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
    QFile::link(plans, plans + QStringLiteral("/loop"));
    QFile::link(root, plans + QStringLiteral("/sub/up"));

    writeArchive(root + QStringLiteral("/plans.zip"), TestArchive::zip,
        { { QStringLiteral("top.dxf"), fixturePlan(QStringLiteral("millimetres.dxf")) },
            { QStringLiteral("floors/Second.DXF"), fixturePlan(QStringLiteral("room_names.dxf")) },
            { QStringLiteral("floors/.hidden.dxf"), fixturePlan(QStringLiteral("overlap.dxf")) },
            { QStringLiteral("readme.txt"), "not a plan" } });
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
