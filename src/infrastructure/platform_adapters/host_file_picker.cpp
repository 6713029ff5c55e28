#include "infrastructure/platform_adapters/host_file_picker.h"

#include "infrastructure/platform_adapters/permission_invoker.h"
#include "misc/logger.h"

namespace infra {

HostFilePicker::HostFilePicker(
    std::shared_ptr<FileDialogs> dialogs, std::shared_ptr<DummyStoragePermissionInvoker> storage)
    : m_dialogs(std::move(dialogs))
    , m_storage(std::move(storage))
{
}

QCoro::Task<HostFilePicker::Opened> HostFilePicker::open()
{
    Opened opened;
    try {
        auto dialog = m_dialogs->openFile();
        opened.paths = co_await std::move(dialog);
    } catch (const PlatformError& error) {
        opened.failure = error;
    }
    co_return opened;
}

QCoro::Task<QStringList> HostFilePicker::openFiles()
{
    auto dialog = open();
    const Opened opened = co_await std::move(dialog);
    if (opened.failure) {
        if (opened.failure->code() == QStringLiteral("read_external_storage_denied")) {
            foundation::log(QStringLiteral("Storage permission denied"), foundation::LogLevel::verbose,
                PermissionInvoker::logSection);
            m_storage->onPermissionDenied();
            co_return QStringList();
        }
        foundation::log(QStringLiteral("Unknown error: ") + QString::fromStdString(opened.failure->what()),
            foundation::LogLevel::verbose, PermissionInvoker::logSection);
        throw *opened.failure;
    }
    QStringList paths = opened.paths.value_or(QStringList());
    paths.removeAll(QString());
    co_return paths;
}

QCoro::Task<std::optional<QString>> HostFilePicker::pickFile(QString dialogTitle, QString fileName)
{
    auto dialog = m_dialogs->saveFile(std::move(dialogTitle), std::move(fileName));
    co_return co_await std::move(dialog);
}

QCoro::Task<bool> HostFilePicker::pickAndSaveFile(QString dialogTitle, QString fileName)
{
    auto dialog = m_dialogs->saveFile(std::move(dialogTitle), std::move(fileName));
    const std::optional<QString> path = co_await std::move(dialog);
    co_return path.has_value();
}

} // namespace infra
