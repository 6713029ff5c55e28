/*
 * Builds a value dialog whose content is the column of options, and hands that content the dialog
 * itself so that a choice can set the dialog's value.
 */
#include "presentation/utils/om_widgets/dialogs/om_selection_dialog.h"

#include "presentation/utils/om_widgets/dialogs/om_selection_content.h"

namespace ui {

OmSelectionDialog::OmSelectionDialog(const QString& title, const std::optional<QString>& text,
    QList<OmSelectionOption> options, std::optional<OmButtonData<QVariant>> confirmData, QWidget* parent)
    : OmValueDialog(
        title, text,
        [options = std::move(options)](
            OmValueDialog* holder) { return new OmSelectionContent(options, holder); },
        std::move(confirmData), parent)
{
}

} // namespace ui
