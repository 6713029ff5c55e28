/*
 * Caches the task-module list and the single modules in front of a plain client. Nearly all writes
 * pass through one helper that awaits the request and then drops the named modules and, if asked,
 * the list; creation takes its own path because it returns an id. The caches are refilled in two
 * ways, by fetching the task-module subtree or by reading a configuration map supplied by the
 * caller. Both end in the same parsing routine, so both maps need the same layout: the list under
 * its path and each module under its url.
 */
#include "infrastructure/rest_api/cached_rest_api/cached_task_module_rest_api.h"

#include "infrastructure/rest_api/cached_rest_api/cached_write.h"
#include "infrastructure/rest_api/cached_rest_api/configuration_map.h"

namespace infra {
namespace {

// Used both as the request path of a reload and as the key of the list in the configuration map,
// so the two cannot drift apart.
const QString taskModulesPath = QStringLiteral("rest/devices/taskmodules");

} // namespace

CachedTaskModuleRestApi::CachedTaskModuleRestApi(std::shared_ptr<ITaskModuleRestApi> restApi,
    std::shared_ptr<IRestCaller> restCaller, std::shared_ptr<ApiUtils> apiUtils)
    : m_restApi(std::move(restApi))
    , m_restCaller(std::move(restCaller))
    , m_apiUtils(std::move(apiUtils))
{
}

// The task is move-only and is handed on to thenDrop, which awaits it. The ids are captured by
// copy because the drop step runs after this function has returned. That step also runs when the
// write throws.
QCoro::Task<> CachedTaskModuleRestApi::writeModules(
    QCoro::Task<> write, QList<QString> moduleIds, bool dropList)
{
    return cached_write::thenDrop<Caches>(m_caches, std::move(write), [moduleIds, dropList](Caches& caches) {
        for (const QString& moduleId : moduleIds)
            caches.taskModule.invalidateById(moduleId);
        if (dropList)
            caches.taskModuleList.invalidate();
    });
}

QCoro::Task<dto::TaskModuleList> CachedTaskModuleRestApi::getTaskModuleList()
{
    return m_caches->taskModuleList.get([api = m_restApi] { return api->getTaskModuleList(); }).value();
}

QCoro::Task<dto::TaskModule> CachedTaskModuleRestApi::getTaskModule(QString moduleId)
{
    return m_caches->taskModule
        .get([api = m_restApi](const QString& id) { return api->getTaskModule(id); }, moduleId)
        .value();
}

// Does not use writeModules, which handles tasks without a result; here the new id has to be
// passed on to the caller.
QCoro::Task<QString> CachedTaskModuleRestApi::createTaskModule(QString type, QString name)
{
    return cached_write::createdThenDrop<Caches>(m_caches, m_restApi->createTaskModule(type, name),
        [](Caches& caches) { caches.taskModuleList.invalidate(); });
}

// The list is dropped too, since it would otherwise still name the deleted module.
QCoro::Task<> CachedTaskModuleRestApi::deleteTaskModule(QString moduleId)
{
    return writeModules(m_restApi->deleteTaskModule(moduleId), { moduleId }, true);
}

QCoro::Task<> CachedTaskModuleRestApi::setTaskModuleInputSwitch(QString moduleId, QString switchId)
{
    return writeModules(m_restApi->setTaskModuleInputSwitch(moduleId, switchId), { moduleId }, true);
}

QCoro::Task<> CachedTaskModuleRestApi::renameTaskModule(QString moduleId, QString name)
{
    return writeModules(m_restApi->renameTaskModule(moduleId, name), { moduleId });
}

// `data` may be moved, but `moduleId` must be copied into the request: the id list reads it too,
// and the order in which the two arguments are evaluated is unspecified.
QCoro::Task<> CachedTaskModuleRestApi::putTaskModuleData(QString moduleId, dto::Json data)
{
    return writeModules(m_restApi->putTaskModuleData(moduleId, std::move(data)), { moduleId });
}

QCoro::Task<> CachedTaskModuleRestApi::postTaskModuleData(QString moduleId, dto::Json data)
{
    return writeModules(m_restApi->postTaskModuleData(moduleId, std::move(data)), { moduleId });
}

QCoro::Task<> CachedTaskModuleRestApi::setTaskModuleActive(QString moduleId, bool active)
{
    return writeModules(m_restApi->setTaskModuleActive(moduleId, active), { moduleId });
}

QCoro::Task<> CachedTaskModuleRestApi::activateTaskModule(QString moduleId)
{
    return writeModules(m_restApi->activateTaskModule(moduleId), { moduleId });
}

QCoro::Task<> CachedTaskModuleRestApi::deactivateTaskModule(QString moduleId)
{
    return writeModules(m_restApi->deactivateTaskModule(moduleId), { moduleId });
}

QCoro::Task<> CachedTaskModuleRestApi::deactivateDimFunction(QString moduleId)
{
    return writeModules(m_restApi->deactivateDimFunction(moduleId), { moduleId });
}

QCoro::Task<> CachedTaskModuleRestApi::setTaskModuleInputSensorGroup(QString moduleId, QString sensorGroupId)
{
    return writeModules(m_restApi->setTaskModuleInputSensorGroup(moduleId, sensorGroupId), { moduleId });
}

QCoro::Task<> CachedTaskModuleRestApi::addOutputGroupToTaskModule(QString moduleId, QString groupId)
{
    return writeModules(m_restApi->addOutputGroupToTaskModule(moduleId, groupId), { moduleId });
}

QCoro::Task<> CachedTaskModuleRestApi::removeTaskModuleOutputGroup(QString moduleId, QString groupId)
{
    return writeModules(m_restApi->removeTaskModuleOutputGroup(moduleId, groupId), { moduleId });
}

// A link concerns both ends, so both modules are dropped. Linking "3" to "8" drops entries 3 and 8
// and keeps the list.
QCoro::Task<> CachedTaskModuleRestApi::linkTaskModules(QString sourceModuleId, QString targetModuleId)
{
    return writeModules(
        m_restApi->linkTaskModules(sourceModuleId, targetModuleId), { sourceModuleId, targetModuleId });
}

// Drops both ends, like linkTaskModules, so neither module keeps showing the removed link.
QCoro::Task<> CachedTaskModuleRestApi::removeLinkFromTaskModule(
    QString sourceModuleId, QString targetModuleId)
{
    return writeModules(m_restApi->removeLinkFromTaskModule(sourceModuleId, targetModuleId),
        { sourceModuleId, targetModuleId });
}

// `sceneId` is only forwarded; the module is the object whose cached state changes.
QCoro::Task<> CachedTaskModuleRestApi::addScene(QString moduleId, QString sceneId)
{
    return writeModules(m_restApi->addScene(moduleId, sceneId), { moduleId });
}

QCoro::Task<> CachedTaskModuleRestApi::removeScene(QString moduleId, QString sceneId)
{
    return writeModules(m_restApi->removeScene(moduleId, sceneId), { moduleId });
}

QCoro::Task<> CachedTaskModuleRestApi::putSceneMemory(
    QString moduleId, QString sceneId, dto::Json sceneMemory)
{
    return writeModules(m_restApi->putSceneMemory(moduleId, sceneId, std::move(sceneMemory)), { moduleId });
}

// Leaves the list cached, so a caller that knows of added or removed modules must also call
// invalidateList.
void CachedTaskModuleRestApi::invalidateIds(foundation::OrderedSet<QString> moduleIds)
{
    for (const QString& moduleId : moduleIds)
        m_caches->taskModule.invalidateById(moduleId);
}

void CachedTaskModuleRestApi::invalidateList()
{
    m_caches->taskModuleList.invalidate();
}

void CachedTaskModuleRestApi::invalidateAll()
{
    m_caches->taskModule.invalidate();
    m_caches->taskModuleList.invalidate();
}

// Does not invalidate first: if the request fails, the exception leaves before anything is stored
// and the cached entries stay as they were.
QCoro::Task<> CachedTaskModuleRestApi::reload()
{
    return reloadInto(m_caches, m_restCaller, m_apiUtils);
}

// Static, with shared pointers taken by value: the coroutine frame then owns all it needs across
// the suspension, and the client may be destroyed while the request is running.
QCoro::Task<> CachedTaskModuleRestApi::reloadInto(std::shared_ptr<Caches> caches,
    std::shared_ptr<IRestCaller> restCaller, std::shared_ptr<ApiUtils> apiUtils)
{
    auto read = configuration_map::readSubtree(std::move(restCaller), std::move(apiUtils), taskModulesPath);
    // Must be declared before `entries`, which only points into it, and must stay unchanged for as
    // long as `entries` is used.
    const dto::Json configuration = co_await std::move(read);
    const ConfigurationEntries entries(configuration);
    CacheFill::read([&caches, &entries](CacheFill& fill) { Caches::read(caches, entries, fill); }).store();
}

// Takes the shared_ptr instead of being an ordinary member function, because the steps it
// registers need their own share of the caches.
void CachedTaskModuleRestApi::Caches::read(
    const std::shared_ptr<Caches>& caches, const ConfigurationEntries& configuration, CacheFill& fill)
{
    auto list = dto::fromJson<dto::TaskModuleList>(
        configuration_map::requiredObject(configuration, taskModulesPath));
    fill.then([caches, list] { caches->taskModuleList.set(list); });
    QHash<QString, dto::TaskModule> modules;
    // The list entries only point to the modules; the full object of each is found under the
    // entry's url. One missing object makes requiredObject throw, which ends the loop.
    for (const dto::TaskModuleListEntry& entry : std::as_const(list.modules))
        modules.insert(entry.id,
            dto::fromJson<dto::TaskModule>(configuration_map::requiredObject(configuration, entry.url)));
    // Replacing all entries, rather than setting them one by one, is what removes modules that are
    // no longer listed.
    fill.then([caches, entries = MultipleDtoCache<dto::TaskModule>::finishedEntries(std::move(modules))] {
        caches->taskModule.replaceAll(entries);
    });
}

CacheFill CachedTaskModuleRestApi::readShowChildren(const ConfigurationEntries& configuration) const
{
    return CacheFill::read(
        [caches = m_caches, &configuration](CacheFill& fill) { Caches::read(caches, configuration, fill); });
}

} // namespace infra
