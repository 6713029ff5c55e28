#include "presentation/utils/routes/opener_router.h"

#include "presentation/utils/routes/router_view.h"
#include "presentation/utils/routes/tabs_router_view.h"

#include <QPointer>

namespace ui {

namespace {

// Carries the opener's router as a child object of the sheet it was handed to.
class ProvidedRouter final : public QObject
{
public:
    ProvidedRouter(QWidget& sheet, RouterView* router)
        : QObject(&sheet)
        , router(router)
    {
    }

    QPointer<RouterView> router;
};

} // namespace

void OpenerRouter::provide(QWidget& sheet, RouterView* router)
{
    new ProvidedRouter(sheet, router);
}

RouterView* OpenerRouter::of(const QWidget& widget)
{
    for (const QWidget* level = &widget; level; level = level->parentWidget()) {
        for (QObject* child : level->children()) {
            if (auto* provided = dynamic_cast<ProvidedRouter*>(child))
                return provided->router;
        }
    }
    return RouterView::around(widget);
}

void OpenerRouter::navigateTo(const QWidget& widget, const PageRouteInfo& route)
{
    RouterView* router = of(widget);
    if (!router)
        return;
    for (QWidget* level = router; level; level = level->parentWidget()) {
        auto* tabs = qobject_cast<TabsRouterView*>(level);
        if (tabs && tabs->showTab(route.name()))
            return;
    }
    router->navigateTo(route);
}

} // namespace ui
