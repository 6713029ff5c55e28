#include "presentation/utils/get_render_rect.h"

#include <QWidget>

namespace ui {

QRect GetRenderRect::getRenderRect(const QWidget* view)
{
    if (!view || !view->isVisible())
        return {};
    return { view->mapTo(view->window(), QPoint()), view->size() };
}

} // namespace ui
