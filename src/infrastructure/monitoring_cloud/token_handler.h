#pragma once

#include "infrastructure/stored_credentials/secure_storage.h"

#include <memory>

namespace infra {

// The monitoring cloud's view of the secure store: the cloud account's tokens and the exchanged token.
class TokenHandler
{
public:
    explicit TokenHandler(std::shared_ptr<SecureStorage> storage);

    QCoro::Task<std::optional<dto::OAuthTokens>> getOmSoloTokens();
    QCoro::Task<> saveMonitoringCloudToken(QString token);

private:
    std::shared_ptr<SecureStorage> m_storage;
};

} // namespace infra
