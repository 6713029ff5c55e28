#pragma once

#include "application/monitoring_cloud/monitoring_cloud_state.h"
#include "application/om_solo_connection/om_solo_connection_state.h"
#include "foundation/streams/stream_subscription.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace app {
class FirmwareDownloadCubit;
class MonitoringCloudCubit;
class OmSoloConnectionCubit;
} // namespace app

namespace domain {
class WebBrowserAdapter;
}

namespace ui {

// The cloud account in a context menu: login state and portal reachability, the user, login and logout,
// the error texts, and while the portal answers the firmware download and (in the dashboard's menu) the
// monitoring cloud. Checks the login whenever it is shown.
class OmSoloContextMenuSection : public QWidget
{
    Q_OBJECT

public:
    struct Dependencies
    {
        std::shared_ptr<app::OmSoloConnectionCubit> cloudAccount;
        std::shared_ptr<app::MonitoringCloudCubit> monitoring;
        std::shared_ptr<app::FirmwareDownloadCubit> firmwareDownload;
        std::shared_ptr<domain::WebBrowserAdapter> browser;
    };

    OmSoloContextMenuSection(bool showMonitoringCloud, Dependencies dependencies, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void render();
    QWidget* header(const app::OmSoloConnectionState& state);
    QWidget* menuEntries();
    QWidget* monitoringEntry();
    QWidget* userInfo(const app::OmSoloConnectionState& state);
    QWidget* userDetails(const app::OmSoloConnectionState::LoggedIn& loggedIn);
    QWidget* errorText(const app::OmSoloConnectionState& state);
    QWidget* loginLogoutButton(const app::OmSoloConnectionState& state);
    void logIn();
    void openFirmwareDownload();
    void deactivateMonitoring();
    void followMonitoring(app::MonitoringCloudState state);
    void closeProgress();
    // The window outlives the menu: dialogs opened after it closed stand there.
    QWidget* dialogContext() const;

    const bool m_showMonitoringCloud;
    Dependencies m_dependencies;
    QVBoxLayout* m_column;
    QWidget* m_content = nullptr;
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_progress;
    foundation::StreamSubscription m_cloudAccountStates;
    foundation::StreamSubscription m_monitoringRenders;
    foundation::StreamSubscription m_monitoringDialogs;
};

} // namespace ui
