#pragma once

#include "domain/quorvane_system/firmware_update/firmware_edition.h"

#include <QString>
#include <QStringList>

namespace infra {

// Checks a downloaded firmware archive and writes its files into a folder. The archive is outside input:
// it must be a readable zip of regular files with plain names (no folders, paths or links), exactly one
// description file whose name gives a version, and part files; every file stays under the size cap. Runs
// on any thread; touches nothing but the archive and the target folder.
class FirmwareArchiveUnpacker
{
public:
    static constexpr qint64 defaultMaxFileBytes = 512LL * 1024 * 1024;

    // What came of one unpacking: the file names written, or why the archive was refused.
    struct Outcome
    {
        QStringList files;
        QString refusal;

        bool succeeded() const { return refusal.isEmpty(); }
    };

    explicit FirmwareArchiveUnpacker(qint64 maxFileBytes = defaultMaxFileBytes);

    // `targetFolder` must exist and be empty; after a refusal it may hold part of the files.
    Outcome unpack(
        const QString& archivePath, const QString& targetFolder, domain::FirmwareEdition edition) const;

private:
    qint64 m_maxFileBytes;
};

} // namespace infra
