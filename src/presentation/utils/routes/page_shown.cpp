#include "presentation/utils/routes/page_shown.h"

#include "presentation/utils/routes/router_view.h"

namespace ui {

bool isPageShown(const QWidget* widget)
{
    if (!widget || !widget->isVisible())
        return false;
    const RouterView* router = RouterView::around(*widget);
    if (!router)
        return true;
    const QWidget* top = router->topPage();
    return top == widget || (top && top->isAncestorOf(widget));
}

} // namespace ui
