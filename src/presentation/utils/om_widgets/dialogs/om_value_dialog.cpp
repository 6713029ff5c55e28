/*
 * Keeps a dialog's chosen value and its confirm button in step: the content calls setValue, which
 * stores the value, passes it to the button and then signals the change.
 */
#include "presentation/utils/om_widgets/dialogs/om_value_dialog.h"

#include "presentation/utils/om_widgets/dialogs/om_dialog_buttons.h"
#include "presentation/utils/om_widgets/dialogs/om_dialog_cancel_button.h"
#include "presentation/utils/om_widgets/dialogs/om_dialog_confirm_button.h"

#include <QVBoxLayout>

namespace ui {

namespace {

QWidget* emptyContent()
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return content;
}

} // namespace

OmValueDialog::OmValueDialog(const QString& title, const std::optional<QString>& text,
    ContentBuilder contentBuilder, std::optional<OmButtonData<QVariant>> confirmData, QWidget* parent)
    : OmBaseDialog(OmDialogFrame::titled(title, text), emptyContent(), parent)
    , m_value(confirmData ? confirmData->value : std::nullopt)
    , m_confirm(new OmDialogConfirmButton(confirmData ? confirmData->label : std::nullopt, m_value))
{
    // Runs after m_value and m_confirm are set, so the content may call setValue while it is being
    // built. Without a builder the child is null and the dialog has only its buttons.
    QWidget* child = contentBuilder ? contentBuilder(this) : nullptr;
    content()->layout()->addWidget(
        new OmDialogButtons(child, { new OmDialogCancelButton, nullptr, m_confirm }));
}

void OmValueDialog::setValue(std::optional<QVariant> value)
{
    m_value = std::move(value);
    m_confirm->setValue(m_value);
    Q_EMIT valueChanged();
}

} // namespace ui
