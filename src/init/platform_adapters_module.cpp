#include "init/platform_adapters_module.h"

#include "domain/platform/changelog_adapter.h"
#include "domain/platform/deep_link_listener.h"
#include "domain/platform/file_opener.h"
#include "domain/platform/file_picker.h"
#include "domain/platform/license_texts_adapter.h"
#include "domain/platform/share.h"
#include "domain/platform/simple_file_downloader.h"
#include "domain/platform/web_browser_adapter.h"
#include "domain/platform/wifi_connection_repository.h"
#include "domain/quorvane_system/quorvane_discovery/quorvane_discovery_adapter.h"
#include "foundation/registry/service_locator.h"
#include "infrastructure/ombrix_solo/cloud_settings.h"
#include "infrastructure/platform_adapters/app_links_helper.h"
#include "infrastructure/platform_adapters/asset_changelog_adapter.h"
#include "infrastructure/platform_adapters/connectivity/host_connectivity.h"
#include "infrastructure/platform_adapters/connectivity/host_network_info.h"
#include "infrastructure/platform_adapters/connectivity/source_ip_address_resolver.h"
#include "infrastructure/platform_adapters/connectivity/wifi_connection_repository.h"
#include "infrastructure/platform_adapters/data_asset_license_texts_adapter.h"
#include "infrastructure/platform_adapters/discovery/avahi_browse.h"
#include "infrastructure/platform_adapters/discovery/nsd_discovery_adapter.h"
#include "infrastructure/platform_adapters/dummy_storage_permission_invoker.h"
#include "infrastructure/platform_adapters/file_share.h"
#include "infrastructure/platform_adapters/host_deep_link_listener.h"
#include "infrastructure/platform_adapters/host_file_opener.h"
#include "infrastructure/platform_adapters/host_file_picker.h"
#include "infrastructure/platform_adapters/host_permission_adapter.h"
#include "infrastructure/platform_adapters/permission_invoker.h"
#include "infrastructure/platform_adapters/position/qt_position_source.h"
#include "infrastructure/platform_adapters/resource_asset_bundle.h"
#include "infrastructure/platform_adapters/save_copy_share_sheet.h"
#include "infrastructure/platform_adapters/url_web_browser_adapter.h"
#include "infrastructure/platform_adapters/web_simple_file_downloader.h"
#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/desktop_services/gui_desktop_services.h"
#include "presentation/utils/file_dialogs/widget_file_dialogs.h"

#include <QLocale>
#include <QTemporaryDir>

namespace init {
namespace {

// The URL scheme the desktop entry registers; the cloud login's redirect comes back on it.
QString appLinkScheme()
{
    return infra::CloudSettings::fromBuild().appScheme;
}

std::shared_ptr<infra::AppLinksHelper>& claimedAppLinks()
{
    static std::shared_ptr<infra::AppLinksHelper> helper;
    return helper;
}

std::shared_ptr<infra::AppLinksHelper> appLinks()
{
    auto& helper = claimedAppLinks();
    // Without a claim (tests build the root scope in-process) links simply never arrive.
    if (!helper)
        helper = std::make_shared<infra::AppLinksHelper>(
            appLinkScheme(), infra::AppLinksHelper::defaultServerName());
    return helper;
}

void registerPermissions(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    registry.registerLazySingleton<infra::PermissionPlatform>(
        [] { return std::make_shared<infra::HostPermissionPlatform>(); });
    registry.registerLazySingleton<domain::PermissionRationaleAdapter>(
        [] { return std::make_shared<infra::HostPermissionAdapter>(); }, {},
        [](std::shared_ptr<domain::PermissionRationaleAdapter> adapter) { adapter->dispose(); });
    registry.registerFactory<infra::LocationPermissionInvoker>([locator] {
        return std::make_shared<infra::LocationPermissionInvoker>(
            locator->get<infra::PermissionPlatform>(), locator->get<domain::PermissionRationaleAdapter>());
    });
    registry.registerLazySingleton<domain::PositionSource>(
        [] { return std::make_shared<infra::QtPositionSource>(); });
    registry.registerFactory<infra::StoragePermissionInvoker>([locator] {
        return std::make_shared<infra::StoragePermissionInvoker>(
            locator->get<infra::PermissionPlatform>(), locator->get<domain::PermissionRationaleAdapter>());
    });
    registry.registerFactory<infra::DummyStoragePermissionInvoker>([locator] {
        return std::make_shared<infra::DummyStoragePermissionInvoker>(
            locator->get<domain::PermissionRationaleAdapter>());
    });
}

void registerConnectivity(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    registry.registerLazySingleton<domain::QuorvaneDiscoveryAdapter>([] {
        return std::make_shared<infra::NsdDiscoveryAdapter>(
            [] { return std::make_unique<infra::AvahiBrowse>(); });
    });
    registry.registerLazySingleton<infra::NetworkConnectivity>(
        [] { return std::make_shared<infra::HostConnectivity>(); });
    registry.registerLazySingleton<infra::WifiNetworkInfo>(
        [] { return std::make_shared<infra::HostNetworkInfo>(); });
    registry.registerLazySingleton<domain::IWifiConnectionRepository>(
        [locator] {
            return std::make_shared<infra::WifiConnectionRepository>(
                locator->get<infra::NetworkConnectivity>(), locator->get<infra::WifiNetworkInfo>(),
                locator->get<infra::LocationPermissionInvoker>());
        },
        {}, [](std::shared_ptr<domain::IWifiConnectionRepository> repository) { repository->dispose(); });
    registry.registerFactory<infra::SocketConnectionTester>(
        [] { return std::make_shared<infra::SocketConnectionTester>(); });
    registry.registerFactory<infra::SourceIpAddressResolver>([locator] {
        return std::make_shared<infra::SourceIpAddressResolver>(
            locator->get<infra::SocketConnectionTester>());
    });
}

void registerFilesAndLinks(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    registry.registerFactory<domain::FilePicker>([locator] {
        return std::make_shared<infra::HostFilePicker>(
            std::make_shared<ui::WidgetFileDialogs>(), locator->get<infra::DummyStoragePermissionInvoker>());
    });
    registry.registerFactory<domain::FileOpener>([] { return std::make_shared<infra::HostFileOpener>(); });
    registry.registerLazySingleton<infra::DesktopServices>(
        [] { return std::make_shared<ui::GuiDesktopServices>(); });
    registry.registerFactory<domain::Share>([locator] {
        return std::make_shared<infra::FileShare>(
            std::make_shared<infra::SaveCopyShareSheet>(locator->get<domain::FilePicker>(),
                [] { return ui::ContextExtensions::l10n().simple_text_constant_save_file(); }));
    });
    registry.registerFactory<infra::AppLinksHelper>([] { return appLinks(); });
    registry.registerLazySingleton<domain::DeepLinkListener>([locator] {
        return std::make_shared<infra::HostDeepLinkListener>(locator->get<infra::AppLinksHelper>());
    });
    registry.registerLazySingleton<domain::WebBrowserAdapter>([locator] {
        return std::make_shared<infra::UrlWebBrowserAdapter>(locator->get<infra::DesktopServices>());
    });
    registry.registerFactory<domain::SimpleFileDownloader>(
        [] { return std::make_shared<infra::WebSimpleFileDownloader>(); });
}

void registerAssets(foundation::ServiceLocator& registry)
{
    registry.registerFactory<domain::ChangelogAdapter>([] {
        return std::make_shared<infra::AssetChangelogAdapter>(
            std::make_shared<infra::ResourceAssetBundle>(), QLocale::system().name());
    });
    registry.registerLazySingleton<domain::LicenseTextsAdapter>([] {
        // The copy that is handed out lives in a folder only this user can read, removed at the end of the
        // run; the user's own folders receive only what they choose to save.
        static const QTemporaryDir privateCopies;
        return std::make_shared<infra::DataAssetLicenseTextsAdapter>(
            std::make_shared<infra::ResourceAssetBundle>(), privateCopies.path());
    });
}

} // namespace

bool handOverToRunningInstance(const QStringList& arguments)
{
    auto helper = std::make_shared<infra::AppLinksHelper>(
        appLinkScheme(), infra::AppLinksHelper::defaultServerName());
    if (helper->claim(arguments) == infra::AppLinksHelper::Role::handedOver)
        return true;
    claimedAppLinks() = helper;
    return false;
}

void registerPlatformAdapters(foundation::ServiceLocator& registry)
{
    registerPermissions(registry);
    registerConnectivity(registry);
    registerFilesAndLinks(registry);
    registerAssets(registry);
}

} // namespace init
