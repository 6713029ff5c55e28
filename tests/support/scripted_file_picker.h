#pragma once

#include "domain/platform/file_picker.h"

namespace test {

// Answers the file dialogs as a user would: with paths, or by cancelling.
struct ScriptedFilePicker : domain::FilePicker
{
    QCoro::Task<QStringList> openFiles() override
    {
        ++opened;
        const QStringList paths = openAnswer;
        co_return paths;
    }
    QCoro::Task<std::optional<QString>> pickFile(QString dialogTitle, QString fileName) override
    {
        asked = { dialogTitle, fileName };
        const std::optional<QString> path = answer;
        co_return path;
    }
    QCoro::Task<bool> pickAndSaveFile(QString, QString) override { co_return false; }

    // The open dialog's answer; empty: cancelled.
    QStringList openAnswer;
    int opened = 0;
    // The save dialog's answer; none: cancelled.
    std::optional<QString> answer;
    QStringList asked;
};

} // namespace test
