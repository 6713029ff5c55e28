#pragma once

#include "domain/monitoring_cloud/monitoring_cloud_access_adapter.h"
#include "infrastructure/monitoring_cloud/json_helper.h"
#include "infrastructure/monitoring_cloud/monitoring_state_factory.h"
#include "infrastructure/monitoring_cloud/token_handler.h"
#include "infrastructure/ombrix_solo/cloud_settings.h"
#include "infrastructure/ombrix_solo/oauth2_caller.h"
#include "infrastructure/rest_api/rest_caller/i_rest_caller.h"

#include <memory>

namespace infra {

// Registers the controller with the monitoring cloud using the cloud account, hands the controller the
// credentials the cloud issues and switches its pushing on and off. The cloud is reached through an OAuth2
// client of its own, so the portal's client keeps the account's tokens.
class RestMonitoringCloudAccessAdapter : public domain::MonitoringCloudAccessAdapter
{
public:
    RestMonitoringCloudAccessAdapter(std::shared_ptr<OAuth2Caller> cloudCaller,
        std::shared_ptr<IRestCaller> controllerCaller, std::shared_ptr<TokenHandler> tokenHandler,
        CloudSettings settings);

    QCoro::Task<domain::MonitoringState> getCurrentMonitoringState() override;
    QCoro::Task<domain::MonitoringState> activateMonitoring(QString name, QString serialNumber) override;
    QCoro::Task<domain::MonitoringState> deactivateMonitoring() override;

private:
    struct Shared
    {
        std::shared_ptr<OAuth2Caller> cloud;
        std::shared_ptr<IRestCaller> controller;
        std::shared_ptr<TokenHandler> tokens;
        QString cloudBase;
        MonitoringStateFactory stateFactory;
        JsonHelper json;
    };
    using SharedPtr = std::shared_ptr<const Shared>;

    static QCoro::Task<domain::MonitoringState> currentState(SharedPtr shared);
    static QCoro::Task<domain::MonitoringState> activate(
        SharedPtr shared, QString name, QString serialNumber);
    static QCoro::Task<bool> pingMonitoringCloud(SharedPtr shared);
    static QCoro::Task<bool> reachable(SharedPtr shared);
    static QCoro::Task<domain::MonitoringState> registerQuorvane(
        SharedPtr shared, QString name, QString serialNumber);
    static QCoro::Task<std::optional<QString>> exchangeToken(SharedPtr shared);
    static QCoro::Task<std::optional<OmResponse>> sendRegistration(
        SharedPtr shared, QString exchangedToken, QString name, QString serialNumber);
    static QCoro::Task<bool> sendCloudActivationDataToQuorvane(
        SharedPtr shared, OmResponse registration, QString serialNumber);
    static QCoro::Task<domain::MonitoringState> activateMonitoringCloud(SharedPtr shared);
    // The status of a write of the controller's cloud record; none when it failed (logged as `failure`).
    static QCoro::Task<std::optional<int>> writeCloudRecord(SharedPtr shared, QString body, QString failure);
    static QCoro::Task<domain::MonitoringState> deactivate(SharedPtr shared);
    static QCoro::Task<domain::MonitoringState> deactivateMonitoringCloud(SharedPtr shared);

    SharedPtr m_shared;
};

} // namespace infra
