#pragma once

#include "application/quorvane_system/quorvane_connection_state.h"
#include "application/quorvane_system/session/get_quorvane_state.h"
#include "domain/quorvane_system/user_management/user.h"
#include "foundation/streams/stream_subscription.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

namespace domain {
class Quorvane;
}

namespace foundation {
class ServiceLocator;
}

namespace ui {

class DashboardPageContent;
class OmAppBarTitle;

// The dashboard behind its gates: for an administrator the firmware check, the preloading, the migration
// check (with a backup before it), otherwise the preloading alone; then the page frame with the controller's
// host name, its menu, the structure filter and the dashboard's content.
class DashboardPageView : public QWidget
{
    Q_OBJECT

public:
    DashboardPageView(foundation::ServiceLocator& registry, QWidget* parent);

    void pageFocusGained();
    void pageFocusLost();

    // On a phone a long host name keeps its last 17 characters behind "...".
    static QString displayedHostname(const QString& hostname, bool phone);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void handleLogin(const app::QuorvaneConnectionState& state);
    bool isAdministrator() const;
    void buildChain();
    QWidget* administratorChain(QWidget* parent);
    QWidget* frame(QWidget* parent);
    void followQuorvane(const app::GetQuorvaneState& state);
    void showHostname();
    void openMenu();
    void preloaded();

    foundation::ServiceLocator& m_registry;
    std::shared_ptr<const domain::Quorvane> m_quorvane;
    std::optional<domain::User> m_user;
    std::optional<app::QuorvaneConnectionState> m_lastLogin;
    std::optional<bool> m_chainForAdministrator;
    QWidget* m_chain = nullptr;
    QPointer<OmAppBarTitle> m_title;
    QPointer<DashboardPageContent> m_content;
    bool m_started = false;
    foundation::StreamSubscription m_login;
    foundation::StreamSubscription m_quorvaneStates;
};

} // namespace ui
