#pragma once

#include "foundation/containers/ordered_set.h"
#include "infrastructure/rest_api/dto/scene_callers/scene_caller.h"
#include "infrastructure/rest_api/dto/scene_callers/scene_caller_list.h"
#include "infrastructure/rest_api/dto/scenes/scene.h"
#include "infrastructure/rest_api/dto/scenes/scene_list.h"
#include "infrastructure/rest_api/dto/tags/tag.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace infra {

// The controller's scenes, "rest/devices/scenes", and scene callers, "rest/devices/scenes/scenecallers".
class ISceneRestApi
{
public:
    virtual ~ISceneRestApi() = default;

    virtual QCoro::Task<dto::SceneList> getSceneList() = 0;
    virtual QCoro::Task<dto::Scene> getSceneDetails(QString sceneId) = 0;
    // The new scene's id.
    virtual QCoro::Task<QString> createScene(QString name) = 0;
    virtual QCoro::Task<> renameScene(QString sceneId, QString name) = 0;
    virtual QCoro::Task<> deleteScene(QString sceneId) = 0;
    virtual QCoro::Task<> setDefaultScenes(foundation::OrderedSet<QString> sceneIds) = 0;
    virtual QCoro::Task<> setSceneTags(QString sceneId, foundation::OrderedSet<dto::Tag> tags) = 0;
    virtual QCoro::Task<> callScene(QString sceneId) = 0;
    virtual QCoro::Task<dto::SceneCallerList> getSceneCallerList() = 0;
    // Read singly, every caller is a switch caller; a cache filled from the whole configuration may hold
    // the caller's own kind.
    virtual QCoro::Task<dto::SceneCaller> getSceneCaller(QString callerId) = 0;
    // The new caller's id.
    virtual QCoro::Task<QString> createCaller(QString callerType, QString name) = 0;
    virtual QCoro::Task<> deleteCaller(QString callerId) = 0;
    virtual QCoro::Task<> activateCaller(QString callerId) = 0;
    virtual QCoro::Task<> setCallerSwitchInput(QString callerId, QString switchId) = 0;
    virtual QCoro::Task<> addSceneCallerOutput(QString callerId, QString sceneId) = 0;
    virtual QCoro::Task<> removeSceneCallerOutput(QString callerId, QString sceneId) = 0;

    // Cache operation: nothing in the plain client.
    virtual void invalidateAll() = 0;
};

} // namespace infra
