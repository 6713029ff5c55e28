#pragma once

#include "application/om_solo_connection/om_solo_connection_state.h"
#include "foundation/state/cubit.h"
#include "foundation/state/dispose_handler.h"

#include <QUrl>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace domain {
class DeepLinkListener;
}

namespace infra {
class OmSoloConnectionAdapter;
}

namespace app {

// The cloud account login: automatic login with the stored tokens, the login in the browser that comes
// back as a link of the application's scheme, the portal's reachability, the user and the logout.
class OmSoloConnectionCubit : public foundation::Cubit<OmSoloConnectionState>
{
public:
    struct Settings
    {
        // The application's own URL scheme, on which the login's redirect comes back.
        QString appScheme;
        QUrl portalUri;
    };

    OmSoloConnectionCubit(std::shared_ptr<infra::OmSoloConnectionAdapter> adapter,
        std::shared_ptr<domain::DeepLinkListener> deepLinks, Settings settings);
    ~OmSoloConnectionCubit() override;

    // Listens for the login's redirect; later calls do nothing.
    void subscribe();
    // Only the redirect of the login under way, with its state, counts: with a code it starts an exchange,
    // with the portal's "error" (a refused login) it ends the login in `error`. Any other link changes
    // nothing.
    QCoro::Task<> detectAuthCodeAndLoginByLink(QUrl link);
    QCoro::Task<> performAutoLogin();
    QCoro::Task<> checkLoginStatus();
    // Begins a new login; none (and `error`) when no address can be built.
    std::optional<QUrl> loadUrlWithAuthorizationCredentials();
    // The stored tokens are gone afterwards also when the portal's logout failed.
    QCoro::Task<> logout();
    QUrl getPortalUri() const { return m_settings.portalUri; }
    void close() override;

private:
    bool isLoginRedirect(const QUrl& link) const;
    QCoro::Task<> loginByLink(QUrl link);
    QCoro::Task<> autoLogin();
    // Reads the user and shows the account online with them.
    QCoro::Task<> publishOnlineDetails();
    QCoro::Task<dto::OmSoloUserDetails> userDetails();
    void publishFailure(std::exception_ptr failure, const QString& operation);

    std::shared_ptr<infra::OmSoloConnectionAdapter> m_adapter;
    std::shared_ptr<domain::DeepLinkListener> m_deepLinks;
    Settings m_settings;
    std::optional<foundation::DisposeHandler> m_subscription;
};

} // namespace app
