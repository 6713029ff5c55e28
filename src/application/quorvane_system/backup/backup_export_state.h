#pragma once

#include "domain/backup/temporary_download_file.h"

#include <QString>

#include <variant>

namespace app {

// The controller's backup as it is created, downloaded into a temporary file and saved by the user.
class BackupExportState
{
public:
    struct Idle
    {
        friend bool operator==(const Idle&, const Idle&) = default;
    };
    struct CreatingRemote
    {
        friend bool operator==(const CreatingRemote&, const CreatingRemote&) = default;
    };
    struct Downloading
    {
        friend bool operator==(const Downloading&, const Downloading&) = default;
    };
    // The archive lies in a temporary file and can be saved.
    struct Downloaded
    {
        domain::TemporaryDownloadFile file;

        friend bool operator==(const Downloaded&, const Downloaded&) = default;
    };
    struct Saving
    {
        domain::TemporaryDownloadFile file;

        friend bool operator==(const Saving&, const Saving&) = default;
    };
    // Saved, or the backup was skipped.
    struct Successful
    {
        friend bool operator==(const Successful&, const Successful&) = default;
    };
    struct CreationFailed
    {
        friend bool operator==(const CreationFailed&, const CreationFailed&) = default;
    };
    struct DownloadFailed
    {
        friend bool operator==(const DownloadFailed&, const DownloadFailed&) = default;
    };
    struct SaveFailed
    {
        friend bool operator==(const SaveFailed&, const SaveFailed&) = default;
    };
    // The user declined to save; the archive was deleted.
    struct SaveFileCanceled
    {
        friend bool operator==(const SaveFileCanceled&, const SaveFileCanceled&) = default;
    };
    using Variant = std::variant<Idle, CreatingRemote, Downloading, Downloaded, Saving, Successful,
        CreationFailed, DownloadFailed, SaveFailed, SaveFileCanceled>;

    BackupExportState(Variant value);

    const Variant& value() const { return m_value; }
    template <typename T> bool is() const { return std::holds_alternative<T>(m_value); }
    template <typename T> const T* as() const { return std::get_if<T>(&m_value); }

    QString toString() const;

    friend bool operator==(const BackupExportState&, const BackupExportState&) = default;

private:
    Variant m_value;
};

} // namespace app
