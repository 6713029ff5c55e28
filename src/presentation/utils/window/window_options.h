#pragma once

#include <QSize>

namespace ui {

// How the desktop window is set up before it is first shown.
struct WindowOptions
{
    QSize size;
    QSize minimumSize;
    bool center = true;
    bool skipTaskbar = false;
};

} // namespace ui
