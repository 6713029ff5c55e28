#pragma once

#include "domain/quorvane_system/quorvane_management/quorvane_management_adapter.h"
#include "infrastructure/rest_api/rest_api/i_system_rest_api.h"
#include "infrastructure/rest_api/rest_caller/communication_monitor.h"

#include <memory>

namespace infra {

// Restarts the controller (announced to the monitor, so the restart is not taken for a crash) and resets
// it to its factory settings.
class RestQuorvaneManagementAdapter : public domain::QuorvaneManagementAdapter
{
public:
    RestQuorvaneManagementAdapter(
        std::shared_ptr<ISystemRestApi> systemApi, std::shared_ptr<CommunicationMonitor> monitor);

    QCoro::Task<> reboot() override;
    QCoro::Task<> resetQuorvaneToFactorySettings() override;

private:
    std::shared_ptr<ISystemRestApi> m_systemApi;
    std::shared_ptr<CommunicationMonitor> m_monitor;
};

} // namespace infra
