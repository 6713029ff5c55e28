#include "application/om_solo_connection/om_solo_connection_cubit.h"

#include "domain/om_solo_connection/om_solo_exception.h"
#include "domain/platform/deep_link_listener.h"
#include "foundation/async/attempt.h"
#include "foundation/async/exception_text.h"
#include "foundation/async/time_source.h"
#include "infrastructure/om_solo_connection/om_solo_connection_adapter.h"
#include "misc/logger.h"

#include <QPointer>
#include <QUrlQuery>

namespace app {
namespace {

using namespace std::chrono_literals;

// The portal's details settle a moment before the status check shows them.
constexpr auto detailsPause = 300ms;

const QString communicationSection = QStringLiteral("communication");

std::optional<domain::OmSoloError> cloudErrorOf(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const domain::OmSoloException& error) {
        return error.error();
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace

OmSoloConnectionCubit::OmSoloConnectionCubit(std::shared_ptr<infra::OmSoloConnectionAdapter> adapter,
    std::shared_ptr<domain::DeepLinkListener> deepLinks, Settings settings)
    : Cubit(OmSoloConnectionState::loggedOut())
    , m_adapter(std::move(adapter))
    , m_deepLinks(std::move(deepLinks))
    , m_settings(std::move(settings))
{
}

OmSoloConnectionCubit::~OmSoloConnectionCubit()
{
    if (m_subscription)
        (*m_subscription)();
}

void OmSoloConnectionCubit::subscribe()
{
    if (m_subscription)
        return;
    const QUrl redirect(m_settings.appScheme + QStringLiteral("://app/authorized"));
    m_subscription = m_deepLinks->subscribe(domain::DeepLinkSubscriber {
        redirect, [this](QUrl link) { return detectAuthCodeAndLoginByLink(std::move(link)); } });
}

QCoro::Task<> OmSoloConnectionCubit::detectAuthCodeAndLoginByLink(QUrl link)
{
    foundation::log(QStringLiteral("detectAuthCodeAndLoginByLink ")
            + link.toString(QUrl::RemoveQuery | QUrl::RemoveFragment),
        foundation::LogLevel::verbose, communicationSection);
    if (!isLoginRedirect(link) || !m_adapter->answersPendingLogin(link))
        co_return;
    auto loggingIn = loginByLink(std::move(link));
    co_await std::move(loggingIn);
}

bool OmSoloConnectionCubit::isLoginRedirect(const QUrl& link) const
{
    const QUrlQuery query(link);
    return link.scheme().compare(m_settings.appScheme, Qt::CaseInsensitive) == 0
        && link.host() == QStringLiteral("app") && link.path() == QStringLiteral("/authorized")
        && (query.hasQueryItem(QStringLiteral("code")) || query.hasQueryItem(QStringLiteral("error")));
}

QCoro::Task<> OmSoloConnectionCubit::loginByLink(QUrl link)
{
    emit(OmSoloConnectionState::loggingIn());
    QPointer self(this);
    auto exchanging
        = foundation::attempt(m_adapter->processAuthCodeAndLogin(link.toString(QUrl::FullyEncoded)));
    const auto exchanged = co_await std::move(exchanging);
    if (!self)
        co_return;
    if (exchanged.failed()) {
        publishFailure(exchanged.error, QStringLiteral("login"));
        co_return;
    }
    emit(OmSoloConnectionState::loggedIn(true, std::nullopt));
    auto publishing = publishOnlineDetails();
    co_await std::move(publishing);
}

QCoro::Task<> OmSoloConnectionCubit::performAutoLogin()
{
    emit(OmSoloConnectionState::loggingIn());
    return autoLogin();
}

QCoro::Task<> OmSoloConnectionCubit::autoLogin()
{
    QPointer self(this);
    auto loggingIn = foundation::attempt(m_adapter->performAutoLogin());
    const auto loggedIn = co_await std::move(loggingIn);
    if (!self)
        co_return;
    if (loggedIn.failed()) {
        publishFailure(loggedIn.error, QStringLiteral("automatic login"));
        co_return;
    }
    if (!*loggedIn.value) {
        auto checking = checkLoginStatus();
        co_await std::move(checking);
        co_return;
    }
    auto publishing = publishOnlineDetails();
    co_await std::move(publishing);
}

QCoro::Task<> OmSoloConnectionCubit::publishOnlineDetails()
{
    QPointer self(this);
    auto reading = foundation::attempt(userDetails());
    const auto details = co_await std::move(reading);
    if (!self)
        co_return;
    if (details.failed())
        publishFailure(details.error, QStringLiteral("user details"));
    else
        emit(OmSoloConnectionState::loggedIn(true, *details.value));
}

QCoro::Task<> OmSoloConnectionCubit::checkLoginStatus()
{
    QPointer self(this);
    auto asking = foundation::attempt(m_adapter->getLoginStatus());
    const auto stored = co_await std::move(asking);
    if (!self)
        co_return;
    if (stored.failed()) {
        publishFailure(stored.error, QStringLiteral("login status"));
        co_return;
    }
    if (!*stored.value) {
        emit(OmSoloConnectionState::loggedOut());
        co_return;
    }
    auto pinging = foundation::attempt(m_adapter->getPortalConnectionStatus());
    const auto online = co_await std::move(pinging);
    if (!self)
        co_return;
    if (online.failed()) {
        if (cloudErrorOf(online.error) == domain::OmSoloError::reLoginNecessary)
            emit(OmSoloConnectionState::reLoginNecessary());
        else
            publishFailure(online.error, QStringLiteral("portal status"));
        co_return;
    }
    const bool isOnline = *online.value;
    if (!state().is<OmSoloConnectionState::LoggedIn>())
        emit(OmSoloConnectionState::loggedIn(isOnline, std::nullopt));
    auto reading = foundation::attempt(userDetails());
    const auto details = co_await std::move(reading);
    if (!self)
        co_return;
    if (details.failed()) {
        publishFailure(details.error, QStringLiteral("user details"));
        co_return;
    }
    const dto::OmSoloUserDetails known = *details.value;
    auto pausing = foundation::delay(detailsPause);
    co_await std::move(pausing);
    if (self)
        emit(OmSoloConnectionState::loggedIn(isOnline, known));
}

// Details that cannot be had from the cache, the store or the portal are a failed read.
QCoro::Task<dto::OmSoloUserDetails> OmSoloConnectionCubit::userDetails()
{
    auto reading = m_adapter->getLoggedInUserDetails();
    const std::optional<dto::OmSoloUserDetails> details = co_await std::move(reading);
    if (!details)
        throw domain::OmSoloException(domain::OmSoloError::communication);
    co_return *details;
}

std::optional<QUrl> OmSoloConnectionCubit::loadUrlWithAuthorizationCredentials()
{
    try {
        return m_adapter->getAuthorizationUri();
    } catch (const domain::OmSoloException&) {
        emit(OmSoloConnectionState::error());
        return std::nullopt;
    }
}

QCoro::Task<> OmSoloConnectionCubit::logout()
{
    emit(OmSoloConnectionState::loggingOut());
    QPointer self(this);
    auto leaving = foundation::attempt(m_adapter->logout());
    const auto left = co_await std::move(leaving);
    if (!self)
        co_return;
    if (left.failed())
        publishFailure(left.error, QStringLiteral("logout"));
    else
        emit(OmSoloConnectionState::loggedOut());
}

// Every failure ends in a state the user can leave with a new login. One that is not the cloud's own
// points at the store or the program rather than the portal, so it is logged.
void OmSoloConnectionCubit::publishFailure(std::exception_ptr failure, const QString& operation)
{
    const std::optional<domain::OmSoloError> error = cloudErrorOf(failure);
    if (!error) {
        foundation::log(QStringLiteral("Cloud account ") + operation + QStringLiteral(" failed: ")
                + foundation::exceptionText(failure),
            foundation::LogLevel::exception, communicationSection);
    }
    emit(OmSoloConnectionState::error());
}

void OmSoloConnectionCubit::close()
{
    if (m_subscription) {
        (*m_subscription)();
        m_subscription.reset();
    }
    Cubit::close();
}

} // namespace app
