#pragma once

#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <optional>

namespace domain {

class FilePicker
{
public:
    virtual ~FilePicker() = default;

    // The picked files; empty when cancelled or refused.
    virtual QCoro::Task<QStringList> openFiles() = 0;
    // The chosen save path, absent when cancelled. Nothing is written.
    virtual QCoro::Task<std::optional<QString>> pickFile(QString dialogTitle, QString fileName) = 0;
    virtual QCoro::Task<bool> pickAndSaveFile(QString dialogTitle, QString fileName) = 0;
};

} // namespace domain
