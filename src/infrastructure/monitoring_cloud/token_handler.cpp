#include "infrastructure/monitoring_cloud/token_handler.h"

namespace infra {

TokenHandler::TokenHandler(std::shared_ptr<SecureStorage> storage)
    : m_storage(std::move(storage))
{
}

QCoro::Task<std::optional<dto::OAuthTokens>> TokenHandler::getOmSoloTokens()
{
    return m_storage->getOAuthTokens();
}

QCoro::Task<> TokenHandler::saveMonitoringCloudToken(QString token)
{
    return m_storage->storeMonitoringCloudToken(std::move(token));
}

} // namespace infra
