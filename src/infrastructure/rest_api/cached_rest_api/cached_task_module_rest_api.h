/*
 * Declares a caching task-module client that wraps a plain one behind the same interface. It also
 * holds a REST caller and response helper of its own, because a reload fetches the whole subtree
 * in one request instead of going module by module through the plain client. Invalidation makes
 * later reads load again, while a reload replaces the cached content straight away.
 */
#pragma once

#include "infrastructure/rest_api/cached_rest_api/i_cachable_api.h"
#include "infrastructure/rest_api/cached_rest_api/multiple_dto_cache.h"
#include "infrastructure/rest_api/cached_rest_api/single_dto_cache.h"
#include "infrastructure/rest_api/rest_api/api_utils.h"
#include "infrastructure/rest_api/rest_api/i_task_module_rest_api.h"
#include "infrastructure/rest_api/rest_caller/i_rest_caller.h"

#include <memory>

namespace infra {

// The task-module client the rest of the system sees: every write to a module drops that module; creating,
// deleting and setting a module's input switch also drop the list.
class CachedTaskModuleRestApi : public ITaskModuleRestApi, public ICachableApi
{
public:
    CachedTaskModuleRestApi(std::shared_ptr<ITaskModuleRestApi> restApi,
        std::shared_ptr<IRestCaller> restCaller, std::shared_ptr<ApiUtils> apiUtils);

    QCoro::Task<dto::TaskModuleList> getTaskModuleList() override;
    QCoro::Task<dto::TaskModule> getTaskModule(QString moduleId) override;
    QCoro::Task<QString> createTaskModule(QString type, QString name) override;
    QCoro::Task<> renameTaskModule(QString moduleId, QString name) override;
    QCoro::Task<> deleteTaskModule(QString moduleId) override;
    QCoro::Task<> putTaskModuleData(QString moduleId, dto::Json data) override;
    QCoro::Task<> postTaskModuleData(QString moduleId, dto::Json data) override;
    QCoro::Task<> setTaskModuleActive(QString moduleId, bool active) override;
    QCoro::Task<> activateTaskModule(QString moduleId) override;
    QCoro::Task<> deactivateTaskModule(QString moduleId) override;
    QCoro::Task<> deactivateDimFunction(QString moduleId) override;
    QCoro::Task<> setTaskModuleInputSwitch(QString moduleId, QString switchId) override;
    QCoro::Task<> setTaskModuleInputSensorGroup(QString moduleId, QString sensorGroupId) override;
    QCoro::Task<> addOutputGroupToTaskModule(QString moduleId, QString groupId) override;
    QCoro::Task<> removeTaskModuleOutputGroup(QString moduleId, QString groupId) override;
    QCoro::Task<> linkTaskModules(QString sourceModuleId, QString targetModuleId) override;
    QCoro::Task<> removeLinkFromTaskModule(QString sourceModuleId, QString targetModuleId) override;
    QCoro::Task<> addScene(QString moduleId, QString sceneId) override;
    QCoro::Task<> removeScene(QString moduleId, QString sceneId) override;
    QCoro::Task<> putSceneMemory(QString moduleId, QString sceneId, dto::Json sceneMemory) override;

    // Drops single modules only; the list has its own method, so a change to the set of modules
    // needs both calls.
    void invalidateIds(foundation::OrderedSet<QString> moduleIds) override;
    void invalidateList() override;
    void invalidateAll() override;
    // Re-reads the task-module subtree; modules gone from the controller leave the cache.
    QCoro::Task<> reload() override;
    // Reads from a configuration the caller already has and sends no request, unlike reload. It
    // returns the fill to the caller instead of storing it itself.
    CacheFill readShowChildren(const ConfigurationEntries& configuration) const override;

private:
    // Held through a shared_ptr so that pending writes, reloads and fill steps can still reach
    // both caches after the client is destroyed.
    struct Caches
    {
        SingleDtoCache<dto::TaskModuleList> taskModuleList;
        MultipleDtoCache<dto::TaskModule> taskModule;

        // Parses the list and its modules from `configuration` and registers the store steps with
        // `fill`. Shared by reload and readShowChildren, so a change to the expected layout
        // affects both.
        static void read(const std::shared_ptr<Caches>& caches, const ConfigurationEntries& configuration,
            CacheFill& fill);
    };

    // Forwards `write`, then drops the entries of `moduleIds` and, when asked, the list.
    QCoro::Task<> writeModules(QCoro::Task<> write, QList<QString> moduleIds, bool dropList = false);
    // Has no access to `this` on purpose of lifetime: whatever it needs while suspended comes in
    // through its parameters.
    static QCoro::Task<> reloadInto(std::shared_ptr<Caches> caches, std::shared_ptr<IRestCaller> restCaller,
        std::shared_ptr<ApiUtils> apiUtils);

    // Serves the ordinary reads and writes.
    std::shared_ptr<ITaskModuleRestApi> m_restApi;
    // This and `m_apiUtils` are used only by reload, which passes copies to the coroutine.
    std::shared_ptr<IRestCaller> m_restCaller;
    std::shared_ptr<ApiUtils> m_apiUtils;
    std::shared_ptr<Caches> m_caches = std::make_shared<Caches>();
};

} // namespace infra
