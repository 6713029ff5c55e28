#pragma once

#include "domain/backup/backup_archive_fault.h"

#include <QString>

#include <optional>
#include <variant>

namespace app {

// A backup archive on this computer, picked and uploaded to the controller unchanged.
class BackupImportState
{
public:
    struct Idle
    {
        friend bool operator==(const Idle&, const Idle&) = default;
    };
    struct BackupFileSelected
    {
        QString backupFile;

        friend bool operator==(const BackupFileSelected&, const BackupFileSelected&) = default;
    };
    struct BackupImporting
    {
        friend bool operator==(const BackupImporting&, const BackupImporting&) = default;
    };
    struct BackupImportSuccess
    {
        friend bool operator==(const BackupImportSuccess&, const BackupImportSuccess&) = default;
    };
    struct BackupImportFailed
    {
        // Set when the file was refused before anything was sent.
        std::optional<domain::BackupArchiveFault> fault;

        friend bool operator==(const BackupImportFailed&, const BackupImportFailed&) = default;
    };
    using Variant
        = std::variant<Idle, BackupFileSelected, BackupImporting, BackupImportSuccess, BackupImportFailed>;

    BackupImportState(Variant value);

    const Variant& value() const { return m_value; }
    template <typename T> bool is() const { return std::holds_alternative<T>(m_value); }
    template <typename T> const T* as() const { return std::get_if<T>(&m_value); }

    QString toString() const;

    friend bool operator==(const BackupImportState&, const BackupImportState&) = default;

private:
    Variant m_value;
};

} // namespace app
