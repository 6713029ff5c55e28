#pragma once

#include "presentation/utils/om_widgets/dialogs/om_base_dialog.h"
#include "presentation/utils/om_widgets/dialogs/om_button_data.h"

namespace ui {

// A centred message with one confirm button (true), or with a cancel button from `buttonData` at the left
// and a confirm button from `secondButtonData` (true) at the right.
class OmAlertDialog : public OmBaseDialog
{
    Q_OBJECT
public:
    OmAlertDialog(const QString& title, const QString& text, OmButtonData<bool> buttonData = {},
        std::optional<OmButtonData<bool>> secondButtonData = std::nullopt,
        std::optional<AppIcons> icon = std::nullopt, QWidget* child = nullptr, QWidget* parent = nullptr);

private:
    static OmDialogFrame frame(const QString& title, const QString& text, std::optional<AppIcons> icon);
    static QWidget* buttons(const OmButtonData<bool>& buttonData,
        const std::optional<OmButtonData<bool>>& secondButtonData, QWidget* child);
};

} // namespace ui
