#include "infrastructure/stored_credentials/om_stored_credentials.h"

#include "infrastructure/rest_api/dto/record/json_decoding.h"
#include "infrastructure/rest_api/dto/record/read_errors.h"
#include "infrastructure/stored_credentials/stored_user_credentials.h"
#include "misc/logger.h"

namespace infra {
namespace {

// The entry decoded as JSON, or none (logged with a fixed text: the entry may hold a secret).
std::optional<dto::Json> decodedOrNone(const QString& text)
{
    try {
        return dto::decodeJson(text.toStdString());
    } catch (const dto::JsonFormatError&) {
        foundation::log(QStringLiteral("E: a stored entry is not valid JSON"));
        return std::nullopt;
    }
}

template <typename Record> QString encoded(const Record& record)
{
    return QString::fromStdString(dto::toJson(record).dump());
}

QString encodedCredentials(const domain::UserCredentials& credentials)
{
    return encoded(dto::StoredUserCredentials {
        credentials.username, credentials.password, credentials.certificateFingerprint });
}

std::optional<domain::UserCredentials> credentialsOf(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    const std::optional<dto::Json> json = decodedOrNone(*text);
    if (!json)
        return std::nullopt;
    const auto stored = dto::fromJson<dto::StoredUserCredentials>(*json);
    if (!stored.username || !stored.password)
        return std::nullopt;
    return domain::UserCredentials { *stored.username, *stored.password, stored.fingerprint };
}

template <typename Record> std::optional<Record> recordOrNone(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    const std::optional<dto::Json> json = decodedOrNone(*text);
    if (!json)
        return std::nullopt;
    try {
        return dto::fromJson<Record>(*json);
    } catch (const std::exception& error) {
        foundation::log(QStringLiteral("E: ") + QString::fromUtf8(error.what()));
        return std::nullopt;
    }
}

} // namespace

OmStoredCredentials::OmStoredCredentials(std::shared_ptr<SecureKeyValueStore> store)
    : m_store(std::move(store))
{
}

QString OmStoredCredentials::controllerKey(const QString& key)
{
    return kControllerKeyPrefix.toString() + key;
}

QCoro::Task<> OmStoredCredentials::storeCredentialsForKey(domain::UserCredentials credentials, QString key)
{
    return m_store->write(controllerKey(key), encodedCredentials(credentials));
}

QCoro::Task<std::optional<domain::UserCredentials>> OmStoredCredentials::getCredentialsForKey(QString key)
{
    auto reading = m_store->read(controllerKey(key));
    const std::optional<QString> text = co_await std::move(reading);
    co_return credentialsOf(text);
}

QCoro::Task<> OmStoredCredentials::deleteCredentialsForKey(QString key)
{
    return m_store->remove(controllerKey(key));
}

QCoro::Task<bool> OmStoredCredentials::isAvailable()
{
    try {
        auto reading = m_store->read(kProbeKey.toString());
        co_await std::move(reading);
        co_return true;
    } catch (const std::exception& error) {
        foundation::log(QStringLiteral("E: ") + QString::fromUtf8(error.what()));
        co_return false;
    }
}

template <typename Record>
QCoro::Task<std::optional<Record>> OmStoredCredentials::readRecordOrNone(
    std::shared_ptr<SecureKeyValueStore> store, QString key)
{
    std::optional<QString> text;
    try {
        auto reading = store->read(key);
        text = co_await std::move(reading);
    } catch (const std::exception& error) {
        foundation::log(QStringLiteral("E: ") + QString::fromUtf8(error.what()));
    }
    co_return recordOrNone<Record>(text);
}

QCoro::Task<> OmStoredCredentials::storeOAuthTokens(dto::OAuthTokens tokens)
{
    return m_store->write(kOAuthTokensKey.toString(), encoded(tokens));
}

QCoro::Task<std::optional<dto::OAuthTokens>> OmStoredCredentials::getOAuthTokens()
{
    return readRecordOrNone<dto::OAuthTokens>(m_store, kOAuthTokensKey.toString());
}

QCoro::Task<> OmStoredCredentials::removeOAuthTokens()
{
    return m_store->remove(kOAuthTokensKey.toString());
}

QCoro::Task<> OmStoredCredentials::storeOmSoloUserDetails(dto::OmSoloUserDetails details)
{
    return m_store->write(kOmSoloUserDetailsKey.toString(), encoded(details));
}

QCoro::Task<std::optional<dto::OmSoloUserDetails>> OmStoredCredentials::getOmSoloUserDetails()
{
    return readRecordOrNone<dto::OmSoloUserDetails>(m_store, kOmSoloUserDetailsKey.toString());
}

QCoro::Task<> OmStoredCredentials::deleteOmSoloUserDetails()
{
    return m_store->remove(kOmSoloUserDetailsKey.toString());
}

QCoro::Task<> OmStoredCredentials::storeMonitoringCloudToken(QString token)
{
    return m_store->write(kMonitoringCloudTokenKey.toString(), token);
}

} // namespace infra
