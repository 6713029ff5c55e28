#pragma once

#include "presentation/utils/om_widgets/dialogs/om_selection_option.h"
#include "presentation/utils/om_widgets/dialogs/om_value_dialog.h"

#include <QList>

namespace ui {

// A value dialog that picks one of its options; an option is preselected by giving it as the confirm
// data's value.
class OmSelectionDialog : public OmValueDialog
{
    Q_OBJECT
public:
    OmSelectionDialog(const QString& title, const std::optional<QString>& text,
        QList<OmSelectionOption> options, std::optional<OmButtonData<QVariant>> confirmData = std::nullopt,
        QWidget* parent = nullptr);
};

} // namespace ui
