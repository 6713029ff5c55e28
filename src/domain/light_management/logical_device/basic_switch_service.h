#pragma once

#include "domain/light_management/logical_device/basic_switch.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace domain {

class LogicalDeviceAdapter;
class LogicalDeviceRepository;

// Stores push-button changes; the controller's plug-and-play for push-buttons is switched off first, since
// it would otherwise override what the user set.
class BasicSwitchService
{
public:
    BasicSwitchService(
        std::shared_ptr<LogicalDeviceRepository> repository, std::shared_ptr<LogicalDeviceAdapter> adapter);

    QCoro::Task<bool> isPlugAndPlayActive();
    // Failures reach the caller; a failed deactivation leaves the switch unwritten.
    QCoro::Task<LogicalDeviceValue> update(BasicSwitch basicSwitch);

private:
    std::shared_ptr<LogicalDeviceRepository> m_repository;
    std::shared_ptr<LogicalDeviceAdapter> m_adapter;
};

} // namespace domain
