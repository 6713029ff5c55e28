#pragma once

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace domain {

// Fills the repositories of a new login, one after another in a fixed order. The first failure is logged and
// ends the load: it reaches the caller, and the later steps do not run.
class QuorvaneInitialRepoLoader
{
public:
    using Step = std::function<QCoro::Task<>()>;
    // Starts a step's read at once and returns the step, which takes that read in its turn.
    using ReadAhead = std::function<Step()>;

    // The loads, each bound to its repository or service by the registration of the logged-in scope.
    struct Steps
    {
        Step reloadLocation;
        Step reloadDeviceTypeInfos;
        ReadAhead reloadBuildings;
        Step findAllLogicalDevices;
        Step reloadGroups;
        Step reloadSchedules;
        // Over the caches the whole configuration filled: nothing is dropped or read again.
        Step findAllPhysicalDevices;
    };

    // The steps whose reads were started ahead of their turn, for one load.
    struct ReadsAhead
    {
        Step reloadBuildings;
    };

    explicit QuorvaneInitialRepoLoader(Steps steps);

    // A step that starts its read only in its turn.
    static ReadAhead inTurn(Step step);

    // Starts the reads that do not need the steps before them (the buildings'), so that their requests and
    // answers run while the caller does other work; load() takes them.
    ReadsAhead readAhead() const;
    // Without reads started ahead, each step reads in its turn.
    QCoro::Task<> load(std::optional<ReadsAhead> ahead = std::nullopt);

private:
    Steps m_steps;
};

} // namespace domain
