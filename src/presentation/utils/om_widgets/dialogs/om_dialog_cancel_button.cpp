/*
 * Sets up the cancel button with a default label and a handler that pops its dialog.
 */
#include "presentation/utils/om_widgets/dialogs/om_dialog_cancel_button.h"

#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"

namespace ui {

OmDialogCancelButton::OmDialogCancelButton(
    const std::optional<QString>& label, std::optional<QVariant> value, QWidget* parent)
    : OmOutlineButton(
        label.value_or(ContextExtensions::l10n().simple_text_constant_cancel()), {}, false, false, parent)
{
    setObjectName(QStringLiteral("OmDialogCancel"));
    // The value is moved into the handler and fixed from then on; an absent one is passed on as
    // none.
    setOnPressed([this, value = std::move(value)] { OmOverlayLayer::pop(this, value); });
}

} // namespace ui
