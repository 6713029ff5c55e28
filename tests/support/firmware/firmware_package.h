#pragma once

#include "support/firmware/zip_builder.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

namespace test {

// A generated firmware package: a description file that names the version ("update_version") and the part
// files ("files"), and part files of random bytes. No real firmware is used anywhere in the tests.
struct FirmwarePackage
{
    using File = std::pair<QString, QByteArray>;

    QString version;
    // The description file first, then the parts, in their order.
    QList<File> files;

    // `version` such as "1.16.0-rc4"; the description file is named after it ("quorvane_<version>.json").
    static FirmwarePackage generate(const QString& version, QList<qsizetype> partSizes = { 70000, 50000 });

    const QString& descriptionName() const { return files.first().first; }
    QByteArray bytesOf(const QString& name) const;
    // The sum of each file's size / 1024, as a file server counts what it hands out.
    qint64 servedKilobytes() const;
    ZipBuilder zip() const;
    // Writes the files into `folder`.
    void writeInto(const QString& folder) const;
};

} // namespace test
