#pragma once

#include "application/light_management/building_structure/import/building_structure_customization_state.h"
#include "foundation/state/cubit.h"

#include <memory>

namespace domain {
class BuildingRepository;
} // namespace domain

namespace app {

// Keeps the user's choice of imported rooms. The target, the stored building of the imported name, is
// looked up once, when the holder is made.
class BuildingStructureCustomizationCubit : public foundation::Cubit<BuildingStructureCustomizationState>
{
public:
    BuildingStructureCustomizationCubit(domain::ImportResult result, domain::Building building,
        const std::shared_ptr<domain::BuildingRepository>& buildings);

    // A room switches alone; any other type switches all rooms of the imported floor: all are chosen
    // afterwards unless all were chosen before.
    void toggle(domain::StructureType type, const QString& id);
};

} // namespace app
