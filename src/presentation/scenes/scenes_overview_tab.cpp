#include "presentation/scenes/scenes_overview_tab.h"

#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/opener_router.h"
#include "presentation/utils/routes/page_route_info.h"

namespace ui {

QCoro::Task<> ScenesOverviewTab::showCreateSceneDialog(QWidget* context)
{
    // The scenes screens, where scenes are created.
    OpenerRouter::navigateTo(*context, PageRouteInfo(routes::scenesTab));
    co_return;
}

} // namespace ui
