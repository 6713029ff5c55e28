#pragma once

#include "application/floor_plan/floor_plan_renderer_cubit.h"
#include "foundation/registry/get_it.h"

#include <memory>

// What a floor-plan renderer takes from the registry: the event bus, the platform (a desktop) and the root
// floor-plan service with the holder factory. Registered once per test program; returns the service.
namespace test::floor_plan {

class DesktopPlatformInfo : public domain::PlatformInfo
{
public:
    bool isDesktop() const override { return true; }
    bool takesTouchGestures() const override { return false; }
    QString appVersion() override { return QStringLiteral("1"); }
    QString appBuildnumber() override { return QStringLiteral("1"); }
    std::optional<QString> getLocalTimezone() const override { return std::nullopt; }
};

inline std::shared_ptr<app::FloorPlanService> registerRenderer()
{
    auto& registry = foundation::getIt();
    if (!registry.isRegistered<app::FloorPlanService>()) {
        registry.registerSingleton<foundation::EventBus>(std::make_shared<foundation::EventBus>());
        registry.registerSingleton<domain::PlatformInfo>(std::make_shared<DesktopPlatformInfo>());
        registry.registerSingleton<app::FloorPlanService>(std::make_shared<app::FloorPlanService>());
        auto* locator = &registry;
        registry.registerFactoryParam<app::FloorPlanRendererCubit, app::FloorPlanRendererState>(
            [locator](app::FloorPlanRendererState initial) {
                return std::make_shared<app::FloorPlanRendererCubit>(locator->get<app::FloorPlanService>(),
                    locator->get<domain::PlatformInfo>(), std::move(initial),
                    locator->get<foundation::EventBus>());
            });
    }
    return registry.get<app::FloorPlanService>();
}

} // namespace test::floor_plan
