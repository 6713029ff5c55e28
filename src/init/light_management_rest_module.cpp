#include "init/light_management_rest_module.h"

#include "foundation/registry/service_locator.h"
#include "infrastructure/rest_api/cached_rest_api/cached_device_rest_api.h"
#include "infrastructure/rest_api/cached_rest_api/cached_group_rest_api.h"
#include "infrastructure/rest_api/cached_rest_api/cached_scene_rest_api.h"
#include "infrastructure/rest_api/cached_rest_api/cached_sensor_group_rest_api.h"
#include "infrastructure/rest_api/cached_rest_api/cached_task_module_rest_api.h"
#include "infrastructure/rest_api/rest_api/device_rest_api.h"
#include "infrastructure/rest_api/rest_api/group_rest_api.h"
#include "infrastructure/rest_api/rest_api/rest_show_children_api.h"
#include "infrastructure/rest_api/rest_api/scenes_rest_api.h"
#include "infrastructure/rest_api/rest_api/sensor_group_rest_api.h"
#include "infrastructure/rest_api/rest_api/task_module_rest_api.h"

namespace init {
namespace {

const QString plain = QStringLiteral("rest");

// A plain client built with the REST caller and the answer checks.
template <typename Interface, typename Client> void registerPlain(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    registry.registerSingleton<Interface>(
        [locator] {
            return std::make_shared<Client>(
                locator->get<infra::IRestCaller>(), locator->get<infra::ApiUtils>());
        },
        plain);
}

} // namespace

void registerRootRestClients(foundation::ServiceLocator& registry)
{
    registerPlain<infra::IGroupRestApi, infra::GroupRestApi>(registry);
    registerPlain<infra::ISensorGroupRestApi, infra::SensorGroupRestApi>(registry);
}

void registerLoggedInRestClients(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    registry.registerSingleton<infra::IGroupRestApi>([locator] {
        return std::make_shared<infra::CachedGroupRestApi>(locator->get<infra::IGroupRestApi>(plain),
            locator->get<infra::IRestCaller>(), locator->get<infra::ApiUtils>());
    });
    registerPlain<infra::ISceneRestApi, infra::ScenesRestApi>(registry);
    registerPlain<infra::ITaskModuleRestApi, infra::TaskModuleRestApi>(registry);
    registry.registerSingleton<infra::ISensorGroupRestApi>([locator] {
        return std::make_shared<infra::CachedSensorGroupRestApi>(
            locator->get<infra::ISensorGroupRestApi>(plain));
    });
    registerPlain<infra::IDeviceRestApi, infra::DeviceRestApi>(registry);
    registry.registerSingleton<infra::IDeviceRestApi>([locator] {
        return std::make_shared<infra::CachedDeviceRestApi>(locator->get<infra::IDeviceRestApi>(plain));
    });
    registry.registerSingleton<infra::IRestShowChildrenApi>([locator] {
        return std::make_shared<infra::RestShowChildrenApi>(
            locator->get<infra::IRestCaller>(), locator->get<infra::ApiUtils>());
    });
    registry.registerSingleton<infra::ISceneRestApi>([locator] {
        return std::make_shared<infra::CachedSceneRestApi>(locator->get<infra::ISceneRestApi>(plain));
    });
    registry.registerSingleton<infra::ITaskModuleRestApi>([locator] {
        return std::make_shared<infra::CachedTaskModuleRestApi>(
            locator->get<infra::ITaskModuleRestApi>(plain), locator->get<infra::IRestCaller>(),
            locator->get<infra::ApiUtils>());
    });
}

} // namespace init
