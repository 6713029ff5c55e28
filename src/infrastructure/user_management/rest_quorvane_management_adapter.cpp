#include "infrastructure/user_management/rest_quorvane_management_adapter.h"

namespace infra {

RestQuorvaneManagementAdapter::RestQuorvaneManagementAdapter(
    std::shared_ptr<ISystemRestApi> systemApi, std::shared_ptr<CommunicationMonitor> monitor)
    : m_systemApi(std::move(systemApi))
    , m_monitor(std::move(monitor))
{
}

QCoro::Task<> RestQuorvaneManagementAdapter::reboot()
{
    m_monitor->registerExpectedRestart();
    auto rebooting = m_systemApi->rebootQuorvane();
    co_await std::move(rebooting);
}

QCoro::Task<> RestQuorvaneManagementAdapter::resetQuorvaneToFactorySettings()
{
    auto resetting = m_systemApi->resetQuorvaneToFactorySettings();
    co_await std::move(resetting);
}

} // namespace infra
