/*
 * Ties whether the button can be pressed to whether it holds a value.
 */
#include "presentation/utils/om_widgets/dialogs/om_dialog_confirm_button.h"

#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"

namespace ui {

OmDialogConfirmButton::OmDialogConfirmButton(
    const std::optional<QString>& label, std::optional<QVariant> value, QWidget* parent)
    : OmFilledButton(
        label.value_or(ContextExtensions::l10n().simple_text_constant_confirm()), {}, false, false, parent)
{
    setObjectName(QStringLiteral("OmDialogConfirm"));
    setValue(std::move(value));
}

void OmDialogConfirmButton::setValue(std::optional<QVariant> value)
{
    // Stored before the handler is set, because the handler reads m_value when pressed and so
    // returns the latest value.
    m_value = std::move(value);
    if (!m_value) {
        // The empty handler also removes the one set for an earlier value.
        setOnPressed({});
        return;
    }
    setOnPressed([this] { OmOverlayLayer::pop(this, m_value); });
}

} // namespace ui
