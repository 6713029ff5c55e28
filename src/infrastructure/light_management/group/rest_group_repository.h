#pragma once

#include "domain/light_management/group/group_repository.h"
#include "domain/light_management/logical_device/logical_device_repository.h"
#include "foundation/async/async_mutex.h"
#include "infrastructure/light_management/group/group_assembler.h"
#include "infrastructure/light_management/group/group_device_writer.h"
#include "infrastructure/light_management/light_scene/rest_light_scene_repository.h"
#include "infrastructure/light_management/logical_device/rest_basic_switch_repository.h"
#include "infrastructure/rest_api/aggregated_group/aggregated_group_mapping.h"
#include "infrastructure/rest_api/aggregated_group/task_module_mapping.h"
#include "infrastructure/rest_api/rest_api/i_group_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_task_module_rest_api.h"

#include <memory>

namespace infra {

// The controller's light groups, each assembled from its group record, its light-parameter records and
// its automation. Every read refreshes the published set; refreshes run one after another in the order
// they were started, so an older full refresh never overwrites what a newer one found. After a write the
// group is read again; after a failed write too (its cached records dropped first), so the published group
// is what the controller holds.
class RestGroupRepository : public domain::GroupRepository,
                            public std::enable_shared_from_this<RestGroupRepository>
{
public:
    RestGroupRepository(std::shared_ptr<IGroupRestApi> groupApi,
        std::shared_ptr<ITaskModuleRestApi> taskModuleApi, std::shared_ptr<AggregatedGroupMapping> mapping,
        std::shared_ptr<domain::LogicalDeviceRepository> logicalDevices,
        std::shared_ptr<RestBasicSwitchRepository> switches,
        std::shared_ptr<TaskModuleMapping> taskModuleMapping,
        std::shared_ptr<RestLightSceneRepository> scenes);

    QCoro::Task<GroupSet> findAll() override;
    // An empty id set reads nothing; ids the controller does not hold yield nothing.
    QCoro::Task<GroupSet> findByIds(foundation::OrderedSet<QString> ids) override;
    QCoro::Task<GroupSet> findByDeviceId(QString id) override;
    QCoro::Task<GroupSet> findByRequiredFeatures(domain::FeatureSet features) override;
    // The stored names, untrimmed, in list order.
    QCoro::Task<QStringList> fetchGroupNames() override;
    QCoro::Task<int> count() override;
    // Reads the group's records from the controller, not from the caches.
    QCoro::Task<domain::Group> findStored(domain::Group group) override;

    // Returns at once with the new group; the published set learns it from a refresh that runs on.
    QCoro::Task<domain::Group> create(domain::Group group) override;
    QCoro::Task<> deleteById(QString id) override;
    QCoro::Task<domain::Group> applyChangedAttributes(domain::Group stored, domain::Group desired) override;
    QCoro::Task<> updateGroupsLightParameters(GroupSet groups) override;

private:
    // All groups for an empty id set, else those listed; publishes them.
    QCoro::Task<QList<domain::Group>> refresh(foundation::OrderedSet<QString> ids);
    QCoro::Task<QList<domain::Group>> refreshLocked(foundation::OrderedSet<QString> ids);
    QCoro::Task<> writeChanges(domain::Group stored, domain::Group desired);
    QCoro::Task<> writeColor(QString groupId, int color);
    QCoro::Task<> writeLightParameter(
        QString groupId, domain::LightParameter stored, domain::LightParameter desired);
    QCoro::Task<> writeLightFunctions(domain::Group stored, domain::Group desired);
    // Drops the group's cached records and reads it again; a failure of that read is logged only.
    QCoro::Task<> recoverAfterFailedWrite(QString groupId);

    std::shared_ptr<IGroupRestApi> m_groupApi;
    std::shared_ptr<ITaskModuleRestApi> m_taskModuleApi;
    std::shared_ptr<AggregatedGroupMapping> m_mapping;
    std::shared_ptr<GroupAssembler> m_assembler;
    std::shared_ptr<GroupDeviceWriter> m_deviceWriter;
    foundation::AsyncMutex m_refreshLock;
};

} // namespace infra
