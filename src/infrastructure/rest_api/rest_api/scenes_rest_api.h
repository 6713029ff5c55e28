#pragma once

#include "infrastructure/rest_api/rest_api/base_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_scene_rest_api.h"

namespace infra {

// The plain scene client: one request per operation, no state.
class ScenesRestApi : public ISceneRestApi, private BaseRestApi
{
public:
    ScenesRestApi(std::shared_ptr<IRestCaller> restCaller, std::shared_ptr<ApiUtils> apiUtils);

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

    void invalidateAll() override { }
};

} // namespace infra
