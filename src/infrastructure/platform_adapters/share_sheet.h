#pragma once

#include <QList>
#include <QRect>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

namespace infra {

// The platform's way of handing files to the user. Failures are PlatformError.
class ShareSheet
{
public:
    struct SharedFile
    {
        QString path;
        std::optional<QString> mimeType;
    };
    enum class Result { success, dismissed, unavailable };

    virtual ~ShareSheet() = default;
    virtual QCoro::Task<Result> share(QList<SharedFile> files, QRect origin) = 0;
};

} // namespace infra
