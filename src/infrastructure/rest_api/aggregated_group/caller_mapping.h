#pragma once

#include "domain/light_management/logical_device/basic_switch.h"
#include "infrastructure/rest_api/dto/scene_callers/scene_caller.h"
#include "infrastructure/rest_api/rest_api/i_scene_rest_api.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <memory>

namespace infra {

// The switch callers (scene callers of type "switchcaller") through which a push-button calls scenes.
// Keeps no state of its own.
class CallerMapping : public std::enable_shared_from_this<CallerMapping>
{
public:
    explicit CallerMapping(std::shared_ptr<ISceneRestApi> sceneApi);

    // The new caller's id; DomainErrorException(unsupported) when the firmware answers without one.
    QCoro::Task<QString> createCaller(QString name);
    // An active caller named after the switch, with the switch as its input.
    QCoro::Task<> createSwitchCaller(domain::BasicSwitch basicSwitch);
    // The switch callers that the switch `switchId` triggers, in list order.
    QCoro::Task<QList<dto::SwitchCaller>> getSwitchCallersFromInput(QString switchId);
    // Every switch caller, in list order; for callers that look up many switches at once.
    QCoro::Task<QList<dto::SwitchCaller>> getSwitchCallers();
    static QList<dto::SwitchCaller> callersOfSwitch(
        const QList<dto::SwitchCaller>& callers, const QString& switchId);
    QCoro::Task<> removeSwitchRelatedCallers(domain::BasicSwitch basicSwitch);
    // One after the other.
    QCoro::Task<> deleteCallers(QList<QString> callerIds);

private:
    std::shared_ptr<ISceneRestApi> m_sceneApi;
};

} // namespace infra
