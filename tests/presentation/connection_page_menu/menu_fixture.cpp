/*
 * Replaces the services that reach the cloud, the desktop and the documents folder with ones bound
 * to the test, then works the connection page as a user would. The registry is the shared state:
 * SetUp exchanges its entries before the application starts, so whatever is resolved later gets
 * the test's objects. openPage has to come before openMenu and the login, which look for widgets
 * and holders in the running page. A failed ASSERT leaves only the helper it stands in, so the
 * calling test carries on after it.
 */
#include "menu_fixture.h"

#include "application/monitoring_cloud/monitoring_cloud_cubit.h"
#include "domain/monitoring_cloud/monitoring_cloud_access_adapter.h"
#include "domain/quorvane_system/firmware_update/firmware_download/quorvane_firmware_download_service.h"
#include "domain/quorvane_system/firmware_update/firmware_download/remote_firmware_adapter.h"
#include "domain/quorvane_system/firmware_update/local_firmware_storage.h"
#include "infrastructure/firmware_update/documents_firmware_files_helper.h"
#include "infrastructure/monitoring_cloud/token_handler.h"
#include "infrastructure/om_solo_connection/om_solo_connection_adapter.h"
#include "infrastructure/ombrix_solo/oauth2_caller.h"
#include "infrastructure/ombrix_solo/ombrix_solo_api.h"
#include "infrastructure/platform_adapters/connectivity/connectivity_kind.h"
#include "infrastructure/stored_credentials/keychain_store.h"
#include "infrastructure/stored_credentials/om_stored_credentials.h"
#include "init/cloud_module.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/provider/holder_provider.h"
#include "support/cloud/test_certificate_authority.h"
#include "support/run_task.h"
#include "support/wait_until.h"

#include <QTest>

namespace test {

// The base set-up runs first, because the rest replaces registrations instead of filling an empty
// registry.
void MenuFixture::SetUp()
{
    ScreenFixture::SetUp();
    cloud::TestCertificateAuthority::trusted().trustInThisProcess();
    registry.unregister<infra::SecureStorage>();
    registry.registerLazySingleton<infra::SecureStorage>([storage = account.storage] { return storage; });
    registry.unregister<infra::DesktopServices>();
    // The captured pointer is a copy of the fixture's own, so addresses the application opens land
    // in `desktop->opened`, where a test can read them.
    registry.registerLazySingleton<infra::DesktopServices>([recording = desktop] { return recording; });
    // The cloud registrations again, over the test's portal.
    registry.unregister<app::MonitoringCloudCubit>();
    registry.unregister<app::OmSoloConnectionCubit>();
    registry.unregister<domain::MonitoringCloudAccessAdapter>();
    registry.unregister<infra::TokenHandler>();
    registry.unregister<infra::OmSoloConnectionAdapter>();
    registry.unregister<infra::OmbrixSoloApi>();
    registry.unregister<infra::OAuth2Caller>();
    registry.unregister<infra::CloudSettings>();
    // Runs after the removals, so the cloud types are registered anew on the account's settings
    // and not beside their old entries.
    init::registerCloud(registry, account.settings);
    registry.unregister<infra::DocumentsFirmwareFilesHelper>();
    // The folder path is worked out once, here, so all helpers this factory makes share one folder
    // in the test's directory.
    registry.registerFactory<infra::DocumentsFirmwareFilesHelper>(
        [folder = dir.filePath(QStringLiteral("documents"))] {
            return std::make_shared<infra::DocumentsFirmwareFilesHelper>(folder);
        });
    // The download service is made at start-up; it is made again over the test's portal.
    auto* locator = &registry;
    registry.unregister<domain::QuorvaneFirmwareDownloadService>();
    // Storage and adapter are looked up when the lambda runs, so it gets the registrations as they
    // stand after the exchanges above.
    registry.registerSingleton<domain::QuorvaneFirmwareDownloadService>([locator] {
        return std::make_shared<domain::QuorvaneFirmwareDownloadService>(
            locator->get<domain::LocalFirmwareStorage>(), locator->get<domain::RemoteFirmwareAdapter>());
    });
}

void MenuFixture::openPage()
{
    startApplication();
    connectivity->report({ infra::ConnectivityKind::ethernet });
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("ConnectionPageTabs")) != nullptr; }));
    settle();
}

void MenuFixture::openMenu()
{
    QWidget* button = find(QStringLiteral("ConnectionPageContextMenuButton"));
    ASSERT_TRUE(button);
    const QList<QWidget*> inner = button->findChildren<QWidget*>();
    // QTest delivers the click to exactly the widget it is given, not to the one under the
    // pointer, so an inner widget is preferred and the button itself serves only when it has no
    // children.
    QTest::mouseClick(inner.isEmpty() ? button : inner.first(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("OmSoloContextMenuSection")) != nullptr; }));
    settle();
}

std::shared_ptr<app::OmSoloConnectionCubit> MenuFixture::cloudAccount() const
{
    return ui::HolderProvider::read<app::OmSoloConnectionCubit>(root());
}

void MenuFixture::logInToCloudAccount()
{
    const std::optional<QUrl> address = cloudAccount()->loadUrlWithAuthorizationCredentials();
    ASSERT_TRUE(address.has_value());
    const QUrl redirect = cloud::CloudAccount::browse(*address);
    ASSERT_FALSE(runTask(cloudAccount()->detectAuthCodeAndLoginByLink(redirect)).threw());
    // A LoggedIn state can still lack its user details, so the wait asks for both.
    ASSERT_TRUE(waitUntil([this] {
        const auto* loggedIn = cloudAccount()->state().as<app::OmSoloConnectionState::LoggedIn>();
        return loggedIn && loggedIn->userDetails;
    }));
}

void MenuFixture::settle()
{
    waitOwnTime(std::chrono::milliseconds(400));
}

QStringList MenuFixture::texts(const QWidget* widget)
{
    QStringList found;
    for (const ui::OmLabel* label : widget->findChildren<ui::OmLabel*>()) {
        // A label inside a hidden parent counts as hidden too and is left out.
        if (label->isVisible())
            found.append(label->text());
    }
    return found;
}

} // namespace test
