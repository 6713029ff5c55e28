#include "infrastructure/rest_api/rest_api/scenes_rest_api.h"

#include "domain/quorvane_system/communication/communication_error_exception.h"
#include "infrastructure/rest_api/rest_api/json_body.h"
#include "infrastructure/rest_api/rest_api/rest_uri.h"

namespace infra {
namespace {

using json_body::member;
using json_body::text;

const QString scenesPath = QStringLiteral("rest/devices/scenes");
const QString callersPath = QStringLiteral("rest/devices/scenes/scenecallers");

dto::Json defaultScenesBody(const foundation::OrderedSet<QString>& sceneIds)
{
    dto::Json ids = dto::Json::array();
    for (const QString& sceneId : sceneIds)
        ids.push_back(text(sceneId));
    return member("defaultScenesList", ids);
}

dto::SceneCaller readSwitchCaller(const dto::Json& object)
{
    return dto::fromJson<dto::SwitchCaller>(object);
}

} // namespace

ScenesRestApi::ScenesRestApi(std::shared_ptr<IRestCaller> restCaller, std::shared_ptr<ApiUtils> apiUtils)
    : BaseRestApi(std::move(restCaller), std::move(apiUtils))
{
}

QCoro::Task<dto::SceneList> ScenesRestApi::getSceneList()
{
    return get<dto::SceneList>(scenesPath, &dto::fromJson<dto::SceneList>);
}

QCoro::Task<dto::Scene> ScenesRestApi::getSceneDetails(QString sceneId)
{
    auto read = get<dto::Scene>(rest_uri::sceneDetailsUri(sceneId), &dto::fromJson<dto::Scene>);
    co_return co_await std::move(read);
}

QCoro::Task<QString> ScenesRestApi::createScene(QString name)
{
    return sendAndReceive(scenesPath, member("name", text(name)));
}

QCoro::Task<> ScenesRestApi::renameScene(QString sceneId, QString name)
{
    auto sent = send(rest_uri::sceneDetailsUri(sceneId), member("name", text(name)));
    co_await std::move(sent);
}

QCoro::Task<> ScenesRestApi::deleteScene(QString sceneId)
{
    auto sent = delete_(rest_uri::sceneDetailsUri(sceneId));
    co_await std::move(sent);
}

QCoro::Task<> ScenesRestApi::setDefaultScenes(foundation::OrderedSet<QString> sceneIds)
{
    return send(scenesPath, defaultScenesBody(sceneIds));
}

QCoro::Task<> ScenesRestApi::setSceneTags(QString sceneId, foundation::OrderedSet<dto::Tag> tags)
{
    auto sent = sendTags(rest_uri::sceneDetailsUri(sceneId), std::move(tags));
    co_await std::move(sent);
}

QCoro::Task<> ScenesRestApi::callScene(QString sceneId)
{
    auto sent = send(rest_uri::appcallerUri(sceneId), dto::Json::object(), RequestType::post);
    co_await std::move(sent);
}

QCoro::Task<dto::SceneCallerList> ScenesRestApi::getSceneCallerList()
{
    return get<dto::SceneCallerList>(
        callersPath + QStringLiteral("?showChildren"), &dto::fromJson<dto::SceneCallerList>);
}

QCoro::Task<dto::SceneCaller> ScenesRestApi::getSceneCaller(QString callerId)
{
    auto read = get<dto::SceneCaller>(rest_uri::scenecallerUri(callerId), &readSwitchCaller);
    co_return co_await std::move(read);
}

QCoro::Task<QString> ScenesRestApi::createCaller(QString callerType, QString name)
{
    return sendAndReceive(callersPath, json_body::nameAndType(name, callerType));
}

QCoro::Task<> ScenesRestApi::deleteCaller(QString callerId)
{
    auto sent = delete_(rest_uri::scenecallerUri(callerId));
    co_await std::move(sent);
}

QCoro::Task<> ScenesRestApi::activateCaller(QString callerId)
{
    auto sent = send(rest_uri::scenecallerUri(callerId), member("active", true));
    co_await std::move(sent);
}

QCoro::Task<> ScenesRestApi::setCallerSwitchInput(QString callerId, QString switchId)
{
    if (callerId.isEmpty())
        throw domain::CommunicationErrorException(domain::CommunicationError::badRequest);
    // The controller takes caller references without the leading "/".
    auto sent = send(rest_uri::scenecallerUri(callerId),
        json_body::path("deviceUrl", rest_uri::switchDetailsUri(switchId)), RequestType::post);
    co_await std::move(sent);
}

QCoro::Task<> ScenesRestApi::addSceneCallerOutput(QString callerId, QString sceneId)
{
    auto sent = send(rest_uri::scenecallerUri(callerId),
        json_body::path("sceneUrl", rest_uri::sceneDetailsUri(sceneId)), RequestType::post);
    co_await std::move(sent);
}

QCoro::Task<> ScenesRestApi::removeSceneCallerOutput(QString callerId, QString sceneId)
{
    auto sent = delete_(rest_uri::scenecallerUriWithSceneId(callerId, sceneId));
    co_await std::move(sent);
}

} // namespace infra
