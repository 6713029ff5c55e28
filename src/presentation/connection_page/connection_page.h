#pragma once

#include "foundation/streams/stream_subscription.h"
#include "presentation/utils/routes/page_focus.h"

#include <QWidget>

#include <memory>

class QStackedWidget;

namespace foundation {
class ServiceLocator;
}

namespace app {
class QuorvaneConnectionCubit;
class QuorvaneConnectionState;
class QuorvaneDiscoveryCubit;
class OmSoloConnectionCubit;
class WifiConnectionState;
} // namespace app

namespace domain {
class QuorvaneAdvertisement;
}

namespace ui {

class OmAppBar;
class OmTabBar;

// The first real page: the controllers found on the network ("Automatic") and the form for a typed
// address ("Manual"), or the hint to connect to a network. It searches while it is seen and a network is
// there, asks the user about a controller's certificate and shows the session once a login succeeded.
class ConnectionPage : public QWidget, public PageFocus
{
    Q_OBJECT

public:
    explicit ConnectionPage(foundation::ServiceLocator& registry, QWidget* parent = nullptr);
    ~ConnectionPage() override;

    void pageFocusGained() override;

private:
    void openPasswordDialog(const domain::QuorvaneAdvertisement& advertisement);
    void openMenu();
    void openCredentialsDialog();
    void build();
    void buildContent(const std::shared_ptr<app::OmSoloConnectionCubit>& cloudAccount);
    QWidget* content();
    QWidget* notConnected();
    void addManualView();
    void renderNetwork(const app::WifiConnectionState& state);
    void handleLogin(const app::QuorvaneConnectionState& state);

    foundation::ServiceLocator& m_registry;
    std::shared_ptr<app::QuorvaneConnectionCubit> m_connection;
    std::shared_ptr<app::QuorvaneDiscoveryCubit> m_discovery;
    OmAppBar* m_appBar = nullptr;
    QStackedWidget* m_body = nullptr;
    OmTabBar* m_tabs = nullptr;
    QStackedWidget* m_views = nullptr;
    QWidget* m_manualView = nullptr;
    bool m_built = false;
    foundation::StreamSubscription m_login;
};

} // namespace ui
