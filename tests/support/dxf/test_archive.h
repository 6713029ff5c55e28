#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace test {

enum class TestArchive { zip, tar, tarGz };

struct ArchiveItem
{
    QString path;
    QByteArray content;
    bool isSymlink = false; // content is then the link target
};

// Writes an archive with libarchive's writer.
void writeArchive(const QString& path, TestArchive kind, const std::vector<ArchiveItem>& items);

// Writes `content` to `path`, creating its folders.
void writeFile(const QString& path, const QByteArray& content);

} // namespace test
