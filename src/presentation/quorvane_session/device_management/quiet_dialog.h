#pragma once

#include "presentation/utils/om_widgets/dialogs/show_om_dialog.h"

namespace ui {

// How the device screens open a dialog whose result needs no work under the global loading overlay.
OmDialogOptions quietDialog(bool barrierDismissible = true);

} // namespace ui
