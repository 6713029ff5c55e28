#pragma once

#include "presentation/utils/om_widgets/dialogs/om_value_dialog.h"

namespace ui {

// A yes/no question: Cancel returns none, the always enabled confirm button true.
class OmConfirmationDialog : public OmValueDialog
{
    Q_OBJECT
public:
    OmConfirmationDialog(const QString& title, const QString& text, OmButtonData<bool> confirmData = {},
        QWidget* parent = nullptr);
};

} // namespace ui
