/*
 * Writes a push-button through the repository once plug-and-play is off. The update is one
 * coroutine with a fixed order: ask the adapter, deactivate only when active, then write. An
 * exception in an earlier step ends it before the write.
 */
#include "domain/light_management/logical_device/basic_switch_service.h"

#include "domain/light_management/logical_device/logical_device_adapter.h"
#include "domain/light_management/logical_device/logical_device_repository.h"

namespace domain {
namespace {

QCoro::Task<LogicalDeviceValue> deactivatePlugAndPlayThenUpdate(
    std::shared_ptr<LogicalDeviceRepository> repository, std::shared_ptr<LogicalDeviceAdapter> adapter,
    BasicSwitch basicSwitch)
{
    QCoro::Task<bool> asking = adapter->isPlugAndPlayActive();
    const bool active = co_await std::move(asking);
    if (active) {
        // Nothing here switches plug-and-play on again, so it stays off even when the write below
        // fails.
        QCoro::Task<> deactivating = adapter->deactivatePlugAndPlay();
        co_await std::move(deactivating);
    }
    // The caller gets the value the repository returns, not the switch it passed in.
    QCoro::Task<LogicalDeviceValue> updating = repository->update(LogicalDeviceValue(std::move(basicSwitch)));
    LogicalDeviceValue stored = co_await std::move(updating);
    co_return stored;
}

} // namespace

BasicSwitchService::BasicSwitchService(
    std::shared_ptr<LogicalDeviceRepository> repository, std::shared_ptr<LogicalDeviceAdapter> adapter)
    : m_repository(std::move(repository))
    , m_adapter(std::move(adapter))
{
}

QCoro::Task<bool> BasicSwitchService::isPlugAndPlayActive()
{
    return m_adapter->isPlugAndPlayActive();
}

QCoro::Task<LogicalDeviceValue> BasicSwitchService::update(BasicSwitch basicSwitch)
{
    // The collaborators travel as parameters, so the work does not depend on this service staying alive.
    return deactivatePlugAndPlayThenUpdate(m_repository, m_adapter, std::move(basicSwitch));
}

} // namespace domain
