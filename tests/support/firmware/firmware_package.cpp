/*
 * Generates a firmware package in memory and offers it as a zip builder, as files in a folder or
 * by single name. Generation makes the random parts first, because the description lists their
 * names, yet stores the description at the front. The other methods only read the resulting list,
 * in its order.
 */
#include "support/firmware/firmware_package.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <stdexcept>

namespace test {
namespace {

// Fills whole 32-bit words first, then the remaining bytes singly: for a size of 10, two words
// cover bytes 0 to 7 and the loop adds bytes 8 and 9.
QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    for (qsizetype i = size - size % 4; i < size; ++i)
        bytes[i] = static_cast<char>(QRandomGenerator::global()->bounded(256));
    return bytes;
}

} // namespace

FirmwarePackage FirmwarePackage::generate(const QString& version, QList<qsizetype> partSizes)
{
    FirmwarePackage package { version, {} };
    const QString suffixes = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    QList<File> parts;
    QStringList names;
    for (qsizetype i = 0; i < partSizes.size(); ++i) {
        // The default two sizes give names ending in "part-aa" and "part-ab"; the last letter
        // starts over after 26 parts.
        parts.append({ QStringLiteral("quorvane.raucb.part-a") + suffixes.at(i % suffixes.size()),
            randomBytes(partSizes[i]) });
        names.append(QStringLiteral("\"") + parts.last().first + u'"');
    }
    const QString description = QStringLiteral("{\"update_version\": \"%1\", \"files\": [%2]}")
                                    .arg(version, names.join(QStringLiteral(", ")));
    package.files.append(
        { QStringLiteral("quorvane_") + version + QStringLiteral(".json"), description.toUtf8() });
    package.files.append(parts);
    return package;
}

// The first match wins, and an unknown name gives an empty array, the same as an empty file.
QByteArray FirmwarePackage::bytesOf(const QString& name) const
{
    for (const auto& [fileName, bytes] : files) {
        if (fileName == name)
            return bytes;
    }
    return {};
}

qint64 FirmwarePackage::servedKilobytes() const
{
    qint64 kilobytes = 0;
    // Each size is rounded down before adding: parts of 70000 and 50000 bytes count 68 + 48 = 116,
    // though their joint size would give 117.
    for (const auto& file : files)
        kilobytes += file.second.size() / 1024;
    return kilobytes;
}

ZipBuilder FirmwarePackage::zip() const
{
    ZipBuilder builder;
    for (const auto& [name, bytes] : files)
        builder.file(name, bytes);
    return builder;
}

void FirmwarePackage::writeInto(const QString& folder) const
{
    QDir().mkpath(folder);
    for (const auto& [name, bytes] : files) {
        QFile file(QDir(folder).filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            throw std::runtime_error("cannot write the test package");
    }
}

} // namespace test
