#pragma once

#include "presentation/utils/om_widgets/dialogs/show_om_dialog.h"

namespace ui {

// Opens the dialogs of a login session that only their own buttons may close (not a tap outside).
class OmDialogs
{
public:
    template <class T> QCoro::Task<std::optional<T>> show(QWidget* context, std::function<QWidget*()> builder)
    {
        OmDialogOptions options;
        options.barrierDismissible = false;
        return showOmDialog<T>(context, std::move(builder), std::move(options));
    }
};

} // namespace ui
