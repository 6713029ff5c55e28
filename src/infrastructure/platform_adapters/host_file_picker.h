#pragma once

#include "domain/platform/file_picker.h"
#include "infrastructure/platform_adapters/dummy_storage_permission_invoker.h"
#include "infrastructure/platform_adapters/file_dialogs.h"
#include "infrastructure/platform_adapters/platform_error.h"

#include <memory>

namespace infra {

class HostFilePicker : public domain::FilePicker
{
public:
    HostFilePicker(
        std::shared_ptr<FileDialogs> dialogs, std::shared_ptr<DummyStoragePermissionInvoker> storage);

    QCoro::Task<QStringList> openFiles() override;
    QCoro::Task<std::optional<QString>> pickFile(QString dialogTitle, QString fileName) override;
    QCoro::Task<bool> pickAndSaveFile(QString dialogTitle, QString fileName) override;

private:
    // What the open dialog gave, or the platform failure it ended with.
    struct Opened
    {
        std::optional<QStringList> paths;
        std::optional<PlatformError> failure;
    };
    QCoro::Task<Opened> open();

    std::shared_ptr<FileDialogs> m_dialogs;
    std::shared_ptr<DummyStoragePermissionInvoker> m_storage;
};

} // namespace infra
