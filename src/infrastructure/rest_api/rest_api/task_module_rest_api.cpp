#include "infrastructure/rest_api/rest_api/task_module_rest_api.h"

#include "infrastructure/rest_api/rest_api/json_body.h"
#include "infrastructure/rest_api/rest_api/rest_uri.h"
#include "misc/logger.h"

namespace infra {
namespace {

using json_body::member;
using json_body::text;

const QString taskModulesPath = QStringLiteral("rest/devices/taskmodules");

QString textOf(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

TaskModuleRestApi::TaskModuleRestApi(
    std::shared_ptr<IRestCaller> restCaller, std::shared_ptr<ApiUtils> apiUtils)
    : BaseRestApi(std::move(restCaller), std::move(apiUtils))
{
}

QCoro::Task<dto::TaskModuleList> TaskModuleRestApi::getTaskModuleList()
{
    foundation::log(QStringLiteral("RestTaskApi getting Task Module List"), foundation::LogLevel::verbose,
        ApiUtils::logSection);
    return get<dto::TaskModuleList>(taskModulesPath, &dto::fromJson<dto::TaskModuleList>);
}

QCoro::Task<dto::TaskModule> TaskModuleRestApi::getTaskModule(QString moduleId)
{
    foundation::log(QStringLiteral("RestTaskApi getting Task Module %1").arg(moduleId),
        foundation::LogLevel::verbose, ApiUtils::logSection);
    auto read = get<dto::TaskModule>(rest_uri::taskmoduleUri(moduleId), &dto::fromJson<dto::TaskModule>);
    co_return co_await std::move(read);
}

QCoro::Task<QString> TaskModuleRestApi::createTaskModule(QString type, QString name)
{
    foundation::log(QStringLiteral("RestTaskApi create Task Module %1 from type %2").arg(name, type),
        foundation::LogLevel::verbose, ApiUtils::logSection);
    return sendAndReceive(taskModulesPath, json_body::nameAndType(name, type));
}

QCoro::Task<> TaskModuleRestApi::renameTaskModule(QString moduleId, QString name)
{
    auto sent = send(rest_uri::taskmoduleUri(moduleId), member("name", text(name)));
    co_await std::move(sent);
}

QCoro::Task<> TaskModuleRestApi::deleteTaskModule(QString moduleId)
{
    foundation::log(QStringLiteral("RestTaskApi delete Task Module with id %1").arg(moduleId),
        foundation::LogLevel::verbose, ApiUtils::logSection);
    auto sent = delete_(rest_uri::taskmoduleUri(moduleId));
    co_await std::move(sent);
}

QCoro::Task<> TaskModuleRestApi::putTaskModuleData(QString moduleId, dto::Json data)
{
    auto sent = send(rest_uri::taskmoduleUri(moduleId), std::move(data));
    co_await std::move(sent);
}

QCoro::Task<> TaskModuleRestApi::postTaskModuleData(QString moduleId, dto::Json data)
{
    auto sent = send(rest_uri::taskmoduleUri(moduleId), std::move(data), RequestType::post);
    co_await std::move(sent);
}

QCoro::Task<> TaskModuleRestApi::setTaskModuleActive(QString moduleId, bool active)
{
    foundation::log(
        QStringLiteral("RestTaskApi activity %1 for Task Module with id %2").arg(textOf(active), moduleId),
        foundation::LogLevel::verbose, ApiUtils::logSection);
    auto sent = send(rest_uri::taskmoduleUri(moduleId), member("active", active));
    co_await std::move(sent);
}

QCoro::Task<> TaskModuleRestApi::activateTaskModule(QString moduleId)
{
    return setTaskModuleActive(std::move(moduleId), true);
}

QCoro::Task<> TaskModuleRestApi::deactivateTaskModule(QString moduleId)
{
    return setTaskModuleActive(std::move(moduleId), false);
}

QCoro::Task<> TaskModuleRestApi::deactivateDimFunction(QString moduleId)
{
    foundation::log(QStringLiteral("RestTaskApi remove dim function from task module %1").arg(moduleId),
        foundation::LogLevel::verbose, ApiUtils::logSection);
    auto sent = send(rest_uri::taskmoduleUri(moduleId), member("dimMode", text(QStringLiteral("DimNone"))));
    co_await std::move(sent);
}

QCoro::Task<> TaskModuleRestApi::setTaskModuleInputSwitch(QString moduleId, QString switchId)
{
    return setInput(
        std::move(moduleId), QStringLiteral("switch"), std::move(switchId), &rest_uri::switchDetailsUri);
}

QCoro::Task<> TaskModuleRestApi::setTaskModuleInputSensorGroup(QString moduleId, QString sensorGroupId)
{
    return setInput(std::move(moduleId), QStringLiteral("sensorgroup"), std::move(sensorGroupId),
        &rest_uri::sensorGroupUri);
}

QCoro::Task<> TaskModuleRestApi::setInput(
    QString moduleId, QString kind, QString inputId, QString (*inputUri)(const QString&))
{
    foundation::log(
        QStringLiteral("RestTaskApi set %1 %2 as input of task module %3").arg(kind, inputId, moduleId),
        foundation::LogLevel::verbose, ApiUtils::logSection);
    auto sent = send(rest_uri::taskmoduleUri(moduleId), json_body::path("input", u'/' + inputUri(inputId)));
    co_await std::move(sent);
}

QCoro::Task<> TaskModuleRestApi::addOutputGroupToTaskModule(QString moduleId, QString groupId)
{
    foundation::log(
        QStringLiteral("RestTaskApi set group %1 as output of task module %2").arg(groupId, moduleId),
        foundation::LogLevel::verbose, ApiUtils::logSection);
    auto sent = send(rest_uri::taskmoduleUri(moduleId),
        json_body::path("outputUrl", u'/' + rest_uri::lightGroupUri(groupId)), RequestType::post);
    co_await std::move(sent);
}

QCoro::Task<> TaskModuleRestApi::removeTaskModuleOutputGroup(QString moduleId, QString groupId)
{
    foundation::log(
        QStringLiteral("RestTaskApi remove group %1 as output of task module %2").arg(groupId, moduleId),
        foundation::LogLevel::verbose, ApiUtils::logSection);
    auto sent = delete_(rest_uri::taskmoduleUriForOutput(moduleId, groupId));
    co_await std::move(sent);
}

QCoro::Task<> TaskModuleRestApi::linkTaskModules(QString sourceModuleId, QString targetModuleId)
{
    foundation::log(QStringLiteral("RestTaskApi link source task module %1 to target task module %2")
                        .arg(sourceModuleId, targetModuleId),
        foundation::LogLevel::verbose, ApiUtils::logSection);
    auto sent = send(rest_uri::taskmoduleUri(sourceModuleId),
        json_body::path("linkUrl", u'/' + rest_uri::taskmoduleUri(targetModuleId)), RequestType::post);
    co_await std::move(sent);
}

QCoro::Task<> TaskModuleRestApi::removeLinkFromTaskModule(QString sourceModuleId, QString targetModuleId)
{
    foundation::log(QStringLiteral("RestTaskApi remove link from task module %1 to task module %2")
                        .arg(sourceModuleId, targetModuleId),
        foundation::LogLevel::verbose, ApiUtils::logSection);
    auto sent = delete_(rest_uri::taskmoduleUriForLink(sourceModuleId, targetModuleId));
    co_await std::move(sent);
}

QCoro::Task<> TaskModuleRestApi::addScene(QString moduleId, QString sceneId)
{
    auto sent = send(rest_uri::taskmoduleUri(moduleId),
        json_body::path("sceneUrl", u'/' + rest_uri::sceneDetailsUri(sceneId)), RequestType::post);
    co_await std::move(sent);
}

QCoro::Task<> TaskModuleRestApi::removeScene(QString moduleId, QString sceneId)
{
    auto sent = delete_(rest_uri::taskmoduleUriForScene(moduleId, sceneId));
    co_await std::move(sent);
}

QCoro::Task<> TaskModuleRestApi::putSceneMemory(QString moduleId, QString sceneId, dto::Json sceneMemory)
{
    auto sent = send(rest_uri::taskmoduleUri(moduleId), json_body::sceneMemory(sceneId, sceneMemory));
    co_await std::move(sent);
}

QCoro::Task<> TaskModuleRestApi::reload()
{
    co_return;
}

} // namespace infra
