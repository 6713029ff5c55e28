/*
 * Builds dialog options without the loader overlay, leaving the barrier choice to the caller.
 */
#include "presentation/quorvane_session/device_management/quiet_dialog.h"

namespace ui {

OmDialogOptions quietDialog(bool barrierDismissible)
{
    OmDialogOptions options;
    options.barrierDismissible = barrierDismissible;
    options.showLoaderOverlay = false;
    return options;
}

} // namespace ui
