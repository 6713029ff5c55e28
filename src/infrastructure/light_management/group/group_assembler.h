#pragma once

#include "domain/light_management/group/group.h"
#include "domain/light_management/logical_device/logical_device_repository.h"
#include "infrastructure/light_management/logical_device/rest_basic_switch_repository.h"
#include "infrastructure/rest_api/aggregated_group/aggregated_group.h"
#include "infrastructure/rest_api/aggregated_group/task_module_mapping.h"
#include "infrastructure/rest_api/dto/groups/group.h"
#include "infrastructure/rest_api/rest_api/i_group_rest_api.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <memory>

namespace infra {

// Builds domain groups from what the controller keeps of them: the group-list entry, the information
// record, the light-parameter records the group's features allow, and its automation. Keeps no state;
// every read goes through the caching clients.
class GroupAssembler : public std::enable_shared_from_this<GroupAssembler>
{
public:
    using AggregatedGroups = QList<std::shared_ptr<AggregatedGroup>>;

    GroupAssembler(std::shared_ptr<IGroupRestApi> groupApi,
        std::shared_ptr<domain::LogicalDeviceRepository> logicalDevices,
        std::shared_ptr<RestBasicSwitchRepository> switches,
        std::shared_ptr<TaskModuleMapping> taskModuleMapping);

    // One group per entry, in order, one after the other. `aggregated` holds the aggregated group of every
    // entry; an entry without one is a group that vanished meanwhile.
    QCoro::Task<QList<domain::Group>> assemble(QList<dto::Group> entries, AggregatedGroups aggregated);

private:
    // The broadcast push-buttons, read at most once per assembly and only when a group needs them.
    struct BroadcastSwitches;

    QCoro::Task<domain::Group> assembleOne(dto::Group entry, std::shared_ptr<AggregatedGroup> aggregated,
        std::shared_ptr<BroadcastSwitches> broadcast);
    QCoro::Task<domain::Group::Ids> switchIds(
        std::shared_ptr<AggregatedGroup> aggregated, std::shared_ptr<BroadcastSwitches> broadcast);
    QCoro::Task<domain::Group::Ids> broadcastSwitchIdsFor(
        QString groupId, std::shared_ptr<BroadcastSwitches> broadcast);
    QCoro::Task<domain::LightParameter> lightParameter(QString groupId, domain::FeatureSet features);

    std::shared_ptr<IGroupRestApi> m_groupApi;
    std::shared_ptr<domain::LogicalDeviceRepository> m_logicalDevices;
    std::shared_ptr<RestBasicSwitchRepository> m_switches;
    std::shared_ptr<TaskModuleMapping> m_taskModuleMapping;
};

} // namespace infra
