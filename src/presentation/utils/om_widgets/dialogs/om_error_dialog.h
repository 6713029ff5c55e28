#pragma once

#include "presentation/utils/om_widgets/dialogs/om_base_dialog.h"

namespace domain {
class SessionError;
}

namespace ui {

// The modal error dialog of a login session: the error's title and message and two buttons (in one row,
// at the two ends; on phones one above the other at the right). Escape does not close it.
class OmErrorDialog : public OmBaseDialog
{
    Q_OBJECT
public:
    OmErrorDialog(const domain::SessionError& error, QWidget* firstButton, QWidget* secondButton,
        QWidget* parent = nullptr);

private:
    static QWidget* buttons(QWidget* firstButton, QWidget* secondButton);
};

} // namespace ui
