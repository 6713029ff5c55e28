#pragma once

#include "domain/platform/share.h"
#include "infrastructure/platform_adapters/share_sheet.h"

#include <memory>

namespace infra {

class FileShare : public domain::Share
{
public:
    explicit FileShare(std::shared_ptr<ShareSheet> sheet);

    QCoro::Task<bool> shareFiles(QStringList paths, QRect origin) override;

    // The MIME type told with a path, from its last four characters.
    static std::optional<QString> mimeTypeOf(const QString& path);

private:
    std::shared_ptr<ShareSheet> m_sheet;
};

} // namespace infra
