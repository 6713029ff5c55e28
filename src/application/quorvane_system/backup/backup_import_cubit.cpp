#include "application/quorvane_system/backup/backup_import_cubit.h"

#include "domain/backup/backup_configuration_adapter.h"
#include "domain/backup/backup_exception.h"
#include "domain/platform/file_picker.h"
#include "foundation/async/attempt.h"

#include <QPointer>

namespace app {
namespace {

std::optional<domain::BackupArchiveFault> archiveFaultOf(const std::exception_ptr& error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const domain::BackupException& failure) {
        return failure.archiveFault();
    } catch (...) {
    }
    return std::nullopt;
}

} // namespace

BackupImportCubit::BackupImportCubit(std::shared_ptr<domain::BackupConfigurationAdapter> adapter,
    std::shared_ptr<domain::FilePicker> filePicker)
    : Cubit(BackupImportState(BackupImportState::Idle {}))
    , m_adapter(std::move(adapter))
    , m_filePicker(std::move(filePicker))
{
}

QCoro::Task<> BackupImportCubit::selectBackupFile()
{
    QPointer self(this);
    auto picking = m_filePicker->openFiles();
    const QStringList paths = co_await std::move(picking);
    if (self && !paths.isEmpty())
        emit(BackupImportState(BackupImportState::BackupFileSelected { paths.last() }));
}

QCoro::Task<> BackupImportCubit::importBackup()
{
    const auto* selected = state().as<BackupImportState::BackupFileSelected>();
    if (!selected) {
        emit(BackupImportState(BackupImportState::Idle {}));
        co_return;
    }
    const QString file = selected->backupFile;
    emit(BackupImportState(BackupImportState::BackupImporting {}));
    QPointer self(this);
    auto uploading = foundation::attempt(m_adapter->importBackup(file));
    const foundation::Attempt<bool> uploaded = co_await std::move(uploading);
    if (!self)
        co_return;
    const bool accepted = !uploaded.failed() && *uploaded.value;
    emit(accepted
            ? BackupImportState(BackupImportState::BackupImportSuccess {})
            : BackupImportState(BackupImportState::BackupImportFailed { archiveFaultOf(uploaded.error) }));
}

} // namespace app
