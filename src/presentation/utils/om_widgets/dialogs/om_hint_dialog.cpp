/*
 * Shows a hint with an optional check box and an optional close button. The box writes its state
 * to m_dontShowAgain, which the close button returns as the result and dontShowAgain() gives to a
 * caller that still holds the dialog.
 */
#include "presentation/utils/om_widgets/dialogs/om_hint_dialog.h"

#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_check_box.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_tonal_button.h"
#include "presentation/utils/om_widgets/space.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ui {

OmHintDialog::OmHintDialog(const QString& title, const QString& text, bool showDontShowAgain,
    const std::optional<QString>& closeButtonLabel, QWidget* parent)
    : OmBaseDialog(OmDialogFrame::titled(title, text), new QWidget, parent)
{
    // The base gets an empty widget, which is filled only here: body() sets up callbacks on this
    // object's m_dontShowAgain, and that member is initialised after the base constructor has run.
    content()->setLayout(new QVBoxLayout);
    content()->layout()->setContentsMargins(0, 0, 0, 0);
    content()->layout()->addWidget(body(showDontShowAgain, closeButtonLabel));
}

QWidget* OmHintDialog::body(bool showDontShowAgain, const std::optional<QString>& closeButtonLabel)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(VSpace::lg());
    if (showDontShowAgain) {
        auto* row = new QHBoxLayout;
        // Starts unticked to match the member's initial false, so both agree before the first
        // click.
        auto* check = new OmCheckBox(false, [this](bool checked) { m_dontShowAgain = checked; });
        check->setObjectName(QStringLiteral("OmHintDialogDontShowAgainCheckbox"));
        row->addWidget(check);
        row->addWidget(new HSpace(Insets::med()));
        auto* label
            = new OmLabel(ContextExtensions::l10n().hint_dialog_dont_show_again(), OmTextExtension::bodyText);
        label->setWordWrap(true);
        label->setMaxLines(2);
        row->addWidget(label, 1);
        column->addLayout(row);
        column->addWidget(VSpace::lg());
    }
    // Without a label there is no close button, and the dialog has to be ended in some other way.
    if (closeButtonLabel) {
        auto* close
            = new OmTonalButton(*closeButtonLabel, [this] { closeWithResult(this, m_dontShowAgain); });
        close->setObjectName(QStringLiteral("OmHintDialogCloseButton"));
        column->addWidget(close, 0, Qt::AlignRight);
    }
    return box;
}

} // namespace ui
