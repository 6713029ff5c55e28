#pragma once

#include "presentation/utils/om_widgets/dialogs/om_base_dialog.h"
#include "presentation/utils/om_widgets/dialogs/om_button_data.h"

namespace ui {

// Work in progress: a bar without a known end and a line of text; with cancel data a cancel button at the
// left that returns true. Without it the dialog has no button and ignores Escape: its caller closes it.
class OmProgressDialog : public OmBaseDialog
{
    Q_OBJECT
public:
    OmProgressDialog(const QString& title, const QString& progressText,
        const std::optional<QString>& text = std::nullopt,
        std::optional<OmButtonData<bool>> cancelData = std::nullopt, QWidget* parent = nullptr);

private:
    static QWidget* body(const QString& progressText, const std::optional<OmButtonData<bool>>& cancelData);
};

} // namespace ui
