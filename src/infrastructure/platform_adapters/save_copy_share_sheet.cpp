#include "infrastructure/platform_adapters/save_copy_share_sheet.h"

#include "infrastructure/platform_adapters/platform_error.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace infra {

SaveCopyShareSheet::SaveCopyShareSheet(
    std::shared_ptr<domain::FilePicker> picker, std::function<QString()> dialogTitle)
    : m_picker(std::move(picker))
    , m_dialogTitle(std::move(dialogTitle))
{
}

QCoro::Task<ShareSheet::Result> SaveCopyShareSheet::share(QList<SharedFile> files, QRect)
{
    const std::shared_ptr<domain::FilePicker> picker = m_picker;
    const QString title = m_dialogTitle();
    if (files.isEmpty())
        co_return Result::unavailable;
    for (const SharedFile& file : files) {
        if (!QFileInfo(file.path).isFile())
            co_return Result::unavailable;
        auto picking = picker->pickFile(title, QFileInfo(file.path).fileName());
        const std::optional<QString> target = co_await std::move(picking);
        if (!target)
            co_return Result::dismissed;
        copy(file.path, *target);
    }
    co_return Result::success;
}

void SaveCopyShareSheet::copy(const QString& source, const QString& target)
{
    QFile input(source);
    QSaveFile output(target);
    if (!input.open(QIODevice::ReadOnly) || !output.open(QIODevice::WriteOnly)
        || output.write(input.readAll()) != input.size() || !output.commit())
        throw PlatformError(QStringLiteral("file_write_failed"), output.errorString());
}

} // namespace infra
