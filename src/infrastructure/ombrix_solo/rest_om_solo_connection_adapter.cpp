/*
 * Joins the portal's API to the secure store. A login stores the tokens it got, the auto login
 * builds the client again from stored ones, and the logout clears the store before it turns to the
 * portal. User details are looked for in memory, then in the store, then at the portal, and what
 * the portal gives is kept in both. Failures of the login address, the login, the portal's user
 * details and the portal logout reach the caller as one communication error, whatever their cause.
 */
#include "infrastructure/ombrix_solo/rest_om_solo_connection_adapter.h"

#include "domain/om_solo_connection/om_solo_exception.h"
#include "misc/logger.h"

namespace infra {
namespace {

[[noreturn]] void throwCommunication()
{
    throw domain::OmSoloException(domain::OmSoloError::communication);
}

} // namespace

RestOmSoloConnectionAdapter::RestOmSoloConnectionAdapter(
    std::shared_ptr<OmbrixSoloApi> api, std::shared_ptr<SecureStorage> storage)
    : m_shared(std::make_shared<Shared>(Shared { std::move(api), std::move(storage), std::nullopt }))
{
}

QUrl RestOmSoloConnectionAdapter::getAuthorizationUri()
{
    try {
        return m_shared->api->getAuthorizationUri();
    } catch (const std::exception&) {
        throwCommunication();
    }
}

bool RestOmSoloConnectionAdapter::answersPendingLogin(const QUrl& redirect) const
{
    return m_shared->api->answersPendingLogin(redirect);
}

QCoro::Task<> RestOmSoloConnectionAdapter::processAuthCodeAndLogin(QString redirect)
{
    return login(m_shared, std::move(redirect));
}

// Tokens are stored only after an exchange that succeeded: a refused link or code stores nothing.
QCoro::Task<> RestOmSoloConnectionAdapter::login(std::shared_ptr<Shared> shared, QString redirect)
{
    bool failed = false;
    try {
        auto exchanging = shared->api->extractAuthCodeAndLogin(std::move(redirect));
        co_await std::move(exchanging);
        // The tokens can be read only now, since the exchange above is what makes the client. A
        // store that fails also counts as a failed login, although the client already holds the
        // tokens.
        auto storing = shared->storage->storeOAuthTokens(shared->api->getAccessAndRefreshToken());
        co_await std::move(storing);
    } catch (const std::exception&) {
        failed = true;
    }
    if (failed)
        throwCommunication();
}

QCoro::Task<bool> RestOmSoloConnectionAdapter::performAutoLogin()
{
    return autoLogin(m_shared);
}

// True only when the portal named the user. With no stored tokens, the client is still created,
// but empty, so later requests are sent without authorization instead of throwing.
QCoro::Task<bool> RestOmSoloConnectionAdapter::autoLogin(std::shared_ptr<Shared> shared)
{
    auto reading = shared->storage->getOAuthTokens();
    const std::optional<dto::OAuthTokens> tokens = co_await std::move(reading);
    if (!tokens) {
        shared->api->createClientWithoutTokens();
        co_return false;
    }
    // Has to be finished before the status is asked for, because that request goes out with the
    // client built here.
    auto building = shared->api->createClientWithTokens(*tokens);
    co_await std::move(building);
    auto asking = shared->api->getUserStatus();
    const std::optional<dto::OmSoloUserDetails> details = co_await std::move(asking);
    // The stored tokens and the client stay in place, so a start without a connection does not log
    // the user out.
    if (!details)
        co_return false;
    auto keeping = keepDetails(shared, *details);
    co_await std::move(keeping);
    co_return true;
}

QCoro::Task<> RestOmSoloConnectionAdapter::keepDetails(
    std::shared_ptr<Shared> shared, dto::OmSoloUserDetails details)
{
    // The memory copy is set first and from a copy, as the details are then moved into the store
    // call.
    shared->cachedDetails = details;
    auto storing = shared->storage->storeOmSoloUserDetails(std::move(details));
    co_await std::move(storing);
}

// Asks the store only: true says that tokens are kept, not that the portal still accepts them.
// getPortalConnectionStatus answers that by a request.
QCoro::Task<bool> RestOmSoloConnectionAdapter::getLoginStatus()
{
    auto reading = m_shared->storage->getOAuthTokens();
    const std::optional<dto::OAuthTokens> tokens = co_await std::move(reading);
    co_return tokens.has_value();
}

QCoro::Task<bool> RestOmSoloConnectionAdapter::getPortalConnectionStatus()
{
    return m_shared->api->pingOmSoloPortal();
}

QCoro::Task<std::optional<dto::OmSoloUserDetails>> RestOmSoloConnectionAdapter::getLoggedInUserDetails()
{
    return userDetails(m_shared);
}

QCoro::Task<std::optional<dto::OmSoloUserDetails>> RestOmSoloConnectionAdapter::userDetails(
    std::shared_ptr<Shared> shared)
{
    // Handed out as copies: QCoro moves a co_returned non-const lvalue, which would empty the cache.
    if (shared->cachedDetails)
        co_return std::optional(shared->cachedDetails);
    auto reading = shared->storage->getOmSoloUserDetails();
    const std::optional<dto::OmSoloUserDetails> stored = co_await std::move(reading);
    if (stored) {
        // Fills the cache so the next call needs neither the store nor the portal.
        shared->cachedDetails = stored;
        co_return stored;
    }
    // Reached only when neither memory nor store knew the user.
    auto asking = portalUserDetails(shared);
    co_return co_await std::move(asking);
}

QCoro::Task<std::optional<dto::OmSoloUserDetails>> RestOmSoloConnectionAdapter::portalUserDetails(
    std::shared_ptr<Shared> shared)
{
    bool failed = false;
    try {
        auto asking = shared->api->getUserStatus();
        const std::optional<dto::OmSoloUserDetails> details = co_await std::move(asking);
        if (details) {
            auto keeping = keepDetails(shared, *details);
            co_await std::move(keeping);
        }
    } catch (const std::exception& error) {
        // Logged here because the communication error thrown below no longer carries the cause.
        foundation::log(QString::fromUtf8(error.what()), std::nullopt, QStringLiteral("omSoloRestApi"));
        failed = true;
    }
    if (failed)
        throwCommunication();
    // Empty when the portal gave no user and nothing else filled the cache in the meantime. The
    // explicit optional makes a copy, as in userDetails, and the cache keeps its value.
    co_return std::optional(shared->cachedDetails);
}

QCoro::Task<> RestOmSoloConnectionAdapter::logout()
{
    return forgetAndLogout(m_shared);
}

QCoro::Task<> RestOmSoloConnectionAdapter::forgetAndLogout(std::shared_ptr<Shared> shared)
{
    // Everything local goes first, so a portal that cannot be reached does not keep the tokens or
    // the user on this device. The failure is still reported at the end.
    shared->cachedDetails.reset();
    auto removingTokens = shared->storage->removeOAuthTokens();
    co_await std::move(removingTokens);
    auto removingDetails = shared->storage->deleteOmSoloUserDetails();
    co_await std::move(removingDetails);
    bool failed = false;
    try {
        auto leaving = shared->api->logout();
        co_await std::move(leaving);
    } catch (const std::exception&) {
        failed = true;
    }
    if (failed)
        throwCommunication();
}

} // namespace infra
