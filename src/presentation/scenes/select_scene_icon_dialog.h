#pragma once

#include "presentation/utils/om_widgets/dialogs/om_base_dialog.h"
#include "presentation/utils/styles/app_icons.h"

namespace ui {

// Offers icons in a grid; a tap closes the dialog with that icon (as its int value).
class SelectSceneIconDialog : public OmBaseDialog
{
    Q_OBJECT
public:
    explicit SelectSceneIconDialog(QList<AppIcons> icons, QWidget* parent = nullptr);

private:
    QWidget* grid(const QList<AppIcons>& icons);
};

} // namespace ui
