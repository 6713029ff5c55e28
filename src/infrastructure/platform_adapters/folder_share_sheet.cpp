#include "infrastructure/platform_adapters/folder_share_sheet.h"

#include <QFileInfo>
#include <QSet>

namespace infra {

FolderShareSheet::FolderShareSheet(std::shared_ptr<DesktopServices> desktop)
    : m_desktop(std::move(desktop))
{
}

QCoro::Task<ShareSheet::Result> FolderShareSheet::share(QList<SharedFile> files, QRect)
{
    QSet<QString> folders;
    for (const SharedFile& file : files) {
        const QFileInfo info(file.path);
        if (!info.isFile())
            co_return Result::unavailable;
        folders.insert(info.absolutePath());
    }
    bool opened = !folders.isEmpty();
    for (const QString& folder : folders)
        opened = m_desktop->openUrl(QUrl::fromLocalFile(folder)) && opened;
    co_return opened ? Result::success : Result::unavailable;
}

} // namespace infra
