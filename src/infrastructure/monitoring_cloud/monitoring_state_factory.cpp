#include "infrastructure/monitoring_cloud/monitoring_state_factory.h"

namespace infra {

MonitoringStateFactory::MonitoringStateFactory(QString cloudHost)
    : m_cloudHost(std::move(cloudHost))
{
}

domain::MonitoringState MonitoringStateFactory::fromConnectivityResponse(
    const dto::cloud::ConnectivityResponse& response) const
{
    using domain::MonitoringState;
    const dto::cloud::NetworkSettings& settings = response.networkSettings;
    const bool manual = settings.mode.contains(QStringLiteral("Manual"));
    if (settings.address.contains(m_cloudHost) && manual)
        return settings.auth.active ? MonitoringState::monitoringActive : MonitoringState::monitoringInactive;
    if (settings.address.contains(QStringLiteral("127.0.0.1"))
        && settings.mode.contains(QStringLiteral("NoSupportedMode")))
        return MonitoringState::quorvaneNotRegistered;
    return MonitoringState::error;
}

} // namespace infra
