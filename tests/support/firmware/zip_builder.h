#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace test {

// Zip archives for tests, also ones no honest packer makes: entries with any name, folders and links.
class ZipBuilder
{
public:
    enum class Kind { file, folder, symlink };

    ZipBuilder& file(const QString& name, const QByteArray& bytes);
    ZipBuilder& folder(const QString& name);
    ZipBuilder& symlink(const QString& name, const QString& target);
    QByteArray build() const;

private:
    struct Entry
    {
        QString name;
        Kind kind;
        QByteArray bytes;
    };

    QList<Entry> m_entries;
};

} // namespace test
