#pragma once

#include <QString>

namespace domain {

// Why a file picked for a restore is not sent to the controller.
enum class BackupArchiveFault {
    emptyFile,
    notAnArchive,
    damaged,
    notAControllerBackup,
};

QString toText(BackupArchiveFault fault);

} // namespace domain
