#include "infrastructure/monitoring_cloud/rest_monitoring_cloud_access_adapter.h"

#include "misc/logger.h"

#include <QUrl>

#include <stdexcept>

namespace infra {
namespace {

using domain::MonitoringState;
using foundation::LogLevel;

constexpr int statusOk = 200;
constexpr int statusConflict = 409;

const QString cloudRecordPath = QStringLiteral("rest/system/cloud");
const QString businessService = QStringLiteral("/api/ombrix-cloud-business-service");

QString what(const std::exception& error)
{
    return QString::fromUtf8(error.what());
}

QString registrationAddress(const QString& cloudBase, const QString& serialNumber)
{
    // The serial number came from the controller: it names one path segment and nothing more.
    return cloudBase + businessService + QStringLiteral("/quorvane/")
        + QString::fromLatin1(QUrl::toPercentEncoding(serialNumber)) + QStringLiteral("/register");
}

RequestOptions withBody(QString body, bool secret = false)
{
    RequestOptions options;
    options.body = std::move(body);
    options.hideBodyInLog = secret;
    return options;
}

} // namespace

RestMonitoringCloudAccessAdapter::RestMonitoringCloudAccessAdapter(std::shared_ptr<OAuth2Caller> cloudCaller,
    std::shared_ptr<IRestCaller> controllerCaller, std::shared_ptr<TokenHandler> tokenHandler,
    CloudSettings settings)
    : m_shared(std::make_shared<const Shared>(Shared { std::move(cloudCaller), std::move(controllerCaller),
        std::move(tokenHandler), settings.monitoringCloudBaseAddress(),
        MonitoringStateFactory(settings.monitoringCloudHost), JsonHelper(settings.monitoringCloudHost) }))
{
}

QCoro::Task<MonitoringState> RestMonitoringCloudAccessAdapter::getCurrentMonitoringState()
{
    return currentState(m_shared);
}

QCoro::Task<MonitoringState> RestMonitoringCloudAccessAdapter::currentState(SharedPtr shared)
{
    try {
        auto requesting = shared->controller->request(
            RequestType::get, cloudRecordPath + QStringLiteral("?checkConnectionState"));
        const OmResponse response = co_await std::move(requesting);
        if (response.statusCode != statusOk)
            co_return MonitoringState::error;
        const auto record = JsonHelper::getConnectivityStateToCloud(response.body);
        co_return record ? shared->stateFactory.fromConnectivityResponse(*record) : MonitoringState::error;
    } catch (const std::exception&) {
        foundation::log(
            QStringLiteral("Error: Monitoring Cloud is not reachable from Quorvane"), LogLevel::exception);
    }
    co_return MonitoringState::error;
}

QCoro::Task<MonitoringState> RestMonitoringCloudAccessAdapter::activateMonitoring(
    QString name, QString serialNumber)
{
    return activate(m_shared, std::move(name), std::move(serialNumber));
}

QCoro::Task<MonitoringState> RestMonitoringCloudAccessAdapter::activate(
    SharedPtr shared, QString name, QString serialNumber)
{
    auto pinging = pingMonitoringCloud(shared);
    if (!co_await std::move(pinging))
        co_return MonitoringState::error;
    auto reading = currentState(shared);
    const MonitoringState state = co_await std::move(reading);
    if (state == MonitoringState::monitoringInactive) {
        auto reactivating = activateMonitoringCloud(shared);
        co_return co_await std::move(reactivating);
    }
    if (state == MonitoringState::quorvaneNotRegistered) {
        auto registering = registerQuorvane(shared, std::move(name), std::move(serialNumber));
        co_return co_await std::move(registering);
    }
    co_return MonitoringState::error;
}

QCoro::Task<bool> RestMonitoringCloudAccessAdapter::pingMonitoringCloud(SharedPtr shared)
{
    auto reading = shared->tokens->getOmSoloTokens();
    const std::optional<dto::OAuthTokens> tokens = co_await std::move(reading);
    if (!tokens)
        co_return false;
    auto building = shared->cloud->createClientWithTokens(*tokens);
    co_await std::move(building);
    auto asking = reachable(shared);
    co_return co_await std::move(asking);
}

QCoro::Task<bool> RestMonitoringCloudAccessAdapter::reachable(SharedPtr shared)
{
    try {
        auto requesting = shared->cloud->request(RequestType::get, shared->cloudBase);
        const OmResponse response = co_await std::move(requesting);
        co_return response.statusCode == statusOk;
    } catch (const std::exception& error) {
        foundation::log(
            QStringLiteral("OAuth2 Client: No connection to Monitoring Cloud. Exception: ") + what(error),
            LogLevel::info, QStringLiteral("communication"));
    }
    co_return false;
}

QCoro::Task<MonitoringState> RestMonitoringCloudAccessAdapter::registerQuorvane(
    SharedPtr shared, QString name, QString serialNumber)
{
    auto exchanging = exchangeToken(shared);
    const std::optional<QString> exchanged = co_await std::move(exchanging);
    std::optional<OmResponse> registration;
    if (exchanged) {
        auto sending = sendRegistration(shared, *exchanged, name, serialNumber);
        registration = co_await std::move(sending);
    }
    if (!registration) {
        foundation::log(QStringLiteral("Error: Registration of Quorvane with name: ") + name
                + QStringLiteral(" and address: ") + serialNumber + QStringLiteral(" failed"),
            LogLevel::exception);
        co_return MonitoringState::error;
    }
    if (registration->statusCode == statusConflict)
        co_return MonitoringState::quorvaneAlreadyRegistered;
    if (registration->statusCode != statusOk)
        co_return MonitoringState::error;
    auto activating = sendCloudActivationDataToQuorvane(shared, *registration, serialNumber);
    co_return co_await std::move(activating) ? MonitoringState::monitoringActive : MonitoringState::error;
}

QCoro::Task<std::optional<QString>> RestMonitoringCloudAccessAdapter::exchangeToken(SharedPtr shared)
{
    try {
        auto reading = shared->tokens->getOmSoloTokens();
        const std::optional<dto::OAuthTokens> tokens = co_await std::move(reading);
        if (!tokens)
            throw std::runtime_error("no cloud account tokens are stored");
        auto requesting = shared->cloud->request(RequestType::get,
            shared->cloudBase + businessService + QStringLiteral("/token/exchange"), std::nullopt,
            JsonHelper::bearerHeaders(tokens->accessToken));
        const OmResponse response = co_await std::move(requesting);
        if (response.statusCode != statusOk)
            co_return std::nullopt;
        co_return JsonHelper::decodeAccessToken(response.body);
    } catch (const std::exception& error) {
        foundation::log(QStringLiteral("Token exchange failed ") + what(error), LogLevel::exception);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<OmResponse>> RestMonitoringCloudAccessAdapter::sendRegistration(
    SharedPtr shared, QString exchangedToken, QString name, QString serialNumber)
{
    try {
        auto storing = shared->tokens->saveMonitoringCloudToken(exchangedToken);
        co_await std::move(storing);
        shared->cloud->createClientWithExchangedToken(exchangedToken);
        auto posting
            = shared->cloud->request(RequestType::post, registrationAddress(shared->cloudBase, serialNumber),
                JsonHelper::createRegistrationBody(name), JsonHelper::jsonHeaders());
        co_return co_await std::move(posting);
    } catch (const std::exception&) {
        // Reported by the caller with the controller's name.
    }
    co_return std::nullopt;
}

QCoro::Task<bool> RestMonitoringCloudAccessAdapter::sendCloudActivationDataToQuorvane(
    SharedPtr shared, OmResponse registration, QString serialNumber)
{
    try {
        const QString body = shared->json.createJsonBodyForQuorvane(
            JsonHelper::decodePassword(registration.body), serialNumber);
        auto putting = shared->controller->request(RequestType::put, cloudRecordPath, withBody(body, true));
        const OmResponse response = co_await std::move(putting);
        co_return response.statusCode == statusOk;
    } catch (const std::exception& error) {
        foundation::log(
            QStringLiteral("Send activation data to Quorvane failed: ") + what(error), LogLevel::exception);
    }
    co_return false;
}

QCoro::Task<MonitoringState> RestMonitoringCloudAccessAdapter::activateMonitoringCloud(SharedPtr shared)
{
    auto putting = writeCloudRecord(shared, JsonHelper::createReactivationBodyForQuorvane(),
        QStringLiteral("Error: Reactivate Monitoring Cloud failed"));
    const std::optional<int> status = co_await std::move(putting);
    co_return status == statusOk ? MonitoringState::monitoringActive : MonitoringState::error;
}

QCoro::Task<std::optional<int>> RestMonitoringCloudAccessAdapter::writeCloudRecord(
    SharedPtr shared, QString body, QString failure)
{
    try {
        auto putting
            = shared->controller->request(RequestType::put, cloudRecordPath, withBody(std::move(body)));
        const OmResponse response = co_await std::move(putting);
        co_return response.statusCode;
    } catch (const std::exception&) {
        foundation::log(failure, LogLevel::exception);
    }
    co_return std::nullopt;
}

QCoro::Task<MonitoringState> RestMonitoringCloudAccessAdapter::deactivateMonitoring()
{
    return deactivate(m_shared);
}

QCoro::Task<MonitoringState> RestMonitoringCloudAccessAdapter::deactivate(SharedPtr shared)
{
    auto reading = currentState(shared);
    if (co_await std::move(reading) != MonitoringState::monitoringActive)
        co_return MonitoringState::error;
    auto deactivating = deactivateMonitoringCloud(shared);
    co_return co_await std::move(deactivating);
}

QCoro::Task<MonitoringState> RestMonitoringCloudAccessAdapter::deactivateMonitoringCloud(SharedPtr shared)
{
    auto putting = writeCloudRecord(shared, JsonHelper::createDeactivationBodyForQuorvane(),
        QStringLiteral("Error: Deactivation of Quorvane with failed"));
    const std::optional<int> status = co_await std::move(putting);
    // Unless the controller took the change, it is taken to be still pushing.
    co_return status == statusOk ? MonitoringState::monitoringInactive : MonitoringState::monitoringActive;
}

} // namespace infra
