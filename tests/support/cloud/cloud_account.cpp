/*
 * Sets up an isolated cloud account per object and plays the user's side of a login against it.
 * The random client credentials are made first, the portal is built to accept exactly that client,
 * and the portal's addresses then complete the settings. A login runs from the caller's address
 * through the browser step back to the caller, which trades the code for tokens that end up in the
 * keychain entry. Failures show as test failures or rethrown exceptions.
 */
#include "support/cloud/cloud_account.h"

#include "support/cloud/cloud_secrets.h"
#include "support/run_task.h"

#include <QUuid>

namespace test::cloud {
namespace {

// 40 lower-case hexadecimal digits, as the portal issues client identifiers and secrets.
QString randomHex40()
{
    // Id128 gives 32 hexadecimal digits per identifier, so two make 64, of which the first 40
    // stay.
    return (QUuid::createUuid().toString(QUuid::Id128) + QUuid::createUuid().toString(QUuid::Id128)).left(40);
}

infra::CloudSettings settingsFor(const QString& clientId, const QString& clientSecret)
{
    infra::CloudSettings settings;
    settings.clientId = clientId;
    settings.clientSecret = clientSecret;
    settings.appScheme = QStringLiteral("quorvane");
    return settings;
}

} // namespace

// Members initialise in declaration order: the portal reads the client data from settings, so
// settings must stay declared before it.
CloudAccount::CloudAccount()
    : settings(settingsFor(randomHex40(), randomHex40()))
    , portal({ settings.clientId, settings.clientSecret, settings.redirectAddress() })
    , keychain(std::make_shared<infra::KeychainStore>(
          QStringLiteral("quorvane-cloud-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces)))
    , storage(std::make_shared<infra::OmStoredCredentials>(keychain))
    , clock(std::make_shared<foundation::ManualClock>(QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC)))
{
    // The portal's port is known only once it listens, so its addresses can't be set earlier.
    settings.portalBaseAddress = portal.baseAddress();
    settings.accountSiteBaseAddress = portal.accountSiteAddress();
    CloudSecrets::remember(settings.clientSecret);
}

std::shared_ptr<infra::OAuth2RestCaller> CloudAccount::newCaller() const
{
    return std::make_shared<infra::OAuth2RestCaller>(settings, storage, clock);
}

QUrl CloudAccount::browse(const QUrl& authorizationAddress)
{
    const std::optional<QUrl> redirect = valueOf(PortalSimulator::openInBrowser(authorizationAddress));
    if (!redirect) {
        ADD_FAILURE() << "the portal did not redirect the browser";
        return {};
    }
    return *redirect;
}

void CloudAccount::logIn(infra::OAuth2Caller& caller)
{
    const QUrl redirect = browse(caller.getAuthorizationUri());
    runTask(caller.extractAuthCodeAndLogin(redirect.toString(QUrl::FullyEncoded))).rethrow();
    // Storing comes last because the caller has tokens to hand over only after the code exchange
    // has succeeded.
    runTask(storage->storeOAuthTokens(caller.getAccessAndRefreshToken())).rethrow();
}

std::optional<dto::OAuthTokens> CloudAccount::storedTokens() const
{
    return valueOf(storage->getOAuthTokens());
}

std::optional<QString> CloudAccount::storedEntry(const QString& key) const
{
    return valueOf(keychain->read(key));
}

} // namespace test::cloud
