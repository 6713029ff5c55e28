#pragma once

#include "infrastructure/rest_api/aggregated_group/aggregated_group_mapping.h"
#include "infrastructure/rest_api/aggregated_group/caller_mapping.h"
#include "infrastructure/rest_api/cached_rest_api/cached_group_rest_api.h"
#include "infrastructure/rest_api/cached_rest_api/cached_scene_rest_api.h"
#include "infrastructure/rest_api/cached_rest_api/cached_sensor_group_rest_api.h"
#include "infrastructure/rest_api/cached_rest_api/cached_task_module_rest_api.h"

#include "support/controller/light_management_fixture.h"
#include "support/run_task.h"

#include <QStringList>

namespace test {

// The aggregated-group mapping over the caching clients, as the logged-in scope builds it, on a simulated
// controller that holds the light group "g1" (Office, no automation), the colour group "g2" (Kitchen), the
// push-buttons "s1" and "s12" and the light sensor "ls1".
class AggregatedGroupFixture : public LightManagementFixture
{
protected:
    using Json = ResourceStore::Json;

    AggregatedGroupFixture();

    static domain::BasicSwitch pushButton(
        const QString& id, domain::SwitchFunction function = domain::SwitchFunction::touchDim);

    // Adds an object to a collection, listed, as the controller holds it.
    void addListed(const QString& collection, const char* listKey, Json object);
    std::shared_ptr<infra::AggregatedGroup> find(const QString& groupId);

    // The writes the controller received since `from`, as "METHOD path body".
    QStringList writesSince(qsizetype from) const;
    // The task modules and sensor groups, one line each, ids replaced by names, in name order.
    QStringList automation();

    std::shared_ptr<infra::CachedGroupRestApi> groups
        = std::make_shared<infra::CachedGroupRestApi>(groupApi, caller, apiUtils);
    std::shared_ptr<infra::CachedSensorGroupRestApi> sensorGroups
        = std::make_shared<infra::CachedSensorGroupRestApi>(sensorGroupApi);
    std::shared_ptr<infra::CachedTaskModuleRestApi> taskModules
        = std::make_shared<infra::CachedTaskModuleRestApi>(taskModuleApi, caller, apiUtils);
    std::shared_ptr<infra::CachedSceneRestApi> scenes = std::make_shared<infra::CachedSceneRestApi>(sceneApi);
    std::shared_ptr<infra::TaskModuleMapping> taskModuleMapping
        = std::make_shared<infra::TaskModuleMapping>(taskModules, sensorGroups);
    std::shared_ptr<infra::CallerMapping> callerMapping = std::make_shared<infra::CallerMapping>(scenes);
    std::shared_ptr<infra::AggregatedGroupMapping> mapping = std::make_shared<infra::AggregatedGroupMapping>(
        taskModules, sensorGroups, taskModuleMapping, groups, std::make_shared<infra::HclDefaultCurve>());

private:
    QString nameAt(const QString& path);
    QStringList namesOf(const Json& members, const char* key);
};

} // namespace test
