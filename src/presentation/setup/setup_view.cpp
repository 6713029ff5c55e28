#include "presentation/setup/setup_view.h"

#include "application/changelog/changelog_cubit.h"
#include "application/monitoring_cloud/monitoring_cloud_cubit.h"
#include "application/om_solo_connection/om_solo_connection_cubit.h"
#include "application/quickguide/quickguide_cubit.h"
#include "application/quorvane_system/firmware_update/firmware_copy_cubit.h"
#include "application/quorvane_system/firmware_update/firmware_download_cubit.h"
#include "application/quorvane_system/permission_rationale_cubit.h"
#include "application/quorvane_system/quorvane_connection_cubit.h"
#include "application/quorvane_system/quorvane_discovery_cubit.h"
#include "application/quorvane_system/wifi_connection_cubit.h"
#include "foundation/registry/service_locator.h"
#include "presentation/connection_page/connection_page.h"
#include "presentation/import_preview/import_preview_page.h"
#include "presentation/imprint/imprint_page.h"
#include "presentation/quorvane_session/root_page/session_pages.h"
#include "presentation/splash_page/splash_page.h"
#include "presentation/utils/om_widgets/plain_text.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/provider/registry_provider.h"
#include "presentation/utils/routes/app_router.h"
#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/router_view.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QCoreApplication>
#include <QPainter>
#include <QVBoxLayout>

namespace ui {
namespace {

template <typename Holder> void provideFromRegistry(QWidget& view, foundation::ServiceLocator& registry)
{
    HolderProvider::provideLazily<Holder>(view, [&registry] { return registry.get<Holder>(); });
}

} // namespace

SetupView::SetupView(foundation::ServiceLocator& registry, QWidget* parent)
    : QWidget(parent)
    , m_router(new AppRouter(registry, this))
{
    setObjectName(QStringLiteral("SetupView"));
    // Its paint covers it whole: the window's background is not painted first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    PlainText::setWindowTitle(*this, QCoreApplication::applicationName());
    provideStateHolders(registry);
    registerSessionPages(*m_router, registry);
    m_router->setPageBuilder(
        routes::splash, [](const PageRouteInfo&, const RouteNode&) { return new SplashPage; });
    m_router->setPageBuilder(routes::connection,
        [&registry](const PageRouteInfo&, const RouteNode&) { return new ConnectionPage(registry); });
    m_router->setPageBuilder(routes::imprint,
        [&registry](const PageRouteInfo&, const RouteNode&) { return new ImprintPage(registry); });
    m_router->setPageBuilder(routes::importPreview,
        [&registry](const PageRouteInfo&, const RouteNode&) { return new ImportPreviewPage(registry); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_rootRouter = m_router->createRootView(this);
    layout->addWidget(m_rootRouter);
    connect(&ThemeManager::instance(), &ThemeManager::themeChanged, this, [this] { update(); });
}

void SetupView::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), currentTheme().scheme(SchemeColor::scaffoldBackground));
}

void SetupView::provideStateHolders(foundation::ServiceLocator& registry)
{
    RegistryProvider::provide(*this, registry);
    provideFromRegistry<app::PermissionRationaleCubit>(*this, registry);
    provideFromRegistry<app::WifiConnectionCubit>(*this, registry);
    provideFromRegistry<app::QuorvaneConnectionCubit>(*this, registry);
    provideFromRegistry<app::QuorvaneDiscoveryCubit>(*this, registry);
    provideFromRegistry<app::FirmwareDownloadCubit>(*this, registry);
    provideFromRegistry<app::OmSoloConnectionCubit>(*this, registry);
    provideFromRegistry<app::MonitoringCloudCubit>(*this, registry);
    provideFromRegistry<app::QuickguideCubit>(*this, registry);
    provideFromRegistry<app::ChangelogCubit>(*this, registry);
    provideFromRegistry<app::FirmwareCopyCubit>(*this, registry);
}

} // namespace ui
