#pragma once

#include "domain/platform/file_picker.h"
#include "infrastructure/platform_adapters/share_sheet.h"

#include <functional>
#include <memory>

namespace infra {

// A desktop has no share sheet: each file is offered in the save dialog, and a copy of it is written where
// the user chose, from where they send it on.
class SaveCopyShareSheet : public ShareSheet
{
public:
    // `dialogTitle` gives the save dialog's title in the active language.
    SaveCopyShareSheet(std::shared_ptr<domain::FilePicker> picker, std::function<QString()> dialogTitle);

    QCoro::Task<Result> share(QList<SharedFile> files, QRect origin) override;

private:
    static void copy(const QString& source, const QString& target);

    std::shared_ptr<domain::FilePicker> m_picker;
    std::function<QString()> m_dialogTitle;
};

} // namespace infra
