/*
 * Turns a title, a text and one or two button descriptions into the frame and foot that the base
 * dialog lays out. The first description changes its role with the second: alone it is the confirm
 * button, otherwise the cancel button.
 */
#include "presentation/utils/om_widgets/dialogs/om_alert_dialog.h"

#include "presentation/utils/om_widgets/dialogs/om_dialog_buttons.h"
#include "presentation/utils/om_widgets/dialogs/om_dialog_cancel_button.h"
#include "presentation/utils/om_widgets/dialogs/om_dialog_confirm_button.h"

namespace ui {

OmAlertDialog::OmAlertDialog(const QString& title, const QString& text, OmButtonData<bool> buttonData,
    std::optional<OmButtonData<bool>> secondButtonData, std::optional<AppIcons> icon, QWidget* child,
    QWidget* parent)
    : OmBaseDialog(frame(title, text, icon), buttons(buttonData, secondButtonData, child), parent)
{
}

OmDialogFrame OmAlertDialog::frame(const QString& title, const QString& text, std::optional<AppIcons> icon)
{
    OmDialogFrame frame = OmDialogFrame::titled(title, text);
    frame.centered = true;
    frame.icon = icon;
    return frame;
}

// Static like frame(), because both run while the base's arguments are built, before the dialog
// exists.
QWidget* OmAlertDialog::buttons(const OmButtonData<bool>& buttonData,
    const std::optional<OmButtonData<bool>>& secondButtonData, QWidget* child)
{
    if (!secondButtonData)
        return new OmDialogButtons(child, { OmDialogConfirmButton::fromData(buttonData.setValue(true)) });
    // `buttonData` goes in unchanged, so cancelling returns the caller's value, or none if it has
    // none.
    return new OmDialogButtons(child,
        { OmDialogCancelButton::fromData(buttonData), nullptr,
            OmDialogConfirmButton::fromData(secondButtonData->setValue(true)) });
}

} // namespace ui
