#pragma once

#include "domain/monitoring_cloud/monitoring_state.h"
#include "infrastructure/monitoring_cloud/connectivity_response.h"

#include <QString>

namespace infra {

// Reads the monitoring state out of the controller's cloud connection record: the cloud's host name in its
// address and the mode "Manual" mean registered, its authentication whether pushing is on.
class MonitoringStateFactory
{
public:
    explicit MonitoringStateFactory(QString cloudHost);

    domain::MonitoringState fromConnectivityResponse(const dto::cloud::ConnectivityResponse& response) const;

private:
    QString m_cloudHost;
};

} // namespace infra
