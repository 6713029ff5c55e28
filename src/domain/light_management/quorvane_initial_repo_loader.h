#pragma once

#include <QCoro/QCoroTask>

#include <functional>

namespace domain {

// Fills the repositories of a new login, one after another in a fixed order. Every step is tried even when
// an earlier one failed (each failure is logged); the first failure is then passed to the caller.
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
        Step reloadPhysicalDevices;
    };

    explicit QuorvaneInitialRepoLoader(Steps steps);

    QCoro::Task<> load();

private:
    Steps m_steps;
};

} // namespace domain
