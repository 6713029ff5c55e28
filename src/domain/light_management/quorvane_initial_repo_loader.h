#pragma once

#include <QCoro/QCoroTask>

#include <functional>

namespace domain {

// Fills the repositories of a new login, one after another in a fixed order. The first failure is logged and
// ends the load: it reaches the caller, and the later steps do not run.
class QuorvaneInitialRepoLoader
{
public:
    using Step = std::function<QCoro::Task<>()>;

    // The loads, each bound to its repository or service by the registration of the logged-in scope.
    struct Steps
    {
        Step reloadLocation;
        Step reloadDeviceTypeInfos;
        Step reloadBuildings;
        Step findAllLogicalDevices;
        Step reloadGroups;
        Step reloadSchedules;
        // Over the caches the whole configuration filled: nothing is dropped or read again.
        Step findAllPhysicalDevices;
    };

    explicit QuorvaneInitialRepoLoader(Steps steps);

    QCoro::Task<> load();

private:
    Steps m_steps;
};

} // namespace domain
