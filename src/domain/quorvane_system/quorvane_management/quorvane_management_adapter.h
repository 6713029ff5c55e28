#pragma once

#include <QCoro/QCoroTask>

namespace domain {

// Restarts and resets the connected controller.
class QuorvaneManagementAdapter
{
public:
    virtual ~QuorvaneManagementAdapter() = default;

    virtual QCoro::Task<> reboot() = 0;
    virtual QCoro::Task<> resetQuorvaneToFactorySettings() = 0;
};

} // namespace domain
