/*
 * Stacks the optional child above the button row and spreads the buttons by stretches.
 */
#include "presentation/utils/om_widgets/dialogs/om_dialog_buttons.h"

#include "presentation/utils/om_widgets/space.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ui {

OmDialogButtons::OmDialogButtons(QWidget* child, const QList<QWidget*>& buttons, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("OmDialogButtons"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (child) {
        column->addWidget(new VSpace(Insets::med()));
        column->addWidget(child);
    }
    column->addWidget(VSpace::xl());
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    // Without a null entry equal stretches on both sides centre the buttons. With one, as in { a,
    // nullptr, b }, the outer stretches are 0 and the inner one takes all spare width.
    row->addStretch(buttons.contains(nullptr) ? 0 : 1);
    for (QWidget* button : buttons) {
        if (button)
            row->addWidget(button);
        else
            row->addStretch(1);
    }
    row->addStretch(buttons.contains(nullptr) ? 0 : 1);
    column->addLayout(row);
}

} // namespace ui
