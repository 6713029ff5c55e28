#pragma once

#include "domain/backup/backup_configuration_adapter.h"
#include "domain/platform/file_picker.h"
#include "foundation/async/clock.h"
#include "infrastructure/backup/file_system_util.h"
#include "infrastructure/rest_api/rest_api/api_utils.h"
#include "infrastructure/rest_api/rest_caller/i_rest_caller.h"
#include "l10n/catalogue_source.h"

#include <memory>

namespace infra {

class BackupDownload;

// Backups through the controller's backup store: created there, found by polling its list, downloaded into
// a private temporary folder, saved through the save dialog, deleted there, and uploaded to restore them.
class RestBackUpConfigurationAdapter : public domain::BackupConfigurationAdapter
{
public:
    RestBackUpConfigurationAdapter(std::shared_ptr<IRestCaller> caller, std::shared_ptr<ApiUtils> apiUtils,
        std::shared_ptr<FileSystemUtil> fileSystem, std::shared_ptr<domain::FilePicker> filePicker,
        l10n::CatalogueSource texts, std::shared_ptr<const foundation::Clock> clock);

    QString generateBackupName() override;
    QCoro::Task<bool> createRemoteBackup(QString name) override;
    QCoro::Task<bool> waitForCreationStatus(QString name) override;
    QCoro::Task<bool> getCreationStatus(QString name) override;
    QCoro::Task<domain::TemporaryDownloadFile> downloadBackup(QString name) override;
    QCoro::Task<bool> saveDownload(domain::TemporaryDownloadFile download) override;
    QCoro::Task<bool> deleteBackup(domain::TemporaryDownloadFile download) override;
    QCoro::Task<bool> importBackup(QString file) override;

    // The file name in a "content-disposition" value: the "filename=" part without quotes, its last path
    // component; none unless that is a plain file name ([A-Za-z0-9._-]+, neither "." nor "..").
    static std::optional<QString> fileNameOf(const std::optional<QString>& contentDisposition);

private:
    static QCoro::Task<bool> waitForCreation(
        std::shared_ptr<IRestCaller> caller, std::shared_ptr<ApiUtils> apiUtils, QString name);
    static QCoro::Task<bool> checkCreation(
        std::shared_ptr<IRestCaller> caller, std::shared_ptr<ApiUtils> apiUtils, QString name);
    static QCoro::Task<domain::TemporaryDownloadFile> receive(
        std::shared_ptr<BackupDownload> download, std::shared_ptr<FileSystemUtil> fileSystem);

    std::shared_ptr<IRestCaller> m_caller;
    std::shared_ptr<ApiUtils> m_apiUtils;
    std::shared_ptr<FileSystemUtil> m_fileSystem;
    std::shared_ptr<domain::FilePicker> m_filePicker;
    l10n::CatalogueSource m_texts;
    std::shared_ptr<const foundation::Clock> m_clock;
};

} // namespace infra
