/*
 * Builds a value dialog whose confirm data is set to true, whatever value the caller passed.
 */
#include "presentation/utils/om_widgets/dialogs/om_confirmation_dialog.h"

namespace ui {

OmConfirmationDialog::OmConfirmationDialog(
    const QString& title, const QString& text, OmButtonData<bool> confirmData, QWidget* parent)
    : OmValueDialog(title, text, {}, confirmData.setValue(true).toVariant(), parent)
{
}

} // namespace ui
