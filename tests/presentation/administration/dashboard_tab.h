#pragma once

#include "presentation/quorvane_session/root_page/quorvane_session_root_page.h"
#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/route_node.h"
#include "presentation/utils/routes/router_view.h"
#include "presentation/utils/routes/tabs_router_view.h"

namespace test {

// The stack of the dashboard tab's pages, onto which the controller menu pushes the administration pages.
inline ui::RouterView& dashboardTab(ui::QuorvaneSessionRootPage& session)
{
    ui::RouterView* tab = session.tabsRouter().tab(0);
    for (auto* router : tab->findChildren<ui::RouterView*>()) {
        if (router->node().name == ui::routes::empty)
            return *router;
    }
    return *tab;
}

} // namespace test
