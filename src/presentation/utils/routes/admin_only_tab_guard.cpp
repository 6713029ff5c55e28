#include "presentation/utils/routes/admin_only_tab_guard.h"

#include "application/quorvane_system/quorvane_connection_cubit.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/routes/router_view.h"

namespace ui {

bool AdminOnlyTabGuard::onNavigation(RouterView& router, const PageRouteInfo&) const
{
    const auto login = HolderProvider::read<app::QuorvaneConnectionCubit>(router)->state();
    const auto* authorized = login.as<app::QuorvaneConnectionState::Authorized>();
    return authorized && authorized->user.role() == domain::UserRole::admin;
}

} // namespace ui
