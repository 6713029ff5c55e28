/*
 * Checks the registrations of the structure cubits: asking the session's registry twice for a type
 * gives two different objects, and a cubit requested with a parameter already shows that parameter
 * in its first state.
 */
#include "application/light_management/building_structure/overview_cubit/building_structure_overview_cubit.h"
#include "application/light_management/building_structure/room_details/room_details_cubit.h"
#include "application/light_management/dashboard/dashboard_floor_plan_cubit.h"
#include "application/light_management/device_interfaces_management/device_assignments/device_interface_side_sheet/device_interface_side_sheet_cubit.h"
#include "application/light_management/device_interfaces_management/device_assignments/structure_side_sheet/structure_filter_side_sheet_cubit.h"
#include "structure_session_fixture.h"

#include <gtest/gtest.h>

namespace {

class StructureRegistrationsTest : public test::light_management::StructureSessionFixture
{
protected:
    StructureRegistrationsTest()
        : StructureSessionFixture(false)
    {
    }
};

// Every screen, sheet and tile gets a holder of its own over the session's repositories.
TEST_F(StructureRegistrationsTest, EachRequestMakesAFreshHolder)
{
    // Both returned pointers live until the end of the statement, so the second object cannot land
    // on the first one's address and the comparison is meaningful.
    EXPECT_NE(get<app::StructureFilterCubit>(), get<app::StructureFilterCubit>());
    EXPECT_NE(get<app::BuildingStructureOverviewCubit>(), get<app::BuildingStructureOverviewCubit>());
    EXPECT_NE(get<app::DashboardFloorPlanCubit>(), get<app::DashboardFloorPlanCubit>());
    EXPECT_NE(get<app::DeviceInterfaceSideSheetCubit>(), get<app::DeviceInterfaceSideSheetCubit>());
    const auto details = registry.getWith<app::RoomDetailsCubit>(QStringLiteral("r3"));
    EXPECT_EQ(details->state().room.id(), QStringLiteral("r3"));
    // The id in the parameters must come back as the selected structure, and the buildings must
    // already be there without a wait, because the fixture loaded the repository beforehand.
    const auto sheet = registry.getWith<app::StructureFilterSideSheetCubit>(
        app::FilterParams { QStringLiteral("f1"), true, false });
    EXPECT_EQ(sheet->state().buildings, get<domain::BuildingRepository>()->state());
    EXPECT_EQ(sheet->state().selectedStructureId, QStringLiteral("f1"));
    EXPECT_TRUE(sheet->state().isGroupsPage);
    // Runs while `details` and `sheet` still exist, so work begun at their creation can end before
    // teardown.
    settle();
}

} // namespace
