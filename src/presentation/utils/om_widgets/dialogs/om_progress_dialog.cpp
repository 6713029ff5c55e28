/*
 * Lays out a progress bar without a known end, a line of text and, if asked for, a cancel button.
 * The cancel data decides two things together: whether the button exists and whether Escape works.
 */
#include "presentation/utils/om_widgets/dialogs/om_progress_dialog.h"

#include "presentation/utils/om_widgets/dialogs/om_dialog_buttons.h"
#include "presentation/utils/om_widgets/dialogs/om_dialog_cancel_button.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_loading_indicator.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/styles/om_theme.h"

#include <QVBoxLayout>

namespace ui {

OmProgressDialog::OmProgressDialog(const QString& title, const QString& progressText,
    const std::optional<QString>& text, std::optional<OmButtonData<bool>> cancelData, QWidget* parent)
    : OmBaseDialog(OmDialogFrame::titled(title, text), body(progressText, cancelData), parent)
{
    // Follows the button, so work that can't be cancelled can't be dismissed with Escape either.
    setBackDismissible(cancelData.has_value());
}

// Static, as it runs before the base is constructed; it must not use the dialog's members.
QWidget* OmProgressDialog::body(
    const QString& progressText, const std::optional<OmButtonData<bool>>& cancelData)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(OmLinearProgressIndicator::withoutEnd());
    column->addWidget(VSpace::sm());
    auto* label = new OmLabel(progressText, OmTextExtension::bodyText);
    label->setObjectName(QStringLiteral("OmProgressDialogText"));
    label->setWordWrap(true);
    label->setStylePick([](const OmTheme& theme) {
        TextStyle style = theme.text(OmTextExtension::bodyText);
        style.lineHeight = 1.5;
        return style;
    });
    column->addWidget(label);
    // The value is set to true whatever the caller's data holds. The null entry after the button
    // takes the spare width and keeps it at the left.
    if (cancelData)
        column->addWidget(new OmDialogButtons(
            nullptr, { OmDialogCancelButton::fromData(cancelData->setValue(true)), nullptr }));
    return box;
}

} // namespace ui
