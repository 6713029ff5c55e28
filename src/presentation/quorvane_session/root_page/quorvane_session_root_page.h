#pragma once

#include "foundation/streams/stream_subscription.h"
#include "presentation/utils/routes/page_focus.h"

#include <QWidget>

#include <memory>

namespace foundation {
class ServiceLocator;
}

namespace app {
class QuorvaneConnectionState;
}

namespace ui {

class AppRouter;
class Menubar;
class OmConnectionErrorDialogs;
class TabsRouterView;
struct RouteNode;

// The shell of a logged-in session: provides the session's state holders to every page of it (each made
// from the registry at its first read and closed with the shell), hosts the six tabs (each built when first
// shown and kept, faded in over 400 ms) and the menu bar in the arrangement the window asks for, turns the
// system back action (mouse back button, Alt+Left) into a switch to the dashboard or, there, a logout, and
// leaves for the connection page as soon as the login is anything but authorized.
class QuorvaneSessionRootPage : public QWidget, public PageFocus
{
    Q_OBJECT
public:
    QuorvaneSessionRootPage(AppRouter& router, const RouteNode& node, foundation::ServiceLocator& registry,
        QWidget* parent = nullptr);
    ~QuorvaneSessionRootPage() override;

    // The session's error dialog service of the shell around `inside`; none outside a session.
    static std::shared_ptr<OmConnectionErrorDialogs> connectionErrorDialogs(const QWidget& inside);

    TabsRouterView& tabsRouter() const { return *m_tabs; }
    Menubar* menubar() const { return m_menubar; }
    void back();

    void pageFocusGained() override;
    void pageFocusLost() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void provideStateHolders(foundation::ServiceLocator& registry);
    void build();
    void handleLogin(const app::QuorvaneConnectionState& state);
    void offerKeyboard();
    void fadeIn(int index);
    void arrange();
    bool dialogOpen();

    TabsRouterView* m_tabs;
    Menubar* m_menubar = nullptr;
    std::shared_ptr<OmConnectionErrorDialogs> m_errorDialogs;
    foundation::StreamSubscription m_login;
    bool m_built = false;
};

} // namespace ui
