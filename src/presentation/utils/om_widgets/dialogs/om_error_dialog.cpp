/*
 * Takes the title and message from the error through ErrorContent, in the current language, and
 * hands the caller's two buttons to the base dialog as its content.
 */
#include "presentation/utils/om_widgets/dialogs/om_error_dialog.h"

#include "domain/quorvane_system/error_handling/session_error.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/errors/error_content.h"
#include "presentation/utils/om_widgets/dialogs/om_dialog_buttons.h"

namespace ui {

OmErrorDialog::OmErrorDialog(
    const domain::SessionError& error, QWidget* firstButton, QWidget* secondButton, QWidget* parent)
    : OmBaseDialog(OmDialogFrame::titled(ErrorContent::getErrorTitle(error, ContextExtensions::l10n()),
                       ErrorContent::getErrorMessage(error, ContextExtensions::l10n())),
        buttons(firstButton, secondButton), parent)
{
    setBackDismissible(false);
}

QWidget* OmErrorDialog::buttons(QWidget* firstButton, QWidget* secondButton)
{
    // The null entry becomes a stretch that pushes the buttons to the two ends of the row.
    return new OmDialogButtons(nullptr, { firstButton, nullptr, secondButton });
}

} // namespace ui
