#pragma once

#include "infrastructure/rest_api/aggregated_group/aggregated_group_mapping.h"
#include "infrastructure/rest_api/aggregated_group/caller_mapping.h"
#include "infrastructure/rest_api/aggregated_group/task_module_mapping.h"
#include "infrastructure/rest_api/cached_rest_api/cached_device_rest_api.h"
#include "infrastructure/rest_api/cached_rest_api/cached_group_rest_api.h"
#include "infrastructure/rest_api/cached_rest_api/cached_scene_rest_api.h"
#include "infrastructure/rest_api/cached_rest_api/cached_sensor_group_rest_api.h"
#include "infrastructure/rest_api/cached_rest_api/cached_task_module_rest_api.h"
#include "infrastructure/rest_api/rest_api/device_rest_api.h"
#include "infrastructure/rest_api/rest_api/group_rest_api.h"
#include "infrastructure/rest_api/rest_api/scenes_rest_api.h"
#include "infrastructure/rest_api/rest_api/sensor_group_rest_api.h"
#include "infrastructure/rest_api/rest_api/task_module_rest_api.h"
#include "support/controller/realistic_installation.h"
#include "support/controller/transport_fixture.h"

#include <QStringList>

namespace test {

// The caching clients and the task-module, caller and aggregated-group mappings, as the logged-in scope
// builds them, logged in to a simulated controller that holds the realistic installation.
class RealisticInstallationFixture : public TransportFixture
{
protected:
    // Without the installation, the controller holds only what the test puts there.
    explicit RealisticInstallationFixture(bool withInstallation = true)
    {
        logIn();
        if (withInstallation)
            installRealisticInstallation(*controller);
    }

    qsizetype requestCount() const { return controller->requests().size(); }

    // The requests since `from`, as "METHOD path" with the body appended when there is one.
    QStringList requestsSince(qsizetype from) const
    {
        QStringList lines;
        for (qsizetype i = from; i < controller->requests().size(); ++i)
            lines.append(requestLine(controller->requests().at(i)));
        return lines;
    }

    std::shared_ptr<infra::ApiUtils> apiUtils = std::make_shared<infra::ApiUtils>(monitor);
    std::shared_ptr<infra::CachedDeviceRestApi> devices = std::make_shared<infra::CachedDeviceRestApi>(
        std::make_shared<infra::DeviceRestApi>(caller, apiUtils));
    std::shared_ptr<infra::CachedGroupRestApi> groups = std::make_shared<infra::CachedGroupRestApi>(
        std::make_shared<infra::GroupRestApi>(caller, apiUtils), caller, apiUtils);
    std::shared_ptr<infra::CachedSceneRestApi> scenes = std::make_shared<infra::CachedSceneRestApi>(
        std::make_shared<infra::ScenesRestApi>(caller, apiUtils));
    std::shared_ptr<infra::CachedSensorGroupRestApi> sensorGroups
        = std::make_shared<infra::CachedSensorGroupRestApi>(
            std::make_shared<infra::SensorGroupRestApi>(caller, apiUtils));
    std::shared_ptr<infra::CachedTaskModuleRestApi> taskModules
        = std::make_shared<infra::CachedTaskModuleRestApi>(
            std::make_shared<infra::TaskModuleRestApi>(caller, apiUtils), caller, apiUtils);
    std::shared_ptr<infra::TaskModuleMapping> taskModuleMapping
        = std::make_shared<infra::TaskModuleMapping>(taskModules, sensorGroups);
    std::shared_ptr<infra::CallerMapping> callerMapping = std::make_shared<infra::CallerMapping>(scenes);
    std::shared_ptr<infra::AggregatedGroupMapping> aggregatedGroupMapping
        = std::make_shared<infra::AggregatedGroupMapping>(
            taskModules, sensorGroups, taskModuleMapping, groups, std::make_shared<infra::HclDefaultCurve>());
};

} // namespace test
