/*
 * Opens a page's context menu and runs what its entries start. The opening task takes what it
 * needs from the registry, pauses once, reads the version and goes on only if the page is still in
 * front; it then reads the cubits around the page and waits for the menu. The changelog entry
 * leads back into this class, to a second task that shows the dialog and afterwards reports it as
 * shown. The page travels as a QPointer throughout, because it can be destroyed while a task is
 * suspended or before an entry is chosen.
 */
#include "presentation/connection_page/connection_page_menu.h"

#include "application/changelog/changelog_cubit.h"
#include "application/monitoring_cloud/monitoring_cloud_cubit.h"
#include "application/om_solo_connection/om_solo_connection_cubit.h"
#include "application/quickguide/quickguide_cubit.h"
#include "application/quorvane_system/firmware_update/firmware_download_cubit.h"
#include "domain/platform/platform_info.h"
#include "domain/platform/web_browser_adapter.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/async/zero_pause.h"
#include "foundation/registry/service_locator.h"
#include "l10n/app_localizations.h"
#include "presentation/connection_page/changelog_dialog.h"
#include "presentation/connection_page/om_solo_context_menu_section.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_context_menu.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/router_view.h"

namespace ui {
namespace {

// A visible page can still lie under another one of its router, so it must also be the router's
// top page. Without a router around it, visibility alone decides.
bool isShown(const QPointer<QWidget>& page)
{
    if (!page || !page->isVisible())
        return false;
    const RouterView* router = RouterView::around(*page);
    return !router || router->topPage() == page;
}

// Does nothing when the page is gone by the time the entry is chosen, or when no router surrounds
// it.
void push(const QPointer<QWidget>& page, const QString& route)
{
    if (RouterView* router = page ? RouterView::around(*page) : nullptr)
        router->push(PageRouteInfo(route));
}

// Dereferences the page, so the caller must have checked it; the entries' own callbacks hold the
// QPointer and check again when they run.
QList<OmContextMenuList> entryLists(QPointer<QWidget> page, std::function<void()> connectManually,
    std::shared_ptr<domain::WebBrowserAdapter> browser)
{
    const auto& texts = ContextExtensions::l10n(page);
    const auto quickguide = HolderProvider::read<app::QuickguideCubit>(*page);
    return {
        { texts.simple_text_constant_settings(),
            {
                { QStringLiteral("ManualConnectButton"), texts.connection_page_ctx_menu_manual_connection(),
                    std::nullopt, OmContextMenu::closingFirst(page, std::move(connectManually)) },
                { QStringLiteral("FloorplanPreviewButton"), texts.floorplan_preview_title(),
                    AppIcons::floorplan,
                    OmContextMenu::closingFirst(page, [page] { push(page, routes::importPreview); }) },
            } },
        { texts.simple_text_constant_information(),
            {
                { QStringLiteral("Quickguide"), texts.connection_page_ctx_menu_quickguide(), std::nullopt,
                    OmContextMenu::closingFirst(page, [quickguide] { quickguide->openQuickguide(); }) },
                { QStringLiteral("Changelog"), texts.changelog_dialog_title(), std::nullopt,
                    OmContextMenu::closingFirst(page,
                        [page, browser] {
                            // The entry's callback is a plain function and cannot await, so the
                            // dialog's task is handed off to run on its own.
                            foundation::fireAndForget(ConnectionPageMenu::showChangelog(page, browser),
                                QStringLiteral("changelog"));
                        }) },
                { QStringLiteral("ImprintButton"), texts.simple_text_constant_imprint_and_privacy(),
                    std::nullopt,
                    OmContextMenu::closingFirst(page, [page] { push(page, routes::imprint); }) },
            } },
    };
}

} // namespace

QCoro::Task<> ConnectionPageMenu::open(
    QPointer<QWidget> page, foundation::ServiceLocator* registry, std::function<void()> connectManually)
{
    // Both are fetched before the first suspension, so the raw registry pointer is not used after
    // it.
    const auto platform = registry->get<domain::PlatformInfo>();
    const auto browser = registry->get<domain::WebBrowserAdapter>();
    // The version is read after the current step, as a platform that asks its package manager would.
    co_await foundation::zeroPause();
    const QString version = platform->appVersion();
    const QString build = platform->appBuildnumber();
    // The page may have been closed, hidden or covered during the pause. Nothing suspends between
    // this check and the building of the menu, so the dereferences below rely on it.
    if (!isShown(page))
        co_return;
    auto* section = new OmSoloContextMenuSection(false,
        { HolderProvider::read<app::OmSoloConnectionCubit>(*page),
            HolderProvider::read<app::MonitoringCloudCubit>(*page),
            HolderProvider::read<app::FirmwareDownloadCubit>(*page), browser });
    const QString footer = ContextExtensions::l10n(page).app_version(build, version);
    auto opening = OmContextMenu::right(
        page, entryLists(page, std::move(connectManually), browser), footer, { section });
    co_await std::move(opening);
}

QCoro::Task<> ConnectionPageMenu::showChangelog(
    QPointer<QWidget> context, std::shared_ptr<domain::WebBrowserAdapter> browser)
{
    if (!context)
        co_return;
    // Read before the dialog is awaited: the widget may no longer exist when the dialog ends, and
    // the last step then needs only this local.
    const auto changelog = HolderProvider::read<app::ChangelogCubit>(*context);
    auto showing = ChangelogDialog::show(context, std::move(browser));
    co_await std::move(showing);
    // Reached only once the dialog's task has finished; an exception from it skips this step.
    changelog->didShowChangelog();
}

} // namespace ui
