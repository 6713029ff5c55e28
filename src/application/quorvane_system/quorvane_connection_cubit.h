#pragma once

#include "application/quorvane_system/quorvane_connection_state.h"
#include "domain/quorvane_system/quorvane_connection/quorvane_address.h"
#include "foundation/state/cubit.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <memory>
#include <optional>

namespace domain {
class CertificatePins;
class Quorvane;
class QuorvaneConnectionService;
class QuorvaneFirmwareUpdateAdapter;
class UserRepository;
} // namespace domain

namespace foundation {
class EventBus;
class ServiceLocator;
} // namespace foundation

namespace app {

class ScopeService;

// The application-wide login: runs the login to one controller, opens and drops the logged-in scope,
// reloads and ends a session. Every state published after construction is also fired on the event bus.
// A login that meets an unconfirmed certificate keeps its inputs in memory until the user confirms the
// certificate (the login then runs again) or cancels; they are dropped when the login ends.
class QuorvaneConnectionCubit : public foundation::Cubit<QuorvaneConnectionState>
{
public:
    struct Dependencies
    {
        std::shared_ptr<domain::QuorvaneConnectionService> connectionService;
        std::shared_ptr<domain::QuorvaneFirmwareUpdateAdapter> firmwareUpdate;
        std::shared_ptr<domain::UserRepository> users;
        std::shared_ptr<ScopeService> scopeService;
        std::shared_ptr<foundation::EventBus> eventBus;
        std::shared_ptr<domain::CertificatePins> pins;
        // Holds the connected controller's record while a session is open.
        foundation::ServiceLocator* registry;
    };

    explicit QuorvaneConnectionCubit(Dependencies dependencies);

    // `passwordCertificate`: the fingerprint a remembered password is bound to, none for a typed one. Such
    // a password goes only to the controller's address while it is pinned to that certificate or to none
    // (the handshake then stops at the unknown certificate before anything is signed); pinned to another
    // one, the login ends without a request, as if no password had been given.
    QCoro::Task<> connect(domain::QuorvaneAdvertisement advertisement, QString username, QString password,
        std::optional<QString> passwordCertificate = std::nullopt);
    QCoro::Task<> connectManually(QString ip, QString username, QString password,
        std::optional<QString> passwordCertificate = std::nullopt);
    QCoro::Task<> disconnect();
    QCoro::Task<> reconnect();
    void resetFailureEvent();
    // Pins the certificate the waiting login met and runs that login again.
    QCoro::Task<> confirmCertificate();
    // Forgets the pin that a changed certificate did not match and runs the login again, which then asks
    // for the new certificate to be confirmed.
    QCoro::Task<> forgetCertificate();

private:
    struct LoginInputs
    {
        domain::QuorvaneAddress address;
        std::optional<domain::QuorvaneAdvertisement> advertisement;
        QString username;
        QString password;
        std::optional<QString> passwordCertificate;
    };

    std::optional<domain::QuorvaneAddress> addressOf(const QString& ip);
    QCoro::Task<> logIn(LoginInputs inputs);
    bool passwordFitsPin(const LoginInputs& inputs) const;
    QCoro::Task<> fail(std::exception_ptr error);
    void open(const std::shared_ptr<const domain::Quorvane>& record, domain::User user);
    QCoro::Task<> endReload(domain::User user);

    Dependencies m_dependencies;
    std::optional<LoginInputs> m_waitingLogin;
};

} // namespace app
