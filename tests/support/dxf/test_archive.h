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

// An archive written with libarchive's writer.
QByteArray archiveBytes(TestArchive kind, const std::vector<ArchiveItem>& items);
void writeArchive(const QString& path, TestArchive kind, const std::vector<ArchiveItem>& items);

// Writes `content` to `path`, creating its folders.
void writeFile(const QString& path, const QByteArray& content);

} // namespace test
