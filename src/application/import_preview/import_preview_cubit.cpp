/*
 * Passes an imported building's rooms to the floor plan, then publishes the import result.
 */
#include "application/import_preview/import_preview_cubit.h"

#include "application/floor_plan/floor_plan_service.h"

namespace app {

ImportPreviewCubit::ImportPreviewCubit(std::shared_ptr<FloorPlanService> floorPlan)
    : Cubit(ImportPreviewState(ImportPreviewState::Initial {}))
    , m_floorPlan(std::move(floorPlan))
{
}

void ImportPreviewCubit::render(const domain::ImportResult& result, const domain::Building& building)
{
    // Set before the emit, so whoever reacts to Parsed finds the rooms already handed over.
    m_floorPlan->setRooms(building.rooms());
    emit(ImportPreviewState(ImportPreviewState::Parsed { result }));
}

} // namespace app
