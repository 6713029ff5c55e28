#include "init/structure_state_module.h"

#include "application/light_management/structure_filter/structure_filter_cubit.h"
#include "foundation/registry/service_locator.h"

namespace init {

void registerLoggedInStructureStateHolders(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    registry.registerFactory<app::StructureFilterCubit>([locator] {
        return std::make_shared<app::StructureFilterCubit>(locator->get<domain::BuildingRepository>(),
            locator->get<domain::StructureGroupRelations>(), locator->get<domain::PhysicalDeviceRepository>(),
            locator->get<app::StructureNotifier>(), locator->get<domain::LightSceneRepository>(),
            locator->get<domain::Quorvane>());
    });
}

} // namespace init
