#pragma once

#include "infrastructure/platform_adapters/file_dialogs.h"

namespace ui {

// The desktop's open and save dialogs, shown over the active window without a nested event loop.
class WidgetFileDialogs : public infra::FileDialogs
{
public:
    QCoro::Task<std::optional<QStringList>> openFile() override;
    QCoro::Task<std::optional<QString>> saveFile(QString title, QString proposedName) override;
};

} // namespace ui
