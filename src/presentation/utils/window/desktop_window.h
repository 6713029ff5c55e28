#pragma once

#include "presentation/utils/window/window_options.h"

class QWidget;

namespace ui {

// The desktop window facility: brings a top-level window into its first shape and shows it.
class DesktopWindow
{
public:
    // Leaves full screen, maximised and minimised states, then applies size, centring, minimum size and
    // task-bar presence, in that order.
    static void prepare(QWidget& window, const WindowOptions& options);
    // Shows the window as the active window and gives it the keyboard focus.
    static void showAndFocus(QWidget& window);
};

} // namespace ui
