#pragma once

#include "application/import_preview/import_preview_state.h"
#include "domain/light_management/building_structure/building_structures/building.h"
#include "foundation/state/cubit.h"

#include <memory>

namespace app {

class FloorPlanService;

// A light plan looked at without a controller: its rooms go to the floor plan.
class ImportPreviewCubit : public foundation::Cubit<ImportPreviewState>
{
public:
    explicit ImportPreviewCubit(std::shared_ptr<FloorPlanService> floorPlan);

    // The building's rooms, all floors, replace those on the floor plan.
    void render(const domain::ImportResult& result, const domain::Building& building);

private:
    std::shared_ptr<FloorPlanService> m_floorPlan;
};

} // namespace app
