#include "infrastructure/rest_api/aggregated_group/aggregated_group_mapping.h"
#include "infrastructure/rest_api/aggregated_group/caller_mapping.h"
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
#include "support/initialized_registry.h"

#include <gtest/gtest.h>

namespace {

class LightManagementRegistrations : public test::InitializedRegistry
{
protected:
    template <typename Interface, typename Caching, typename Plain> void expectCachingOverPlain()
    {
        const auto seen = registry.get<Interface>();
        EXPECT_NE(std::dynamic_pointer_cast<Caching>(seen), nullptr) << typeid(Interface).name();
        EXPECT_EQ(seen, registry.get<Interface>());
        EXPECT_NE(std::dynamic_pointer_cast<Plain>(registry.get<Interface>(QStringLiteral("rest"))), nullptr);
    }
};

// While a login is active, what asks for a light-management client gets the caching one.
TEST_F(LightManagementRegistrations, LoggedInScopeServesTheCachingClients)
{
    EXPECT_NE(std::dynamic_pointer_cast<infra::GroupRestApi>(
                  registry.get<infra::IGroupRestApi>(QStringLiteral("rest"))),
        nullptr);
    EXPECT_FALSE(registry.isRegistered<infra::IGroupRestApi>());

    init::initLoggedInScope(registry);

    expectCachingOverPlain<infra::IGroupRestApi, infra::CachedGroupRestApi, infra::GroupRestApi>();
    expectCachingOverPlain<infra::ISceneRestApi, infra::CachedSceneRestApi, infra::ScenesRestApi>();
    expectCachingOverPlain<infra::IDeviceRestApi, infra::CachedDeviceRestApi, infra::DeviceRestApi>();
    expectCachingOverPlain<infra::ISensorGroupRestApi, infra::CachedSensorGroupRestApi,
        infra::SensorGroupRestApi>();
    expectCachingOverPlain<infra::ITaskModuleRestApi, infra::CachedTaskModuleRestApi,
        infra::TaskModuleRestApi>();
    EXPECT_NE(
        std::dynamic_pointer_cast<infra::RestShowChildrenApi>(registry.get<infra::IRestShowChildrenApi>()),
        nullptr);
}

// The mappings are built once per login, over the caching clients.
TEST_F(LightManagementRegistrations, LoggedInScopeServesOneOfEachMapping)
{
    EXPECT_FALSE(registry.isRegistered<infra::AggregatedGroupMapping>());

    init::initLoggedInScope(registry);

    const auto mapping = registry.get<infra::AggregatedGroupMapping>();
    EXPECT_NE(mapping, nullptr);
    EXPECT_EQ(mapping, registry.get<infra::AggregatedGroupMapping>());
    EXPECT_EQ(registry.get<infra::TaskModuleMapping>(), registry.get<infra::TaskModuleMapping>());
    EXPECT_NE(registry.get<infra::CallerMapping>(), nullptr);
}

} // namespace
