#include "infrastructure/platform_adapters/file_share.h"

#include "infrastructure/platform_adapters/platform_error.h"
#include "misc/logger.h"

namespace infra {

FileShare::FileShare(std::shared_ptr<ShareSheet> sheet)
    : m_sheet(std::move(sheet))
{
}

std::optional<QString> FileShare::mimeTypeOf(const QString& path)
{
    if (path.endsWith(QStringLiteral(".zip")))
        return QStringLiteral("application/zip");
    if (path.endsWith(QStringLiteral(".pdf")))
        return QStringLiteral("application/pdf");
    return std::nullopt;
}

QCoro::Task<bool> FileShare::shareFiles(QStringList paths, QRect origin)
{
    QList<ShareSheet::SharedFile> files;
    for (const QString& path : paths)
        files.append({ path, mimeTypeOf(path) });
    std::optional<QString> failure;
    ShareSheet::Result result = ShareSheet::Result::unavailable;
    try {
        auto shared = m_sheet->share(files, origin);
        result = co_await std::move(shared);
    } catch (const PlatformError& error) {
        failure = QString::fromStdString(error.what());
    }
    if (failure) {
        foundation::log(QStringLiteral("PlatformException: ") + *failure, foundation::LogLevel::warning);
        co_return false;
    }
    co_return result == ShareSheet::Result::success;
}

} // namespace infra
