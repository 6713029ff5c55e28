#pragma once

#include "domain/light_management/group/group.h"
#include "domain/light_management/logical_device/logical_device_repository.h"
#include "infrastructure/light_management/light_scene/rest_light_scene_repository.h"
#include "infrastructure/light_management/logical_device/rest_basic_switch_repository.h"
#include "infrastructure/rest_api/aggregated_group/aggregated_group_mapping.h"
#include "infrastructure/rest_api/rest_api/i_group_rest_api.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace infra {

// Writes a change of a group's members: lights join and leave the group record; push-buttons and sensors
// join and leave the group's automation, whose controls then learn the group's scenes.
class GroupDeviceWriter : public std::enable_shared_from_this<GroupDeviceWriter>
{
public:
    using Devices = domain::Group::Devices;

    GroupDeviceWriter(std::shared_ptr<IGroupRestApi> groupApi,
        std::shared_ptr<AggregatedGroupMapping> mapping,
        std::shared_ptr<domain::LogicalDeviceRepository> logicalDevices,
        std::shared_ptr<RestBasicSwitchRepository> switches,
        std::shared_ptr<RestLightSceneRepository> scenes);

    // Throws std::logic_error when an added push-button's function drives no group. Called before anything
    // of the change is written, so that a refused change leaves the controller as it was.
    void requireJoinable(const domain::Group& stored, const domain::Group& desired) const;

    // Added devices first, then removed ones. Ids the device repository does not hold are left out.
    QCoro::Task<> write(domain::Group stored, domain::Group desired);

private:
    Devices addedDevices(const domain::Group& stored, const domain::Group& desired) const;
    QCoro::Task<> add(QString groupId, Devices added);
    QCoro::Task<> remove(QString groupId, Devices removed);
    QCoro::Task<> addSwitches(std::shared_ptr<AggregatedGroup> aggregated, Devices added);
    // The group's controls that a new sensor made responsible, to be given the group's scenes.
    QCoro::Task<QList<dto::TaskModule>> addSensors(
        std::shared_ptr<AggregatedGroup> aggregated, Devices added);

    std::shared_ptr<IGroupRestApi> m_groupApi;
    std::shared_ptr<AggregatedGroupMapping> m_mapping;
    std::shared_ptr<domain::LogicalDeviceRepository> m_logicalDevices;
    std::shared_ptr<RestBasicSwitchRepository> m_switches;
    std::shared_ptr<RestLightSceneRepository> m_scenes;
};

} // namespace infra
