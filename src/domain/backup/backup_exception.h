#pragma once

#include "domain/backup/backup_error.h"

#include <QByteArray>

#include <exception>

namespace domain {

// How every backup operation reports its failure to the backup state holders.
class BackupException : public std::exception
{
public:
    explicit BackupException(BackupError error);

    BackupError error() const noexcept { return m_error; }
    const char* what() const noexcept override { return m_message.constData(); }

private:
    BackupError m_error;
    QByteArray m_message;
};

} // namespace domain
