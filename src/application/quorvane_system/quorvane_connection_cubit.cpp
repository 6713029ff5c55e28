#include "application/quorvane_system/quorvane_connection_cubit.h"

#include "application/event_bus/event_bus_extensions.h"
#include "application/quorvane_system/scope_service.h"
#include "domain/light_management/domain_error/domain_error_exception.h"
#include "domain/quorvane_system/firmware_update/quorvane_firmware_update_adapter.h"
#include "domain/quorvane_system/quorvane_connection/certificate_pins.h"
#include "domain/quorvane_system/quorvane_connection/connection_error_exception.h"
#include "domain/quorvane_system/quorvane_connection/credentials/input_error.h"
#include "domain/quorvane_system/quorvane_connection/quorvane_connection_service.h"
#include "domain/quorvane_system/quorvane_connection/untrusted_certificate_exception.h"
#include "domain/quorvane_system/user_management/user_repository.h"
#include "foundation/async/attempt.h"
#include "foundation/async/exception_text.h"
#include "foundation/registry/service_locator.h"
#include "misc/logger.h"

#include <QPointer>

namespace app {
namespace {

using domain::FirmwareUpdateStateEnum;
using domain::InputErrorReason;

struct LoginOutcome
{
    std::shared_ptr<const domain::Quorvane> record;
    domain::User user;
    bool allowed;
};

bool blocksAdministrators(FirmwareUpdateStateEnum state)
{
    return state == FirmwareUpdateStateEnum::flashing || state == FirmwareUpdateStateEnum::readyForReboot;
}

// The login request, the user's record and, for an administrator, the controller's update state. A user
// whose record cannot be read logs in with the typed name and password as a controller user.
QCoro::Task<LoginOutcome> runLogin(std::shared_ptr<domain::QuorvaneConnectionService> connection,
    std::shared_ptr<domain::UserRepository> users,
    std::shared_ptr<domain::QuorvaneFirmwareUpdateAdapter> firmware, domain::QuorvaneAddress address,
    QString username, QString password)
{
    auto connecting = connection->connect(address, domain::Username(username), domain::Password(password));
    std::shared_ptr<const domain::Quorvane> record = co_await std::move(connecting);
    auto finding = foundation::attempt(users->findByName(domain::Username(username)));
    const foundation::Attempt<domain::User> found = co_await std::move(finding);
    domain::User user = found.value
        ? *found.value
        : domain::User(domain::Username(username), domain::Password(password), domain::UserRole::controller);
    if (user.role() != domain::UserRole::admin)
        co_return LoginOutcome { record, user, true };
    user = user.copyWith(domain::Password(password));
    auto reading = firmware->getFirmwareUpdateInformation();
    const domain::FirmwareUpdateInformation update = co_await std::move(reading);
    co_return LoginOutcome { record, user, !blocksAdministrators(update.state()) };
}

InputErrorReason reasonOf(const std::optional<InputErrorReason>& reason)
{
    return reason.value_or(InputErrorReason::none);
}

QuorvaneConnectionState failureState(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const domain::InputError& e) {
        return QuorvaneConnectionState::unauthorized(domain::CredentialsValidation(
            reasonOf(e.ipError()), InputErrorReason::none, reasonOf(e.passwordError())));
    } catch (const domain::ConnectionErrorException& e) {
        return QuorvaneConnectionState(QuorvaneConnectionState::Error { e.error() });
    } catch (const domain::UntrustedCertificateException& e) {
        if (e.pinnedFingerprint())
            return QuorvaneConnectionState(QuorvaneConnectionState::CertificateChanged {
                e.host(), e.presentedFingerprint(), *e.pinnedFingerprint() });
        return QuorvaneConnectionState(
            QuorvaneConnectionState::CertificateUnconfirmed { e.host(), e.presentedFingerprint() });
    } catch (const domain::DomainErrorException&) {
        return QuorvaneConnectionState(QuorvaneConnectionState::Error { domain::ConnectionError::unknown });
    } catch (...) {
        foundation::log(QStringLiteral("Unexpected login failure: ") + foundation::currentExceptionText(),
            foundation::LogLevel::exception, QStringLiteral("connection"));
        return QuorvaneConnectionState(QuorvaneConnectionState::Error { domain::ConnectionError::unknown });
    }
}

} // namespace

QuorvaneConnectionCubit::QuorvaneConnectionCubit(Dependencies dependencies)
    : Cubit(QuorvaneConnectionState::unauthorized())
    , m_dependencies(std::move(dependencies))
{
    EventBusExtensions::handleStream(m_dependencies.eventBus, stream());
}

QCoro::Task<> QuorvaneConnectionCubit::connect(domain::QuorvaneAdvertisement advertisement, QString username,
    QString password, std::optional<QString> passwordCertificate)
{
    const auto address = addressOf(advertisement.ip());
    if (!address)
        co_return;
    auto login = logIn(LoginInputs { *address, advertisement, username, password, passwordCertificate });
    co_await std::move(login);
}

QCoro::Task<> QuorvaneConnectionCubit::connectManually(
    QString ip, QString username, QString password, std::optional<QString> passwordCertificate)
{
    const auto address = addressOf(ip);
    if (!address)
        co_return;
    auto login = logIn(LoginInputs { *address, std::nullopt, username, password, passwordCertificate });
    co_await std::move(login);
}

std::optional<domain::QuorvaneAddress> QuorvaneConnectionCubit::addressOf(const QString& ip)
{
    try {
        return domain::QuorvaneAddress(domain::IP(ip));
    } catch (const domain::InputError& e) {
        emit(QuorvaneConnectionState::unauthorized(domain::CredentialsValidation(
            reasonOf(e.ipError()), InputErrorReason::none, InputErrorReason::none)));
        return std::nullopt;
    }
}

QCoro::Task<> QuorvaneConnectionCubit::logIn(LoginInputs inputs)
{
    if (state().is<QuorvaneConnectionState::Checking>())
        co_return;
    emit(QuorvaneConnectionState::checking());
    const domain::CredentialsValidation validation(inputs.address, inputs.username, inputs.password);
    if (!validation.isValid()) {
        m_waitingLogin.reset();
        emit(QuorvaneConnectionState::unauthorized(validation));
        co_return;
    }
    if (!passwordFitsPin(inputs)) {
        m_waitingLogin.reset();
        emit(QuorvaneConnectionState::unauthorized(domain::CredentialsValidation(
            InputErrorReason::none, InputErrorReason::none, InputErrorReason::empty)));
        co_return;
    }
    m_waitingLogin = inputs;
    QPointer<QuorvaneConnectionCubit> self(this);
    auto running = foundation::attempt(runLogin(m_dependencies.connectionService, m_dependencies.users,
        m_dependencies.firmwareUpdate, inputs.address, inputs.username, inputs.password));
    foundation::Attempt<LoginOutcome> outcome = co_await std::move(running);
    if (!self)
        co_return;
    if (outcome.error) {
        auto failing = fail(outcome.error);
        co_await std::move(failing);
        co_return;
    }
    m_waitingLogin.reset();
    if (!outcome.value->allowed) {
        auto tearingDown = m_dependencies.connectionService->disconnect();
        co_await std::move(tearingDown);
        if (self)
            emit(QuorvaneConnectionState(QuorvaneConnectionState::NotAllowed {}));
        co_return;
    }
    open(outcome.value->record, outcome.value->user);
}

bool QuorvaneConnectionCubit::passwordFitsPin(const LoginInputs& inputs) const
{
    if (!inputs.passwordCertificate)
        return true;
    const std::optional<QString> pinned = m_dependencies.pins->pinnedFingerprint(inputs.address.ip().text());
    return !pinned || pinned == inputs.passwordCertificate;
}

// A failed login leaves nothing of the controller behind, except the inputs of a login that waits for its
// certificate to be confirmed.
QCoro::Task<> QuorvaneConnectionCubit::fail(std::exception_ptr error)
{
    QuorvaneConnectionState failed = failureState(error);
    if (!failed.is<QuorvaneConnectionState::CertificateUnconfirmed>()
        && !failed.is<QuorvaneConnectionState::CertificateChanged>())
        m_waitingLogin.reset();
    QPointer<QuorvaneConnectionCubit> self(this);
    if (!failed.is<QuorvaneConnectionState::Unauthorized>()) {
        auto tearingDown = m_dependencies.connectionService->disconnect();
        co_await std::move(tearingDown);
    }
    if (self)
        emit(std::move(failed));
}

void QuorvaneConnectionCubit::open(const std::shared_ptr<const domain::Quorvane>& record, domain::User user)
{
    m_dependencies.scopeService->initializeLoggedInScope();
    m_dependencies.registry->registerSingleton<domain::Quorvane>(
        std::const_pointer_cast<domain::Quorvane>(record));
    emit(QuorvaneConnectionState(
        QuorvaneConnectionState::Authorized { std::move(user), record->advertisement() }));
}

QCoro::Task<> QuorvaneConnectionCubit::disconnect()
{
    if (!state().is<QuorvaneConnectionState::Authorized>())
        co_return;
    QPointer<QuorvaneConnectionCubit> self(this);
    // The connection is closed even when this holder goes while the scope is dropped.
    const auto connection = m_dependencies.connectionService;
    if (m_dependencies.registry->isRegistered<domain::Quorvane>())
        m_dependencies.registry->unregister<domain::Quorvane>();
    auto dropping = m_dependencies.scopeService->dropLoggedInScope();
    co_await std::move(dropping);
    auto disconnecting = connection->disconnect();
    co_await std::move(disconnecting);
    if (!self)
        co_return;
    emit(QuorvaneConnectionState::unauthorized());
}

QCoro::Task<> QuorvaneConnectionCubit::reconnect()
{
    const auto* authorized = state().as<QuorvaneConnectionState::Authorized>();
    if (!authorized)
        co_return;
    const domain::User user = authorized->user;
    emit(QuorvaneConnectionState::checking());
    QPointer<QuorvaneConnectionCubit> self(this);
    auto reloading = foundation::attempt(endReload(user));
    const auto reloaded = co_await std::move(reloading);
    if (!self || !reloaded.error)
        co_return;
    foundation::log(QStringLiteral("Reload failed: ") + foundation::exceptionText(reloaded.error),
        foundation::LogLevel::exception, QStringLiteral("connection"));
    auto disconnecting = foundation::attempt(m_dependencies.connectionService->disconnect());
    co_await std::move(disconnecting);
    if (self)
        emit(QuorvaneConnectionState::unauthorized());
}

// Everything of a reload after `checking`. Without a record nothing is opened again: the scope was dropped
// first, and the session ends.
QCoro::Task<> QuorvaneConnectionCubit::endReload(domain::User user)
{
    QPointer<QuorvaneConnectionCubit> self(this);
    auto dropping = m_dependencies.scopeService->dropLoggedInScope();
    co_await std::move(dropping);
    if (!self)
        co_return;
    m_dependencies.connectionService->closeSessionErrorStream();
    auto reconnecting = m_dependencies.connectionService->reconnect();
    co_await std::move(reconnecting);
    if (!self)
        co_return;
    const auto record = m_dependencies.connectionService->getCurrentQuorvane();
    if (!record) {
        auto disconnecting = m_dependencies.connectionService->disconnect();
        co_await std::move(disconnecting);
        if (self)
            emit(QuorvaneConnectionState::unauthorized());
        co_return;
    }
    open(record, user);
    m_dependencies.connectionService->setupSessionErrorStream();
}

void QuorvaneConnectionCubit::resetFailureEvent()
{
    if (state().is<QuorvaneConnectionState::Checking>() || state().is<QuorvaneConnectionState::Authorized>())
        return;
    m_waitingLogin.reset();
    emit(QuorvaneConnectionState::unauthorized());
}

QCoro::Task<> QuorvaneConnectionCubit::confirmCertificate()
{
    const auto* unconfirmed = state().as<QuorvaneConnectionState::CertificateUnconfirmed>();
    if (!unconfirmed || !m_waitingLogin)
        co_return;
    m_dependencies.pins->pin(unconfirmed->host, unconfirmed->fingerprint);
    auto login = logIn(*std::exchange(m_waitingLogin, std::nullopt));
    co_await std::move(login);
}

QCoro::Task<> QuorvaneConnectionCubit::forgetCertificate()
{
    const auto* changed = state().as<QuorvaneConnectionState::CertificateChanged>();
    if (!changed || !m_waitingLogin)
        co_return;
    m_dependencies.pins->forget(changed->host);
    auto login = logIn(*std::exchange(m_waitingLogin, std::nullopt));
    co_await std::move(login);
}

} // namespace app
