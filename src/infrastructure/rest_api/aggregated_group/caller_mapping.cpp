/*
 * Works on the scene callers that a push-button triggers, through the scene API alone. A creation
 * makes the caller, gives it the switch as input and then activates it. A lookup reads the caller
 * list, then the full record of each switch caller, and filters those by the devices they name; a
 * removal deletes what that lookup finds. Requests go out one at a time, and the first failure
 * ends the operation.
 */
#include "infrastructure/rest_api/aggregated_group/caller_mapping.h"

#include "domain/light_management/domain_error/domain_error_exception.h"
#include "foundation/async/attempt.h"

namespace infra {
namespace {

const QString switchCallerType = QStringLiteral("switchcaller");

bool isSwitchCaller(const dto::SceneCaller& caller)
{
    return std::visit(
        [](const auto& entry) { return entry.type == dto::SceneCallerType::switchcaller; }, caller);
}

QString idOf(const dto::SceneCaller& caller)
{
    return std::visit([](const auto& entry) { return entry.id; }, caller);
}

// The whole id has to match, and a caller without devices is triggered by no switch.
bool isTriggeredBy(const dto::SwitchCaller& caller, const QString& switchId)
{
    for (const dto::SceneCallerDevice& device : caller.devices) {
        if (device.id == switchId)
            return true;
    }
    return false;
}

// Firmware before 1.14 answers the creation of a switch caller without an id, which the client reports as
// an answer of the wrong shape.
[[noreturn]] void throwCreationFailure(const std::exception_ptr& error)
{
    // An exception_ptr cannot be inspected directly, so it is thrown again here to sort it by
    // type. Anything other than a DomainErrorException passes through this handler unchanged.
    try {
        std::rethrow_exception(error);
    } catch (const domain::DomainErrorException& failure) {
        // Other domain errors keep their own meaning and go on to the caller as they are.
        if (failure.error() != domain::DomainError::wrongObjectType)
            throw;
        throw domain::DomainErrorException(domain::DomainError::unsupported,
            QStringLiteral("Quorvane Firmware not support this function. Please update to 1.14 or above"));
    }
}

} // namespace

CallerMapping::CallerMapping(std::shared_ptr<ISceneRestApi> sceneApi)
    : m_sceneApi(std::move(sceneApi))
{
}

QCoro::Task<QString> CallerMapping::createCaller(QString name)
{
    // The coroutine frame holds its own reference, so the API outlives the request even if this
    // mapping goes away meanwhile.
    auto api = m_sceneApi;
    auto created = foundation::attempt(api->createCaller(switchCallerType, std::move(name)));
    foundation::Attempt<QString> outcome = co_await std::move(created);
    if (outcome.failed())
        throwCreationFailure(outcome.error);
    co_return *outcome.value;
}

QCoro::Task<> CallerMapping::createSwitchCaller(domain::BasicSwitch basicSwitch)
{
    auto api = m_sceneApi;
    auto self = shared_from_this();
    auto created = self->createCaller(basicSwitch.name().text());
    const QString callerId = co_await std::move(created);
    // The input is set before the activation, so the caller never becomes active without a switch
    // to trigger it.
    auto input = api->setCallerSwitchInput(callerId, basicSwitch.id());
    co_await std::move(input);
    auto activated = api->activateCaller(callerId);
    co_await std::move(activated);
}

QCoro::Task<QList<dto::SwitchCaller>> CallerMapping::getSwitchCallersFromInput(QString switchId)
{
    auto self = shared_from_this();
    auto read = self->getSwitchCallers();
    const QList<dto::SwitchCaller> callers = co_await std::move(read);
    co_return callersOfSwitch(callers, switchId);
}

QCoro::Task<QList<dto::SwitchCaller>> CallerMapping::getSwitchCallers()
{
    auto api = m_sceneApi;
    auto listed = api->getSceneCallerList();
    const dto::SceneCallerList list = co_await std::move(listed);
    QList<dto::SwitchCaller> callers;
    for (const dto::SceneCaller& entry : list.callers) {
        // The type in the list entry decides, so callers of other kinds cost no further request.
        if (!isSwitchCaller(entry))
            continue;
        // The entry serves only for its type and id; the result holds the separately read record.
        auto read = api->getSceneCaller(idOf(entry));
        const dto::SceneCaller caller = co_await std::move(read);
        // Another kind here is a type error, as for any unexpected answer shape.
        callers.append(std::get<dto::SwitchCaller>(caller));
    }
    co_return callers;
}

QList<dto::SwitchCaller> CallerMapping::callersOfSwitch(
    const QList<dto::SwitchCaller>& callers, const QString& switchId)
{
    QList<dto::SwitchCaller> found;
    for (const dto::SwitchCaller& caller : callers) {
        if (isTriggeredBy(caller, switchId))
            found.append(caller);
    }
    return found;
}

QCoro::Task<> CallerMapping::removeSwitchRelatedCallers(domain::BasicSwitch basicSwitch)
{
    auto self = shared_from_this();
    auto found = self->getSwitchCallersFromInput(basicSwitch.id());
    const QList<dto::SwitchCaller> callers = co_await std::move(found);
    QList<QString> callerIds;
    for (const dto::SwitchCaller& caller : callers)
        callerIds.append(caller.id);
    // With no caller found the list is empty and no delete request is sent.
    auto deleted = self->deleteCallers(callerIds);
    co_await std::move(deleted);
}

QCoro::Task<> CallerMapping::deleteCallers(QList<QString> callerIds)
{
    auto api = m_sceneApi;
    for (const QString& callerId : callerIds) {
        auto deleted = api->deleteCaller(callerId);
        co_await std::move(deleted);
    }
}

} // namespace infra
