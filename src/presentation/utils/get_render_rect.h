#pragma once

#include <QRect>

class QWidget;

namespace ui {

// Where a view lies in its window (its top-left corner mapped into the window, and its size); empty while
// it is not on screen. Share sheets are anchored to it.
class GetRenderRect
{
public:
    static QRect getRenderRect(const QWidget* view);
};

} // namespace ui
