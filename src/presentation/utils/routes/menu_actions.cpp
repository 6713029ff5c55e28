#include "presentation/utils/routes/menu_actions.h"

#include "presentation/utils/context_extensions.h"
#include "presentation/utils/routes/router_view.h"

namespace ui {

std::function<void()> closingMenuFirst(QPointer<QWidget> page, std::function<void()> action)
{
    return [page, action = std::move(action)] {
        if (!page)
            return;
        ContextExtensions::pop(page);
        action();
    };
}

void pushOnPageRouter(const QPointer<QWidget>& page, const QString& route)
{
    if (RouterView* router = page ? RouterView::around(*page) : nullptr)
        router->push(PageRouteInfo(route));
}

} // namespace ui
