#pragma once

#include <QString>

namespace domain {

// Which step of a backup transfer failed.
enum class BackupError {
    createBackupFailed,
    downloadFailed,
    downloadResponseFailed,
    downloadResponseParsingFailed,
    saveFailed,
    deleteBackupException,
    uploadFailed,
};

QString toText(BackupError error);

} // namespace domain
