#pragma once

#include "domain/light_management/group/group.h"
#include "foundation/containers/ordered_set.h"
#include "infrastructure/rest_api/dto/groups/group_information.h"
#include "infrastructure/rest_api/dto/groups/group_list.h"
#include "infrastructure/rest_api/dto/light_parameters/light_parameter_color_control.h"
#include "infrastructure/rest_api/dto/light_parameters/light_parameter_level_control.h"
#include "infrastructure/rest_api/dto/light_parameters/light_parameter_on_off.h"
#include "infrastructure/rest_api/dto/record/json.h"
#include "infrastructure/rest_api/dto/tags/tag.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QString>

namespace infra {

// The controller's light groups, "rest/devices/lights/groups".
class IGroupRestApi
{
public:
    virtual ~IGroupRestApi() = default;

    virtual QCoro::Task<dto::GroupList> getGroupList() = 0;
    virtual QCoro::Task<dto::GroupInformation> getGroupInformation(QString groupId) = 0;
    // The new group's id.
    virtual QCoro::Task<QString> addGroup(QString name) = 0;
    virtual QCoro::Task<> renameGroup(QString groupId, QString name) = 0;
    virtual QCoro::Task<> deleteGroup(QString groupId) = 0;
    // A group's states. One the controller does not hold for the group (404) fails as wrongConfiguration
    // without a report of the communication monitor: what it means is the caller's to decide.
    virtual QCoro::Task<dto::LightParameterOnOff> getGroupOnOff(QString groupId) = 0;
    virtual QCoro::Task<dto::LightParameterLevelControl> getGroupLevelControl(QString groupId) = 0;
    virtual QCoro::Task<dto::LightParameterColorControl> getGroupColorControl(QString groupId) = 0;
    virtual QCoro::Task<> putGroupOnState(QString groupId, bool on) = 0;
    virtual QCoro::Task<> putGroupBrightness(QString groupId, int level) = 0;
    virtual QCoro::Task<> putGroupColorTemperature(QString groupId, int kelvin) = 0;
    virtual QCoro::Task<> addScene(QString groupId, QString sceneId) = 0;
    virtual QCoro::Task<> removeScene(QString groupId, QString sceneId) = 0;
    virtual QCoro::Task<> putSceneMemory(QString groupId, QString sceneId, dto::Json sceneMemory) = 0;
    virtual QCoro::Task<> setGroupTags(QString groupId, foundation::OrderedSet<dto::Tag> tags) = 0;
    virtual QCoro::Task<> addDevicesToGroup(QString groupId, foundation::OrderedSet<QString> lightIds) = 0;
    virtual QCoro::Task<> removeDevicesFromGroup(QString groupId, foundation::OrderedSet<QString> lightIds)
        = 0;
    // Writes what each group's light parameter holds (only values the group supports and that are to be
    // written) and reads it back in one batch: read-back answer URL -> JSON object.
    virtual QCoro::Task<QHash<QString, dto::Json>> updateLightParameters(
        foundation::OrderedSet<domain::Group> groups)
        = 0;

    // Cache operations: nothing in the plain client.
    virtual void invalidateIds(foundation::OrderedSet<QString> groupIds) = 0;
    // Every record of the group and the group list, for a caller that no longer knows what a failed write
    // left behind.
    virtual void invalidateGroupRecords(QString groupId) = 0;
    virtual void invalidateAll() = 0;
    virtual QCoro::Task<> reload() = 0;
};

} // namespace infra
