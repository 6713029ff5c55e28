#pragma once

#include "infrastructure/platform_adapters/desktop_services.h"
#include "infrastructure/platform_adapters/share_sheet.h"

#include <memory>

namespace infra {

// A desktop has no share sheet: the files are shown in their folder in the file manager, from where the
// user sends or copies them.
class FolderShareSheet : public ShareSheet
{
public:
    explicit FolderShareSheet(std::shared_ptr<DesktopServices> desktop);

    QCoro::Task<Result> share(QList<SharedFile> files, QRect origin) override;

private:
    std::shared_ptr<DesktopServices> m_desktop;
};

} // namespace infra
