#include "application/quorvane_system/backup/backup_export_cubit.h"

#include "domain/backup/backup_configuration_adapter.h"
#include "foundation/async/attempt.h"
#include "foundation/async/exception_text.h"
#include "misc/logger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

namespace app {
namespace {

// The download's private folder goes with its file once it is empty.
void removeTemporaryFile(const domain::TemporaryDownloadFile& file)
{
    QFile::remove(file.file);
    QDir().rmdir(QFileInfo(file.file).path());
}

} // namespace

BackupExportCubit::BackupExportCubit(std::shared_ptr<domain::BackupConfigurationAdapter> adapter)
    : Cubit(BackupExportState(BackupExportState::Idle {}))
    , m_adapter(std::move(adapter))
{
}

QCoro::Task<> BackupExportCubit::createBackup()
{
    emit(BackupExportState(BackupExportState::CreatingRemote {}));
    QPointer self(this);
    const auto adapter = m_adapter;
    const QString name = adapter->generateBackupName();
    auto creating = foundation::attempt(adapter->createRemoteBackup(name));
    const foundation::Attempt<bool> created = co_await std::move(creating);
    if (!self)
        co_return;
    if (created.failed() || !*created.value) {
        emit(BackupExportState(BackupExportState::CreationFailed {}));
        co_return;
    }
    emit(BackupExportState(BackupExportState::Downloading {}));
    auto downloading = foundation::attempt(adapter->downloadBackup(name));
    const foundation::Attempt<domain::TemporaryDownloadFile> downloaded = co_await std::move(downloading);
    if (downloaded.failed()) {
        if (self)
            emit(BackupExportState(BackupExportState::DownloadFailed {}));
        co_return;
    }
    // Nobody is left to save or decline it.
    if (!self) {
        removeTemporaryFile(*downloaded.value);
        co_return;
    }
    emit(BackupExportState(BackupExportState::Downloaded { *downloaded.value }));
}

QCoro::Task<> BackupExportCubit::saveBackupFile(domain::TemporaryDownloadFile file)
{
    emit(BackupExportState(BackupExportState::Saving { file }));
    QPointer self(this);
    const auto adapter = m_adapter;
    auto saving = foundation::attempt(adapter->saveDownload(file));
    const foundation::Attempt<bool> saved = co_await std::move(saving);
    if (saved.failed()) {
        // The failure state holds no file: nothing could save it later.
        removeTemporaryFile(file);
        if (self)
            emit(BackupExportState(BackupExportState::SaveFailed {}));
        co_return;
    }
    if (!*saved.value) {
        if (self)
            emit(BackupExportState(BackupExportState::Downloaded { file }));
        else
            removeTemporaryFile(file);
        co_return;
    }
    if (self)
        emit(BackupExportState(BackupExportState::Successful {}));
    // Best effort: the backup is saved whatever happens to the copies.
    auto deleting = deleteBoth(adapter, file);
    co_await std::move(deleting);
}

QCoro::Task<> BackupExportCubit::saveFileCanceled(domain::TemporaryDownloadFile file)
{
    QPointer self(this);
    auto deleting = deleteBoth(m_adapter, file);
    co_await std::move(deleting);
    if (self)
        emit(BackupExportState(BackupExportState::SaveFileCanceled {}));
}

void BackupExportCubit::skipMigrationBackup()
{
    emit(BackupExportState(BackupExportState::Successful {}));
}

QCoro::Task<> BackupExportCubit::deleteBoth(
    std::shared_ptr<domain::BackupConfigurationAdapter> adapter, domain::TemporaryDownloadFile file)
{
    auto deleting = foundation::attempt(adapter->deleteBackup(file));
    const foundation::Attempt<bool> deleted = co_await std::move(deleting);
    if (!deleted.failed() && *deleted.value)
        co_return;
    const QString reason = deleted.failed() ? foundation::exceptionText(deleted.error)
                                            : QStringLiteral("the controller refused");
    foundation::log(QStringLiteral("Deleting the backup ") + file.name + QStringLiteral(" failed: ") + reason,
        foundation::LogLevel::exception);
    removeTemporaryFile(file);
}

} // namespace app
