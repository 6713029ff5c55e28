#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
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

// The bytes of a fixture plan.
QByteArray fixturePlan(const QString& name);

// Writes `content` to `path`, creating its folders.
void writeFile(const QString& path, const QByteArray& content);

// The picked paths of the folder-and-archive scenario, built below `root`: a folder of plans (lower- and
// upper-case extensions, a hidden plan, a text file, a subfolder, a hidden subfolder, links back to itself
// and its parent), a zip (a top-level plan, an upper-case plan in a folder, a hidden entry, a text file), a
// tar (a plan in a folder, a plan and a link named like a plan) and a compressed tar.
std::vector<QString> buildPickedTree(const QString& root);

} // namespace test
