#include "application/quorvane_system/backup/backup_import_cubit.h"

#include "domain/backup/backup_configuration_adapter.h"
#include "domain/platform/file_picker.h"
#include "foundation/async/attempt.h"

#include <QPointer>

namespace app {
namespace {

using State = BackupImportState;

} // namespace

BackupImportCubit::BackupImportCubit(std::shared_ptr<domain::BackupConfigurationAdapter> adapter,
    std::shared_ptr<domain::FilePicker> filePicker)
    : Cubit(State(State::Idle {}))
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
        emit(State(State::BackupFileSelected { paths.last() }));
}

QCoro::Task<> BackupImportCubit::importBackup()
{
    const auto* selected = state().as<State::BackupFileSelected>();
    if (!selected) {
        emit(State(State::Idle {}));
        co_return;
    }
    const QString file = selected->backupFile;
    emit(State(State::BackupImporting {}));
    QPointer self(this);
    auto uploading = foundation::attempt(m_adapter->importBackup(file));
    const foundation::Attempt<bool> uploaded = co_await std::move(uploading);
    if (!self)
        co_return;
    const bool accepted = !uploaded.failed() && *uploaded.value;
    emit(accepted ? State(State::BackupImportSuccess {}) : State(State::BackupImportFailed {}));
}

} // namespace app
