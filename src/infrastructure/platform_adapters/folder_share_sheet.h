#pragma once

#include "infrastructure/platform_adapters/share_sheet.h"

namespace infra {

// A desktop has no share sheet: the files are shown in their folder in the file manager, from where the
// user sends or copies them.
class FolderShareSheet : public ShareSheet
{
public:
    QCoro::Task<Result> share(QList<SharedFile> files, QRect origin) override;
};

} // namespace infra
