#include "infrastructure/backup/rest_back_up_configuration_adapter.h"

#include "domain/backup/backup_exception.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/async/time_source.h"
#include "foundation/async/waiters.h"
#include "infrastructure/backup/backup_archive_check.h"
#include "infrastructure/platform_adapters/platform_error.h"
#include "infrastructure/rest_api/dto/backup/system_backup.h"
#include "infrastructure/rest_api/rest_api/rest_uri.h"
#include "infrastructure/rest_api/rest_caller/backup_download.h"
#include "misc/logger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>

namespace infra {
namespace {

using namespace std::chrono_literals;
using domain::BackupError;
using domain::BackupException;

constexpr auto checkPeriod = 2s;
// Checks after this many have been evaluated are not looked at: the wait gives up.
constexpr int evaluatedChecks = 5;
constexpr int successStatus = 200;

const QString backupListPath = QStringLiteral("rest/system/backup");

QString archiveName(const QString& backupName)
{
    return backupName + QStringLiteral(".tar.gz");
}

// One wait for a backup to show up in the list: the periodic checks, how many were evaluated, the outcome.
struct CreationWait
{
    QTimer timer;
    int evaluated = 0;
    std::optional<bool> created;
    foundation::Waiters waiters;

    bool settled() const { return created.has_value(); }
    void settle(bool outcome)
    {
        timer.stop();
        created = outcome;
        waiters.resumeAll();
    }
};

QCoro::Task<> evaluateCheck(std::weak_ptr<CreationWait> weakWait, QCoro::Task<bool> check)
{
    const bool found = co_await std::move(check);
    const std::shared_ptr<CreationWait> wait = weakWait.lock();
    if (!wait || wait->settled())
        co_return;
    if (wait->evaluated >= evaluatedChecks)
        wait->settle(false);
    else if (found)
        wait->settle(true);
    ++wait->evaluated;
}

void removeWithFolder(const QString& path)
{
    QFile::remove(path);
    QDir().rmdir(QFileInfo(path).path());
}

} // namespace

RestBackUpConfigurationAdapter::RestBackUpConfigurationAdapter(std::shared_ptr<IRestCaller> caller,
    std::shared_ptr<ApiUtils> apiUtils, std::shared_ptr<FileSystemUtil> fileSystem,
    std::shared_ptr<domain::FilePicker> filePicker, l10n::CatalogueSource texts,
    std::shared_ptr<const foundation::Clock> clock)
    : m_caller(std::move(caller))
    , m_apiUtils(std::move(apiUtils))
    , m_fileSystem(std::move(fileSystem))
    , m_filePicker(std::move(filePicker))
    , m_texts(std::move(texts))
    , m_clock(std::move(clock))
{
}

QString RestBackUpConfigurationAdapter::generateBackupName()
{
    return QStringLiteral("backup_")
        + m_clock->now().toLocalTime().toString(QStringLiteral("yyyy_MM_dd_HH_mm_ss"));
}

QCoro::Task<bool> RestBackUpConfigurationAdapter::createRemoteBackup(QString name)
{
    const std::shared_ptr<IRestCaller> caller = m_caller;
    const std::shared_ptr<ApiUtils> apiUtils = m_apiUtils;
    const OmResponse response = co_await caller->request(RequestType::post, rest_uri::backupNameUri(name));
    if (response.statusCode != successStatus)
        throw BackupException(BackupError::createBackupFailed);
    const bool created = co_await waitForCreation(caller, apiUtils, name);
    if (created)
        foundation::log(QStringLiteral("Backup Creation Successful"));
    co_return created;
}

QCoro::Task<bool> RestBackUpConfigurationAdapter::waitForCreationStatus(QString name)
{
    return waitForCreation(m_caller, m_apiUtils, std::move(name));
}

QCoro::Task<bool> RestBackUpConfigurationAdapter::waitForCreation(
    std::shared_ptr<IRestCaller> caller, std::shared_ptr<ApiUtils> apiUtils, QString name)
{
    auto wait = std::make_shared<CreationWait>();
    const std::weak_ptr<CreationWait> weakWait = wait;
    QObject::connect(&wait->timer, &QTimer::timeout, &wait->timer, [weakWait, name, caller, apiUtils] {
        foundation::fireAndForget(evaluateCheck(weakWait, checkCreation(caller, apiUtils, name)));
    });
    foundation::TimeSource::setInterval(wait->timer, checkPeriod);
    wait->timer.start();
    // Named first: g++ 12 destroys a temporary of a co_await expression twice, and this one holds the wait.
    const foundation::Waiters::Until<CreationWait> settled { wait };
    co_await settled;
    co_return *wait->created;
}

QCoro::Task<bool> RestBackUpConfigurationAdapter::getCreationStatus(QString name)
{
    return checkCreation(m_caller, m_apiUtils, std::move(name));
}

QCoro::Task<bool> RestBackUpConfigurationAdapter::checkCreation(
    std::shared_ptr<IRestCaller> caller, std::shared_ptr<ApiUtils> apiUtils, QString name)
{
    try {
        const OmResponse response = co_await caller->request(RequestType::get, backupListPath);
        if (response.statusCode != successStatus)
            co_return false;
        const auto list = apiUtils->handleJsonResponse(&dto::fromJson<dto::SystemBackup>, response);
        co_return list.backups.contains(archiveName(name));
    } catch (const std::exception&) {
        co_return false;
    }
}

QCoro::Task<domain::TemporaryDownloadFile> RestBackUpConfigurationAdapter::downloadBackup(QString name)
{
    const std::shared_ptr<FileSystemUtil> fileSystem = m_fileSystem;
    try {
        std::shared_ptr<BackupDownload> download
            = co_await m_caller->downloadBackup(rest_uri::backupArchiveName(archiveName(name)));
        co_return co_await receive(std::move(download), fileSystem);
    } catch (const BackupException&) {
        throw;
    } catch (const std::exception&) {
        throw BackupException(BackupError::downloadFailed);
    }
}

QCoro::Task<domain::TemporaryDownloadFile> RestBackUpConfigurationAdapter::receive(
    std::shared_ptr<BackupDownload> download, std::shared_ptr<FileSystemUtil> fileSystem)
{
    if (!download || download->statusCode() != successStatus)
        throw BackupException(BackupError::downloadResponseFailed);
    const std::optional<QString> fileName = fileNameOf(download->contentDisposition());
    if (!fileName)
        throw BackupException(BackupError::downloadResponseParsingFailed);
    const QString path = fileSystem->getTemporaryFile(*fileName);
    auto file = std::make_shared<QFile>(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw BackupException(BackupError::downloadFailed);
    try {
        co_await download->writeTo(file);
    } catch (const std::exception&) {
        file->close();
        removeWithFolder(path);
        throw;
    }
    file->close();
    co_return domain::TemporaryDownloadFile { path, *fileName };
}

std::optional<QString> RestBackUpConfigurationAdapter::fileNameOf(
    const std::optional<QString>& contentDisposition)
{
    static const QRegularExpression filenamePart(QStringLiteral("filename=([^;]*)"));
    static const QRegularExpression plainName(QRegularExpression::anchoredPattern(u"[A-Za-z0-9._-]+"));
    if (!contentDisposition)
        return std::nullopt;
    const QRegularExpressionMatch match = filenamePart.match(*contentDisposition);
    if (!match.hasMatch())
        return std::nullopt;
    QString name = match.captured(1).remove(u'"');
    name = name.section(QRegularExpression(QStringLiteral("[/\\\\]")), -1);
    if (!plainName.match(name).hasMatch() || name == u"." || name == u"..")
        return std::nullopt;
    return name;
}

QCoro::Task<bool> RestBackUpConfigurationAdapter::saveDownload(domain::TemporaryDownloadFile download)
{
    const QString title = m_texts().simple_text_constant_save_file();
    const std::shared_ptr<FileSystemUtil> fileSystem = m_fileSystem;
    try {
        const std::optional<QString> target = co_await m_filePicker->pickFile(title, download.name);
        if (!target)
            co_return false;
        QFile file(download.file);
        if (!file.open(QIODevice::ReadOnly))
            throw BackupException(BackupError::saveFailed);
        co_return fileSystem->writeToFile(*target, file.readAll());
    } catch (const std::exception&) {
        throw BackupException(BackupError::saveFailed);
    }
}

QCoro::Task<bool> RestBackUpConfigurationAdapter::deleteBackup(domain::TemporaryDownloadFile download)
{
    try {
        const OmResponse response
            = co_await m_caller->request(RequestType::delete_, rest_uri::backupArchiveName(download.name));
        if (response.statusCode != successStatus)
            co_return false;
        if (!QFile::exists(download.file) || !QFile::remove(download.file))
            throw BackupException(BackupError::deleteBackupException);
        QDir().rmdir(QFileInfo(download.file).path());
        foundation::log(QStringLiteral("Delete ") + download.name + QStringLiteral(" successful"));
        co_return true;
    } catch (const std::exception&) {
        throw BackupException(BackupError::deleteBackupException);
    }
}

QCoro::Task<bool> RestBackUpConfigurationAdapter::importBackup(QString file)
{
    QFile archive(file);
    if (!archive.open(QIODevice::ReadOnly))
        throw PlatformError(QStringLiteral("file_read_failed"), archive.errorString());
    const QByteArray bytes = archive.readAll();
    archive.close();
    // Anything else would reach the controller as its new configuration.
    if (const std::optional<BackupArchiveRefusal> refusal = backupArchiveFault(bytes)) {
        foundation::log(
            QStringLiteral("Backup import refused: ") + refusal->detail, foundation::LogLevel::warning);
        throw BackupException(BackupError::uploadFailed, refusal->fault);
    }
    try {
        co_return co_await m_caller->uploadBackup(bytes);
    } catch (const std::exception&) {
        throw BackupException(BackupError::uploadFailed);
    }
}

} // namespace infra
