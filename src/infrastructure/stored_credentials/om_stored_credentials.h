#pragma once

#include "infrastructure/stored_credentials/secure_key_value_store.h"
#include "infrastructure/stored_credentials/secure_storage.h"

#include <memory>

namespace infra {

// The secrets as JSON texts in the secure store. Controller logins live under "controller/" + the
// caller's key, so that no key a controller advertises can reach the fixed entries of the cloud account.
class OmStoredCredentials : public SecureStorage
{
public:
    static constexpr QStringView kOAuthTokensKey = u"oauth2_tokens";
    static constexpr QStringView kOmSoloUserDetailsKey = u"om_solo_user_details";
    static constexpr QStringView kMonitoringCloudTokenKey = u"MonitoringCloudToken";
    static constexpr QStringView kControllerKeyPrefix = u"controller/";
    // Never written: reading it tells whether the store answers at all.
    static constexpr QStringView kProbeKey = u"availability probe";

    explicit OmStoredCredentials(std::shared_ptr<SecureKeyValueStore> store);

    QCoro::Task<> storeCredentialsForKey(domain::UserCredentials credentials, QString key) override;
    QCoro::Task<std::optional<domain::UserCredentials>> getCredentialsForKey(QString key) override;
    QCoro::Task<> deleteCredentialsForKey(QString key) override;
    QCoro::Task<bool> isAvailable() override;

    QCoro::Task<> storeOAuthTokens(dto::OAuthTokens tokens) override;
    QCoro::Task<std::optional<dto::OAuthTokens>> getOAuthTokens() override;
    QCoro::Task<> removeOAuthTokens() override;

    QCoro::Task<> storeOmSoloUserDetails(dto::OmSoloUserDetails details) override;
    QCoro::Task<std::optional<dto::OmSoloUserDetails>> getOmSoloUserDetails() override;
    QCoro::Task<> deleteOmSoloUserDetails() override;

    QCoro::Task<> storeMonitoringCloudToken(QString token) override;

private:
    static QString controllerKey(const QString& key);
    // The record under `key`, none when absent; any failure is logged and gives none.
    template <typename Record>
    static QCoro::Task<std::optional<Record>> readRecordOrNone(
        std::shared_ptr<SecureKeyValueStore> store, QString key);

    std::shared_ptr<SecureKeyValueStore> m_store;
};

} // namespace infra
