#pragma once

#include "application/om_solo_connection/om_solo_connection_cubit.h"
#include "infrastructure/platform_adapters/desktop_services.h"
#include "support/cloud/cloud_account.h"
#include "support/ui/screen/screen_fixture.h"

#include <QUrl>

namespace test {

// The desktop's browser as the test sees it: every address it was asked to open.
class RecordingDesktop : public infra::DesktopServices
{
public:
    bool openUrl(const QUrl& url) override
    {
        opened.append(url);
        return true;
    }

    QList<QUrl> opened;
};

// The connection page over the real registrations, with the cloud account at a portal simulator of the
// test's own, its tokens in a Secret Service entry of the test's own, and a browser that only records.
class MenuFixture : public ScreenFixture
{
protected:
    void SetUp() override;

    // The connection page shown on a wired network.
    void openPage();
    // The menu as its button opens it.
    void openMenu();
    QWidget* page() const { return find(QStringLiteral("ConnectionPage")); }
    std::shared_ptr<app::OmSoloConnectionCubit> cloudAccount() const;
    // The cloud account logged in through the browser and the link that brings the code back.
    void logInToCloudAccount();
    // Runs the event loop until the menu has settled.
    void settle();
    // Every visible label's text below `widget`, in layout order.
    static QStringList texts(const QWidget* widget);

    cloud::CloudAccount account;
    std::shared_ptr<RecordingDesktop> desktop = std::make_shared<RecordingDesktop>();
};

} // namespace test
