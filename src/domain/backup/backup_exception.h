#pragma once

#include "domain/backup/backup_archive_fault.h"
#include "domain/backup/backup_error.h"

#include <QByteArray>

#include <exception>
#include <optional>

namespace domain {

// How every backup operation reports its failure to the backup state holders; a restore refused before
// anything was sent also says what is wrong with the file.
class BackupException : public std::exception
{
public:
    explicit BackupException(BackupError error, std::optional<BackupArchiveFault> fault = std::nullopt);

    BackupError error() const noexcept { return m_error; }
    std::optional<BackupArchiveFault> archiveFault() const noexcept { return m_fault; }
    const char* what() const noexcept override { return m_message.constData(); }

private:
    BackupError m_error;
    std::optional<BackupArchiveFault> m_fault;
    QByteArray m_message;
};

} // namespace domain
