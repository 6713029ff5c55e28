/*
 * Declares a scene client that offers the same interface as the plain client it wraps, so either
 * can be used where an ISceneRestApi is expected. Its second interface lets an owner empty the
 * caches or fill them from an already fetched configuration. The caches live in a separately
 * shared block, which lets running writes reach them without holding the client itself.
 */
#pragma once

#include "infrastructure/rest_api/cached_rest_api/i_cachable_api.h"
#include "infrastructure/rest_api/cached_rest_api/multiple_dto_cache.h"
#include "infrastructure/rest_api/cached_rest_api/single_dto_cache.h"
#include "infrastructure/rest_api/rest_api/i_scene_rest_api.h"

#include <memory>

namespace infra {

// The scene client the rest of the system sees: scene writes drop the scene list and the scene concerned,
// caller writes the caller list and the caller concerned.
class CachedSceneRestApi : public ISceneRestApi, public ICachableApi
{
public:
    explicit CachedSceneRestApi(std::shared_ptr<ISceneRestApi> restApi);

    QCoro::Task<dto::SceneList> getSceneList() override;
    QCoro::Task<dto::Scene> getSceneDetails(QString sceneId) override;
    QCoro::Task<QString> createScene(QString name) override;
    QCoro::Task<> renameScene(QString sceneId, QString name) override;
    QCoro::Task<> deleteScene(QString sceneId) override;
    QCoro::Task<> setDefaultScenes(foundation::OrderedSet<QString> sceneIds) override;
    QCoro::Task<> setSceneTags(QString sceneId, foundation::OrderedSet<dto::Tag> tags) override;
    QCoro::Task<> callScene(QString sceneId) override;
    QCoro::Task<dto::SceneCallerList> getSceneCallerList() override;
    QCoro::Task<dto::SceneCaller> getSceneCaller(QString callerId) override;
    QCoro::Task<QString> createCaller(QString callerType, QString name) override;
    QCoro::Task<> deleteCaller(QString callerId) override;
    QCoro::Task<> activateCaller(QString callerId) override;
    QCoro::Task<> setCallerSwitchInput(QString callerId, QString switchId) override;
    QCoro::Task<> addSceneCallerOutput(QString callerId, QString sceneId) override;
    QCoro::Task<> removeSceneCallerOutput(QString callerId, QString sceneId) override;

    void invalidateAll() override;
    // Can be const although the fill ends up in the caches: constness covers the shared_ptr
    // member, not the object it points to.
    CacheFill readShowChildren(const ConfigurationEntries& configuration) const override;

private:
    // Keeps the lists and the per-id entries together, so that a single reference gives a drop
    // step access to whatever it must invalidate.
    struct Caches
    {
        SingleDtoCache<dto::SceneList> sceneList;
        MultipleDtoCache<dto::Scene> sceneDetails;
        SingleDtoCache<dto::SceneCallerList> sceneCallerList;
        MultipleDtoCache<dto::SceneCaller> sceneCaller;

        // "" drops every scene.
        void dropScenes(const QString& sceneId);
        // "" drops every caller.
        void dropCallers(const QString& callerId);
    };

    std::shared_ptr<ISceneRestApi> m_restApi;
    // Created together with the client and copied into each write task, so a write that finishes
    // after the client is gone still has valid caches to drop from.
    std::shared_ptr<Caches> m_caches = std::make_shared<Caches>();
};

} // namespace infra
