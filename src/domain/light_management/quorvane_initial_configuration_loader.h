#pragma once

#include <QCoro/QCoroTask>

namespace domain {

// Fetches the controller's whole configuration at once after login, so the first reads are answered without
// a request each. Never fails: whatever it could not fill is read later on demand.
class QuorvaneInitialConfigurationLoader
{
public:
    virtual ~QuorvaneInitialConfigurationLoader() = default;

    virtual QCoro::Task<> loadConfiguration() = 0;
};

} // namespace domain
