#pragma once

#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <optional>

namespace infra {

// The desktop's file dialogs, provided by the presentation layer. Failures are PlatformError.
class FileDialogs
{
public:
    virtual ~FileDialogs() = default;

    // The picked paths, absent when cancelled.
    virtual QCoro::Task<std::optional<QStringList>> openFile() = 0;
    virtual QCoro::Task<std::optional<QString>> saveFile(QString title, QString proposedName) = 0;
};

} // namespace infra
