#include "infrastructure/quorvane_connection/rest_connection_adapter.h"

#include "domain/light_management/domain_error/domain_error_exception.h"
#include "domain/quorvane_system/quorvane_connection/connection_error_exception.h"
#include "domain/quorvane_system/quorvane_connection/credentials/input_error.h"
#include "domain/quorvane_system/quorvane_connection/untrusted_certificate_exception.h"
#include "foundation/async/attempt.h"
#include "foundation/async/exception_text.h"
#include "foundation/registry/service_locator.h"
#include "foundation/streams/stream_controller.h"
#include "foundation/streams/stream_subscription.h"
#include "infrastructure/firmware_update/firmware_version_parser.h"
#include "infrastructure/quorvane_connection/untrusted_certificate_error.h"
#include "infrastructure/rest_api/dto/zero_confs/zero_conf_advertisement.h"
#include "misc/logger.h"

namespace infra {

using domain::Quorvane;
using domain::QuorvaneAdvertisement;
using domain::QuorvaneFeature;

namespace detail {

// Made with its first seven members in order; the rest start empty.
struct RestConnectionState
{
    std::shared_ptr<ISystemRestApi> systemApi;
    std::shared_ptr<INetworkRestApi> networkApi;
    std::shared_ptr<domain::PlatformInfo> platformInfo;
    std::shared_ptr<CommunicationMonitor> monitor;
    std::shared_ptr<IRestCaller> restCaller;
    std::shared_ptr<foundation::Clock> clock;
    foundation::ServiceLocator& registry;
    foundation::StreamController<domain::SessionError> sessionErrors {};
    foundation::StreamSubscription errorSubscription {};
    std::shared_ptr<const Quorvane> connected {};
    // The login's MAC-address filter, set again after a password change.
    QString macAddressFilter {};
};

} // namespace detail

namespace {

using StatePtr = std::shared_ptr<detail::RestConnectionState>;

// The failures of the steps up to the firmware version, as the connection page understands them.
[[noreturn]] void throwLoginFailure(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const domain::ConnectionErrorException& e) {
        if (e.error() == domain::ConnectionError::notFound)
            throw domain::InputError({ .ipError = domain::InputErrorReason::wrong });
        if (e.error() == domain::ConnectionError::wrongPassword)
            throw domain::InputError({ .passwordError = domain::InputErrorReason::wrong });
        foundation::log(QStringLiteral("Unhandled ConnectionError (") + QString::fromUtf8(e.what())
            + QStringLiteral(" thrown in connection adapter. Please check"));
        throw;
    } catch (const UntrustedCertificateError& e) {
        throw domain::UntrustedCertificateException(e.host(), e.fingerprint(), e.pinnedFingerprint());
    }
}

// Same test as an advertised id that names an apex controller: a UUID anywhere in the text.
bool containsUuid(const QString& text)
{
    return QuorvaneAdvertisement({ .id = text }).isIDApex();
}

dto::User standInUser(const domain::Username& username)
{
    return dto::User { username.text(), false, {} };
}

struct FirstPhase
{
    dto::User user;
    domain::FirmwareVersion firmwareVersion;
};

FirstPhase firstPhaseOf(dto::User user, const dto::SystemInformation& system)
{
    return FirstPhase { std::move(user), FirmwareVersionParser::fromSystemInformation(system) };
}

// Each communication error of the session becomes one session error, while the adapter lives.
std::function<void(const domain::CommunicationError&)> errorForwarder(
    std::weak_ptr<detail::RestConnectionState> weak)
{
    return [weak](const domain::CommunicationError& error) {
        if (const auto alive = weak.lock())
            alive->sessionErrors.add(domain::SessionError::fromCommunicationError(error));
    };
}

// The first part of a login: the login request, the user record and the firmware version.
QCoro::Task<FirstPhase> logIn(StatePtr state, domain::Username username)
{
    auto loggingIn = foundation::attempt(state->systemApi->login());
    const auto login = co_await std::move(loggingIn);
    if (login.error)
        throwLoginFailure(login.error);

    auto readingUser = foundation::attempt(state->systemApi->getUser(username.text()));
    foundation::Attempt<dto::User> user = co_await std::move(readingUser);
    if (user.error && !domain::isDomainError(user.error))
        throwLoginFailure(user.error);
    // A user who may not read the own record is no superuser.
    const dto::User account = user.value ? *user.value : standInUser(username);

    auto readingSystem = foundation::attempt(state->systemApi->getSystemInformation());
    const foundation::Attempt<dto::SystemInformation> system = co_await std::move(readingSystem);
    if (system.error)
        throwLoginFailure(system.error);
    co_return firstPhaseOf(account, *system.value);
}

QCoro::Task<> updateClock(StatePtr state)
{
    const QString now = state->clock->now().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    auto putting
        = foundation::attempt(state->systemApi->putSystemTime(now, state->platformInfo->getLocalTimezone()));
    const auto clock = co_await std::move(putting);
    if (clock.error) {
        foundation::log(QStringLiteral("Error ") + foundation::exceptionText(clock.error)
                + QStringLiteral(" while updating clock. Please check"),
            foundation::LogLevel::warning, QStringLiteral("connection"));
    }
}

// A controller without a hotspot name is registered in a LAN, not on its own access point.
QCoro::Task<bool> isLanReg(StatePtr state)
{
    auto reading = foundation::attempt(state->networkApi->getNetworkHotspot());
    const foundation::Attempt<dto::NetworkHotspot> hotspot = co_await std::move(reading);
    if (hotspot.error) {
        foundation::log(QStringLiteral("Error ") + foundation::exceptionText(hotspot.error)
            + QStringLiteral(" thrown in connection adapter: no system information available."));
        co_return false;
    }
    co_return hotspot.value->name.isEmpty();
}

QCoro::Task<foundation::OrderedSet<QuorvaneFeature>> readFeatures(
    StatePtr state, std::optional<QuorvaneAdvertisement> advertisement)
{
    foundation::OrderedSet<QuorvaneFeature> features;
    auto checkingLan = isLanReg(state);
    const bool lanReg = co_await std::move(checkingLan);
    if ((!advertisement || advertisement->isIDWifi()) && !lanReg)
        features.insert(QuorvaneFeature::wifi);
    if (advertisement && advertisement->isIDApex())
        features.insert(QuorvaneFeature::apex);
    auto readingEthernet = foundation::attempt(state->networkApi->getEthernetSettings());
    const foundation::Attempt<dto::EthernetSettings> ethernet = co_await std::move(readingEthernet);
    if (ethernet.error) {
        foundation::log(QStringLiteral("Error ") + foundation::exceptionText(ethernet.error)
            + QStringLiteral(
                " thrown in connection adapter: no ethernet settings available. This is expected when "
                "not connected to Quorvane Ethernet"));
    } else {
        features.insert(QuorvaneFeature::ethernet);
    }
    co_return features;
}

// The controller's serial number as the filter of later requests; none for a serial that holds a UUID.
QCoro::Task<QString> readMacAddressFilter(StatePtr state)
{
    auto reading = state->systemApi->getSystemInformation();
    const dto::SystemInformation system = co_await std::move(reading);
    const QString serial = system.hardware.serialNumber;
    co_return containsUuid(serial) ? QString() : serial;
}

std::shared_ptr<const Quorvane> recordOf(const domain::QuorvaneAddress& address,
    const domain::Username& username, const domain::Password& password, const FirstPhase& first,
    std::optional<QuorvaneAdvertisement> advertisement, foundation::OrderedSet<QuorvaneFeature> features)
{
    return std::make_shared<const Quorvane>(Quorvane::Fields {
        .address = address,
        .username = username,
        .password = password,
        .firmwareVersion = first.firmwareVersion,
        .advertisement = std::move(advertisement),
        .features = std::move(features),
    });
}

// The rest of a login, from the error subscription to the MAC-address filter: a failure here ends a
// session that has begun.
QCoro::Task<std::shared_ptr<const Quorvane>> completeSession(StatePtr state, domain::QuorvaneAddress address,
    domain::Username username, domain::Password password, FirstPhase first)
{
    state->errorSubscription = state->monitor->communicationError().listen(errorForwarder(state));

    std::optional<QuorvaneAdvertisement> advertisement;
    if (first.user.isSuperUser) {
        auto readingZeroConf = state->systemApi->getZeroConf();
        const dto::ZeroConf zeroConf = co_await std::move(readingZeroConf);
        advertisement = dto::advertisementOf(zeroConf, address.ip().text());
        auto settingClock = updateClock(state);
        co_await std::move(settingClock);
    }
    auto readingFeatures = readFeatures(state, advertisement);
    auto features = co_await std::move(readingFeatures);

    state->connected = recordOf(address, username, password, first, advertisement, std::move(features));
    foundation::log(QStringLiteral("Quorvane isApex is ")
        + (state->connected->features().contains(QuorvaneFeature::apex) ? QStringLiteral("true")
                                                                        : QStringLiteral("false")));

    auto readingFilter = readMacAddressFilter(state);
    state->macAddressFilter = co_await std::move(readingFilter);
    if (!state->macAddressFilter.isEmpty())
        state->restCaller->setMacAddressFilter(state->macAddressFilter);
    // Returned through a local: co_return of a member would move it out of the state.
    std::shared_ptr<const Quorvane> connected = state->connected;
    co_return connected;
}

void forgetSession(detail::RestConnectionState& state)
{
    state.errorSubscription.cancel();
    state.connected.reset();
    state.macAddressFilter.clear();
}

// Swaps the connected record, also where the logged-in scope holds it.
void replaceConnected(detail::RestConnectionState& state, std::shared_ptr<const Quorvane> record)
{
    state.connected = record;
    if (!state.registry.isRegistered<Quorvane>())
        return;
    state.registry.unregister<Quorvane>();
    state.registry.registerSingleton<Quorvane>(std::const_pointer_cast<Quorvane>(record));
}

QCoro::Task<std::shared_ptr<const Quorvane>> connectWith(
    StatePtr state, domain::QuorvaneAddress address, domain::Username username, domain::Password password)
{
    state->restCaller->updateConnectionParameters(address, password, username);
    auto loggingIn = logIn(state, username);
    const FirstPhase first = co_await std::move(loggingIn);

    auto completing = foundation::attempt(completeSession(state, address, username, password, first));
    const foundation::Attempt<std::shared_ptr<const Quorvane>> session = co_await std::move(completing);
    if (session.error) {
        foundation::log(QStringLiteral("Unhandled Error (") + foundation::exceptionText(session.error)
            + QStringLiteral(" thrown in connection adapter. Please check"));
        // A half-built session would report errors of a controller nobody is logged in to.
        forgetSession(*state);
        std::rethrow_exception(session.error);
    }
    co_return *session.value;
}

} // namespace

RestConnectionAdapter::RestConnectionAdapter(std::shared_ptr<ISystemRestApi> systemApi,
    std::shared_ptr<INetworkRestApi> networkApi, std::shared_ptr<domain::PlatformInfo> platformInfo,
    std::shared_ptr<CommunicationMonitor> monitor, std::shared_ptr<IRestCaller> restCaller,
    std::shared_ptr<foundation::Clock> clock, foundation::ServiceLocator& registry)
    : m_state(std::make_shared<detail::RestConnectionState>(std::move(systemApi), std::move(networkApi),
        std::move(platformInfo), std::move(monitor), std::move(restCaller), std::move(clock), registry))
{
}

QCoro::Task<std::shared_ptr<const Quorvane>> RestConnectionAdapter::connect(
    domain::QuorvaneAddress address, domain::Username username, domain::Password password)
{
    return connectWith(m_state, std::move(address), std::move(username), std::move(password));
}

QCoro::Task<> RestConnectionAdapter::disconnect()
{
    m_state->monitor->resetConnection();
    forgetSession(*m_state);
    co_return;
}

QCoro::Task<> RestConnectionAdapter::reconnect()
{
    m_state->monitor->resetConnection();
    m_state->restCaller->resetClient();
    co_return;
}

foundation::Stream<domain::SessionError> RestConnectionAdapter::sessionErrorState() const
{
    return m_state->sessionErrors.stream();
}

std::shared_ptr<const Quorvane> RestConnectionAdapter::connectedQuorvane() const
{
    return m_state->connected;
}

void RestConnectionAdapter::updateHostname(QString hostname)
{
    if (!m_state->connected)
        throw std::logic_error("updateHostname needs a connected controller");
    replaceConnected(
        *m_state, std::make_shared<const Quorvane>(m_state->connected->copyWith({ .hostname = hostname })));
}

void RestConnectionAdapter::updatePassword(domain::Password password)
{
    if (!m_state->connected)
        throw std::logic_error("updatePassword needs a connected controller");
    const Quorvane& connected = *m_state->connected;
    m_state->restCaller->updateConnectionParameters(connected.address(), password, connected.username());
    // The new parameters clear the filter; the controller is still the same one.
    if (!m_state->macAddressFilter.isEmpty())
        m_state->restCaller->setMacAddressFilter(m_state->macAddressFilter);
    replaceConnected(
        *m_state, std::make_shared<const Quorvane>(connected.copyWith({ .password = password })));
}

} // namespace infra
