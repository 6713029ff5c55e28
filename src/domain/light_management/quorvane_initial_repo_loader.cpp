#include "domain/light_management/quorvane_initial_repo_loader.h"

#include "foundation/async/exception_text.h"
#include "foundation/async/time_source.h"
#include "foundation/async/zero_pause.h"
#include "misc/logger.h"

#include <QList>
#include <QString>

#include <utility>

namespace domain {
namespace {

using NamedStep = std::pair<QString, QuorvaneInitialRepoLoader::Step>;

// Takes the steps by value: the loader may be released while the load runs.
QCoro::Task<> runInOrder(QList<NamedStep> steps)
{
    for (const auto& [name, step] : steps) {
        try {
            co_await step();
        } catch (...) {
            foundation::log(
                QStringLiteral("Initial load of %1 failed: %2").arg(name, foundation::currentExceptionText()),
                foundation::LogLevel::exception);
            throw;
        }
        // Steps that read from filled caches end without waiting, so one step could run straight into the
        // next. A timer gives the event loop its turn first: a step may end inside a timer's call, where no
        // turn of posted calls is counted, and posted calls would run in the same stretch anyway.
        auto turn = foundation::delay(std::chrono::milliseconds(1));
        co_await std::move(turn);
        // The next step starts in a turn of posted calls: its sliced loops count that turn's time, where in
        // the timer's call each would take a fresh few milliseconds one after the other.
        co_await foundation::zeroPause();
    }
}

} // namespace

QuorvaneInitialRepoLoader::QuorvaneInitialRepoLoader(Steps steps)
    : m_steps(std::move(steps))
{
}

QuorvaneInitialRepoLoader::ReadAhead QuorvaneInitialRepoLoader::inTurn(Step step)
{
    return [step = std::move(step)] { return step; };
}

QuorvaneInitialRepoLoader::ReadsAhead QuorvaneInitialRepoLoader::readAhead() const
{
    return { m_steps.reloadBuildings() };
}

QCoro::Task<> QuorvaneInitialRepoLoader::load(std::optional<ReadsAhead> ahead)
{
    // Without a read started ahead, the buildings are read when their turn comes, not when the load starts.
    Step buildings = ahead ? ahead->reloadBuildings : [read = m_steps.reloadBuildings] { return read()(); };
    return runInOrder({
        { QStringLiteral("the location"), m_steps.reloadLocation },
        { QStringLiteral("the device type infos"), m_steps.reloadDeviceTypeInfos },
        { QStringLiteral("the buildings"), std::move(buildings) },
        { QStringLiteral("the logical devices"), m_steps.findAllLogicalDevices },
        { QStringLiteral("the groups"), m_steps.reloadGroups },
        { QStringLiteral("the schedules"), m_steps.reloadSchedules },
        { QStringLiteral("the physical devices"), m_steps.findAllPhysicalDevices },
    });
}

} // namespace domain
