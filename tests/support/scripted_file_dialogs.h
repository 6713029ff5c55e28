#pragma once

#include "infrastructure/platform_adapters/file_dialogs.h"

#include <QStringList>

#include <optional>

namespace test {

// The desktop's file dialogs as a user answers them: the open dialog gives the next answer of the queue
// (cancelled once the queue is empty), the save dialog its one answer.
struct ScriptedFileDialogs : infra::FileDialogs
{
    QCoro::Task<std::optional<QStringList>> openFile() override
    {
        ++opened;
        std::optional<QStringList> paths;
        if (!openAnswers.isEmpty())
            paths = openAnswers.takeFirst();
        co_return paths;
    }
    QCoro::Task<std::optional<QString>> saveFile(QString, QString) override
    {
        const std::optional<QString> path = saveAnswer;
        co_return path;
    }

    QList<QStringList> openAnswers;
    std::optional<QString> saveAnswer;
    int opened = 0;
};

} // namespace test
