/*
 * Builds push-buttons from the controller's switch records, touch-dim modules and switch callers,
 * and rewrites those modules and callers when a switch changes. Reading runs from the switch list
 * through convert, which gathers an Automation once and derives each switch's function from it.
 * Writing runs from applyChangedAttributes through writeFunctionAndScenes to updateSwitchFunction,
 * which clears the old automation before it creates the new one, and then to the scene outputs. A
 * successful change ends in a new read through findByIds, a failed one in dropped caches. Switches
 * served only by the broadcast switch's module get their own automation on a rewrite.
 */
#include "infrastructure/light_management/logical_device/rest_basic_switch_repository.h"

#include "domain/light_management/domain_error/domain_error_exception.h"
#include "foundation/async/attempt.h"

namespace infra {
namespace {

// What the controller's modules and callers say about one switch.
struct StoredFunction
{
    // Stays inactive when the switch has no caller and no module serves it.
    domain::SwitchFunction function = domain::SwitchFunction::inactive;
    domain::BasicSwitch::Ids groupIds;
    domain::BasicSwitch::Ids sceneIds;
};

// The touch-dim modules and switch callers of the controller, read and sorted by switch once for a whole
// conversion: looked for among all modules for each switch, they took milliseconds on a large installation.
struct Automation
{
    QHash<QString, QList<dto::TaskModule>> touchDims;
    QList<dto::TaskModule> broadcastTouchDims;
    QList<dto::SwitchCaller> callers;

    QList<dto::TaskModule> touchDimsOf(const QString& switchId) const
    {
        // The broadcast switch is answered from its own list; for another id without modules,
        // value returns an empty list.
        return switchId == TaskModuleMapping::broadcastSwitchId() ? broadcastTouchDims
                                                                  : touchDims.value(switchId);
    }
};

domain::SwitchFunction functionOfModule(const dto::TaskModule& module)
{
    if (std::holds_alternative<dto::ColorTouchDim>(module))
        return domain::SwitchFunction::colorTouchDim;
    const auto* touchDim = std::get_if<dto::TouchDim>(&module);
    if (touchDim && touchDim->dimMode == dto::DimMode::dimNone)
        return domain::SwitchFunction::switchOnly;
    // Also reached by a TouchDim with a different dim mode and by each remaining alternative of
    // the variant.
    return domain::SwitchFunction::touchDim;
}

domain::BasicSwitch::Ids outputIdsOf(const QList<dto::TaskModule>& modules)
{
    domain::BasicSwitch::Ids ids;
    for (const dto::TaskModule& module : modules) {
        const std::optional<QList<dto::Output>> outputs = std::visit(
            [](const auto& variant) -> std::optional<QList<dto::Output>> {
                // Decided at compile time for each alternative: a module type without an outputs
                // member contributes no ids, and the visit still compiles for it.
                if constexpr (requires { variant.outputs; })
                    return variant.outputs;
                else
                    return std::nullopt;
            },
            module);
        for (const dto::Output& output : outputs.value_or(QList<dto::Output> {}))
            ids.insert(output.id);
    }
    return ids;
}

// A caller decides before a module: a switch that has both counts as a scene switch and gets no
// group ids. Of several callers only the first supplies scenes. Of several modules the first sets
// the function, while all of them supply group ids.
StoredFunction storedFunctionOf(const dto::Switch& detail, const Automation& automation)
{
    StoredFunction stored;
    const QList<dto::SwitchCaller> callers = CallerMapping::callersOfSwitch(automation.callers, detail.id);
    if (!callers.isEmpty()) {
        stored.function = domain::SwitchFunction::scene;
        for (const dto::SceneCallerScene& scene : callers.first().scenes)
            stored.sceneIds.insert(scene.id);
        return stored;
    }
    QList<dto::TaskModule> modules = automation.touchDimsOf(detail.id);
    // A plug-and-play switch without a module of its own is served by the broadcast switch's module.
    if (modules.isEmpty() && detail.broadcastConnectionEnabled && !automation.broadcastTouchDims.isEmpty())
        modules.append(automation.broadcastTouchDims.first());
    if (modules.isEmpty())
        return stored;
    stored.function = functionOfModule(modules.first());
    stored.groupIds = outputIdsOf(modules);
    return stored;
}

domain::BasicSwitch toDomainSwitch(const dto::Switch& detail, const Automation& automation)
{
    const StoredFunction stored = storedFunctionOf(detail, automation);
    return domain::BasicSwitch(stored.groupIds, detail.id,
        domain::Name::withoutValidation(detail.name.value_or(QString())), stored.sceneIds,
        dto::toDomain(detail.buttonState), stored.function);
}

foundation::OrderedSet<QString> onlyId(const QString& id)
{
    foundation::OrderedSet<QString> ids;
    ids.insert(id);
    return ids;
}

} // namespace

RestBasicSwitchRepository::RestBasicSwitchRepository(std::shared_ptr<IDeviceRestApi> deviceApi,
    std::shared_ptr<ISceneRestApi> sceneApi, std::shared_ptr<TaskModuleMapping> taskModuleMapping,
    std::shared_ptr<CallerMapping> callerMapping,
    std::shared_ptr<AggregatedGroupMapping> aggregatedGroupMapping)
    : m_deviceApi(std::move(deviceApi))
    , m_sceneApi(std::move(sceneApi))
    , m_taskModuleMapping(std::move(taskModuleMapping))
    , m_callerMapping(std::move(callerMapping))
    , m_aggregatedGroupMapping(std::move(aggregatedGroupMapping))
{
}

QCoro::Task<RestBasicSwitchRepository::SwitchSet> RestBasicSwitchRepository::findAll()
{
    auto self = shared_from_this();
    auto listed = self->m_deviceApi->getSwitchList();
    const dto::SwitchList list = co_await std::move(listed);
    auto converted = self->convert(list.devices);
    SwitchSet switches = co_await std::move(converted);
    co_return switches;
}

QCoro::Task<RestBasicSwitchRepository::SwitchSet> RestBasicSwitchRepository::findByIds(
    foundation::OrderedSet<QString> ids)
{
    auto self = shared_from_this();
    auto listed = self->m_deviceApi->getSwitchList();
    const dto::SwitchList list = co_await std::move(listed);
    QList<dto::Switch> wanted;
    for (const dto::Switch& record : list.devices) {
        // Unlisted ids are passed over silently; applyChangedAttributes relies on the empty result
        // to notice a vanished switch.
        if (ids.contains(record.id))
            wanted.append(record);
    }
    auto converted = self->convert(std::move(wanted));
    SwitchSet switches = co_await std::move(converted);
    co_return switches;
}

QCoro::Task<RestBasicSwitchRepository::SwitchSet> RestBasicSwitchRepository::getBroadcastSwitches()
{
    auto self = shared_from_this();
    auto listed = self->m_deviceApi->getSwitchList();
    const dto::SwitchList list = co_await std::move(listed);
    foundation::OrderedSet<QString> ids;
    for (const dto::Switch& record : list.devices) {
        // The broadcast flag is taken from the details, so each listed switch is read one after
        // the other; findByIds then converts just the ids that passed.
        auto read = self->m_deviceApi->getSwitchDetails(record.id);
        const dto::Switch detail = co_await std::move(read);
        if (detail.broadcastConnectionEnabled)
            ids.insert(record.id);
    }
    auto found = self->findByIds(std::move(ids));
    SwitchSet switches = co_await std::move(found);
    co_return switches;
}

// Does nothing for a switch that has its own module or caller, or is no broadcast switch.
// Otherwise it rewrites the switch with the function passed in, so the caller must pass the
// function the switch is to keep; with inactive nothing new is created.
QCoro::Task<> RestBasicSwitchRepository::ensureOwnTaskModuleExists(domain::BasicSwitch basicSwitch)
{
    auto self = shared_from_this();
    auto asking = self->isServedByBroadcast(basicSwitch.id());
    if (!co_await std::move(asking))
        co_return;
    auto rewritten = self->updateSwitchFunction(std::move(basicSwitch));
    co_await std::move(rewritten);
}

QCoro::Task<domain::BasicSwitch> RestBasicSwitchRepository::applyChangedAttributes(
    domain::BasicSwitch stored, domain::BasicSwitch changed)
{
    auto self = shared_from_this();
    // Copied before changed is moved away, because both the failure path and the new read still
    // need it.
    const QString id = changed.id();
    // Catching the failure as a value lets the caches be dropped before the same exception goes on
    // to the caller. Steps already carried out on the controller are not undone.
    auto writing = foundation::attempt(self->writeFunctionAndScenes(std::move(stored), std::move(changed)));
    const foundation::Attempt<std::monostate> written = co_await std::move(writing);
    if (written.failed()) {
        // What the controller holds after a part-way rewrite is unknown here: read it afresh next time.
        self->dropCachesOf(id);
        std::rethrow_exception(written.error);
    }
    auto found = self->findByIds(onlyId(id));
    const SwitchSet switches = co_await std::move(found);
    if (switches.isEmpty())
        throw domain::DomainErrorException(domain::DomainError::wrongConfiguration,
            QStringLiteral("The controller no longer reports push-button ") + id);
    co_return *switches.begin();
}

QCoro::Task<> RestBasicSwitchRepository::writeFunctionAndScenes(
    domain::BasicSwitch stored, domain::BasicSwitch changed)
{
    auto self = shared_from_this();
    // Has to be asked before the rewrite, which can give the switch its own module or caller and
    // so change the answer.
    auto asking = self->isServedByBroadcast(stored.id());
    const bool servedByBroadcast = co_await std::move(asking);
    // A switch served by broadcast is rewritten even if its function stays the same. With touchDim
    // before and after, the rewrite is what creates a module of its own in place of the borrowed
    // one.
    const bool rewrite = stored.switchFunction() != changed.switchFunction() || servedByBroadcast;
    if (rewrite) {
        auto rewritten = self->updateSwitchFunction(changed);
        co_await std::move(rewritten);
    }
    // Comes after the rewrite, since a switch that has just become a scene switch has its caller
    // only from then on. For other functions the rewrite has already removed the old callers.
    if (domain::isSceneSwitchFunction(changed.switchFunction())) {
        auto scenesWritten = self->updateScenesInSwitchCaller(std::move(stored), std::move(changed), rewrite);
        co_await std::move(scenesWritten);
    }
}

QCoro::Task<RestBasicSwitchRepository::SwitchSet> RestBasicSwitchRepository::convert(
    QList<dto::Switch> records)
{
    auto self = shared_from_this();
    // Returns before the callers and modules are read, so an empty selection costs no further
    // requests.
    if (records.isEmpty())
        co_return SwitchSet {};
    QList<dto::Switch> details;
    for (const dto::Switch& record : records) {
        auto read = self->m_deviceApi->getSwitchDetails(record.id);
        details.append(co_await std::move(read));
    }
    // Callers and modules are read once, after the details, and shared by all switches of this
    // conversion.
    Automation automation;
    auto callersRead = self->m_callerMapping->getSwitchCallers();
    automation.callers = co_await std::move(callersRead);
    auto modulesRead = self->m_taskModuleMapping->getTaskModuleList();
    const QList<dto::TaskModule> modules = co_await std::move(modulesRead);
    automation.touchDims = TaskModuleMapping::touchDimsBySwitch(modules);
    automation.broadcastTouchDims
        = TaskModuleMapping::touchDimsOfSwitch(modules, TaskModuleMapping::broadcastSwitchId());
    SwitchSet switches;
    for (const dto::Switch& detail : details)
        switches.insert(toDomainSwitch(detail, automation));
    co_return switches;
}

QCoro::Task<bool> RestBasicSwitchRepository::isBroadcastSwitch(QString switchId)
{
    auto api = m_deviceApi;
    auto read = api->getSwitchDetails(std::move(switchId));
    const dto::Switch detail = co_await std::move(read);
    co_return detail.broadcastConnectionEnabled;
}

// True only for a broadcast switch with neither a module nor a caller of its own. The checks stop
// at the first one that fails, so later reads are made only when they can still decide the answer.
QCoro::Task<bool> RestBasicSwitchRepository::isServedByBroadcast(QString switchId)
{
    auto self = shared_from_this();
    auto asking = self->isBroadcastSwitch(switchId);
    if (!co_await std::move(asking))
        co_return false;
    auto modulesRead = self->m_taskModuleMapping->getTaskModulesBySwitchId(switchId);
    if (!(co_await std::move(modulesRead)).isEmpty())
        co_return false;
    // The id is moved only here, at its last use; the two reads above take copies.
    auto callersRead = self->m_callerMapping->getSwitchCallersFromInput(std::move(switchId));
    co_return (co_await std::move(callersRead)).isEmpty();
}

// Removes modules, leftovers and callers before creating anything, because a cleanup run
// afterwards would find the new module or caller under the same switch. Each step is awaited in
// turn, and an exception leaves the later ones undone.
QCoro::Task<> RestBasicSwitchRepository::updateSwitchFunction(domain::BasicSwitch basicSwitch)
{
    auto self = shared_from_this();
    auto modulesRemoved = self->removeSwitchRelatedTaskModules(basicSwitch);
    co_await std::move(modulesRemoved);
    auto leftoversRemoved = self->m_taskModuleMapping->deleteLeftoversOf(basicSwitch);
    co_await std::move(leftoversRemoved);
    auto callersRemoved = self->m_callerMapping->removeSwitchRelatedCallers(basicSwitch);
    co_await std::move(callersRemoved);
    // Dropped before the early return, so a switch that becomes inactive is not answered from its
    // old details either.
    self->m_deviceApi->invalidateSwitchesCache(basicSwitch.id());
    if (basicSwitch.switchFunction() == domain::SwitchFunction::inactive)
        co_return;
    auto created = self->createNewSwitchFunction(std::move(basicSwitch));
    co_await std::move(created);
}

QCoro::Task<> RestBasicSwitchRepository::removeSwitchRelatedTaskModules(domain::BasicSwitch basicSwitch)
{
    auto self = shared_from_this();
    auto found = self->m_taskModuleMapping->getTaskModulesBySwitchId(basicSwitch.id());
    const QList<dto::TaskModule> modules = co_await std::move(found);
    // Without modules the groups are not looked up at all.
    if (modules.isEmpty())
        co_return;
    // Looking the groups up completes their automation on the controller; the groups themselves are not
    // kept, so dropping the module from their lists writes nothing.
    auto groupsRead = self->m_aggregatedGroupMapping->findAll();
    const AggregatedGroupMapping::AggregatedGroups groups = co_await std::move(groupsRead);
    for (const std::shared_ptr<AggregatedGroup>& group : groups) {
        auto listOnly = group->removeSwitch(basicSwitch, true);
        co_await std::move(listOnly);
    }
    QList<QString> moduleIds;
    // Each alternative of the variant must have an id member for this to compile.
    for (const dto::TaskModule& module : modules)
        moduleIds.append(std::visit([](const auto& variant) { return variant.id; }, module));
    auto deleted = self->m_taskModuleMapping->deleteTaskModules(std::move(moduleIds));
    co_await std::move(deleted);
}

QCoro::Task<> RestBasicSwitchRepository::createNewSwitchFunction(domain::BasicSwitch basicSwitch)
{
    auto self = shared_from_this();
    // updateSwitchFunction has already sorted out inactive, so what arrives here needs either a
    // caller, for scenes, or a module.
    if (domain::isSceneSwitchFunction(basicSwitch.switchFunction())) {
        auto created = self->m_callerMapping->createSwitchCaller(std::move(basicSwitch));
        co_await std::move(created);
        co_return;
    }
    auto created = self->m_taskModuleMapping->createSwitchRelatedTaskModule(std::move(basicSwitch));
    co_await std::move(created);
}

// Brings the scene outputs of the switch's caller in line with changed. With stored scenes 1 and 2
// and changed scenes 2 and 3, an existing caller gets 3 added and 1 removed. If fresh is set, the
// caller was made by the rewrite, so 2 and 3 are both added and nothing is removed.
QCoro::Task<> RestBasicSwitchRepository::updateScenesInSwitchCaller(
    domain::BasicSwitch stored, domain::BasicSwitch changed, bool fresh)
{
    auto self = shared_from_this();
    auto found = self->m_callerMapping->getSwitchCallersFromInput(changed.id());
    const QList<dto::SwitchCaller> callers = co_await std::move(found);
    if (callers.isEmpty())
        co_return;
    // The first caller is the one storedFunctionOf reads its scenes from, so both must keep to the
    // same choice.
    const QString callerId = callers.first().id;
    auto api = self->m_sceneApi;
    for (const QString& sceneId : changed.sceneIds()) {
        if (!fresh && stored.sceneIds().contains(sceneId))
            continue;
        auto added = api->addSceneCallerOutput(callerId, sceneId);
        co_await std::move(added);
    }
    // The stored scenes belonged to the caller the rewrite removed, so there is nothing to take
    // off the new one.
    if (fresh)
        co_return;
    for (const QString& sceneId : stored.sceneIds()) {
        if (changed.sceneIds().contains(sceneId))
            continue;
        auto removed = api->removeSceneCallerOutput(callerId, sceneId);
        co_await std::move(removed);
    }
}

// A switch is put together from its details, the task modules and the scene side, so all three are
// dropped together. Only the switch cache is narrowed to one id; the other two calls take none.
void RestBasicSwitchRepository::dropCachesOf(const QString& switchId)
{
    m_deviceApi->invalidateSwitchesCache(switchId);
    m_taskModuleMapping->invalidateTaskModuleCaches();
    m_sceneApi->invalidateAll();
}

} // namespace infra
