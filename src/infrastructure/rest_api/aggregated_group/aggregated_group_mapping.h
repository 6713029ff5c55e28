#pragma once

#include "foundation/async/async_mutex.h"
#include "infrastructure/rest_api/aggregated_group/aggregated_group.h"
#include "infrastructure/rest_api/aggregated_group/hcl_default_curve.h"
#include "infrastructure/rest_api/aggregated_group/task_module_mapping.h"
#include "infrastructure/rest_api/rest_api/i_group_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_sensor_group_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_task_module_rest_api.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <memory>

namespace infra {

// Builds the aggregated groups from the controller's groups and task modules, creating the automation a
// group lacks. Lookups are serialised by one lock, so that two of them never both create a group's
// controls; they are not re-entrant. Keeps no aggregated group between calls.
class AggregatedGroupMapping : public std::enable_shared_from_this<AggregatedGroupMapping>
{
public:
    using AggregatedGroups = QList<std::shared_ptr<AggregatedGroup>>;

    AggregatedGroupMapping(std::shared_ptr<ITaskModuleRestApi> taskModuleApi,
        std::shared_ptr<ISensorGroupRestApi> sensorGroupApi,
        std::shared_ptr<TaskModuleMapping> taskModuleMapping, std::shared_ptr<IGroupRestApi> groupApi,
        std::shared_ptr<const HclDefaultCurve> defaultCurve);

    // One per group of the controller's group list, in its order.
    QCoro::Task<AggregatedGroups> findAll();
    // DomainErrorException(wrongConfiguration) when the group list has no such group.
    QCoro::Task<std::shared_ptr<AggregatedGroup>> findByGroupId(QString groupId);
    // The listed groups that exist, in group-list order; DomainErrorException(wrongConfiguration) when none.
    QCoro::Task<AggregatedGroups> findByGroupIds(QList<QString> groupIds);
    // Deletes the group's automation; only the lookup runs under the lock.
    QCoro::Task<> delete_(QString groupId);

private:
    QCoro::Task<AggregatedGroups> build(QList<dto::Group> groups);
    void applyTaskModules(AggregatedGroup& group, const QList<const dto::TaskModule*>& modules) const;

    std::shared_ptr<ITaskModuleRestApi> m_taskModuleApi;
    std::shared_ptr<ISensorGroupRestApi> m_sensorGroupApi;
    std::shared_ptr<TaskModuleMapping> m_taskModuleMapping;
    std::shared_ptr<IGroupRestApi> m_groupApi;
    std::shared_ptr<const HclDefaultCurve> m_defaultCurve;
    foundation::AsyncMutex m_lock;
};

} // namespace infra
