#pragma once

#include "presentation/utils/om_widgets/dialogs/naming_content.h"
#include "presentation/utils/om_widgets/dialogs/show_om_dialog.h"

namespace ui {

// Asks for a name (creating or renaming a building, floor, room, group or schedule). The confirm button
// stays disabled until the text was changed to a name that `validate` allows. Returns that name, or none
// when the dialog was cancelled; `onResult` receives the name.
QCoro::Task<std::optional<QString>> showNamingDialog(const QString& confirmLabel, QWidget* context,
    std::function<QCoro::Task<>(QString)> onResult, const QString& text, const QString& title,
    NamingContent::Validate validate, std::optional<QString> currentName = std::nullopt,
    QSet<QString> existingNames = {});

} // namespace ui
