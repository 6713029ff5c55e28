#pragma once

#include "domain/light_management/logical_device/logical_device.h"
#include "foundation/containers/ordered_set.h"

#include <QCoro/QCoroTask>

namespace domain {

// Controller operations on logical devices beyond reading and writing them.
class LogicalDeviceAdapter
{
public:
    virtual ~LogicalDeviceAdapter() = default;

    // Makes each light and sensor signal itself, or stop; push-buttons are skipped.
    virtual QCoro::Task<> identify(foundation::OrderedSet<LogicalDeviceValue> devices, bool on) = 0;
    // Whether the controller runs its plug-and-play function for push-buttons.
    virtual QCoro::Task<bool> isPlugAndPlayActive() = 0;
    virtual QCoro::Task<> deactivatePlugAndPlay() = 0;
};

} // namespace domain
