/*
 * Checks the text form of the route argument classes against one pattern: the class name, then the
 * fields in braces in a fixed order. Absent optional values appear as null. Domain objects are
 * built first, wrapped in arguments and turned into text in a table, and a single loop compares
 * the rows. The expected strings insert the toString of the same domain objects, so a change in
 * how a group or schedule prints itself does not break these rows.
 */
#include "application/quorvane_system/user_management/get_users_cubit.h"
#include "application/quorvane_system/user_management/user_management_cubit.h"
#include "domain/light_management/logical_device/light.h"
#include "presentation/utils/routes/args/device_assignments_route_args.h"
#include "presentation/utils/routes/args/device_interface_details_route_args.h"
#include "presentation/utils/routes/args/event_configuration_route_args.h"
#include "presentation/utils/routes/args/floor_plan_group_details_route_args.h"
#include "presentation/utils/routes/args/group_details_route_args.h"
#include "presentation/utils/routes/args/input_settings_route_args.h"
#include "presentation/utils/routes/args/scene_details_route_args.h"
#include "presentation/utils/routes/args/schedule_details_route_args.h"
#include "presentation/utils/routes/args/structure_import_route_args.h"
#include "presentation/utils/routes/args/user_management_details_route_args.h"

#include <gtest/gtest.h>

namespace {

using domain::Name;

struct TextCase
{
    // Printed when the comparison fails, since all rows share one test and the texts alone can be
    // long.
    const char* what;
    QString actual;
    QString expected;
};

TEST(RouteArgsTest, textFormsNameTheClassAndEveryFieldInOrder)
{
    // One object serves both the actual and the expected text of its rows, so any value it sets
    // for itself is the same on both sides.
    const domain::Group group = domain::Group::createNewWithoutValidation(QStringLiteral("Hall"));
    const domain::Schedule schedule(
        Name::withoutValidation(QStringLiteral("Week")), QStringLiteral("s1"), true, {});
    const domain::LightScene scene = domain::LightScene::createForLoading(QStringLiteral("Evening"));
    // Held by a shared pointer because InputSettingsRouteArgs is given the pointer, while the
    // group, scene and schedule are passed as objects.
    const auto light = std::make_shared<const domain::Light>(QStringLiteral("l1"),
        Name::withoutValidation(QStringLiteral("Desk")), domain::LightType::dimmableLight);
    // The empty lists show up in the expected text as "rooms: []", and the file name appears there
    // as the name of the result.
    const domain::ImportResult result { QStringLiteral("floor-1.dxf"), {}, {} };
    const domain::Building building(QStringLiteral("b1"), QStringLiteral("1a2b"),
        Name::withoutValidation(QStringLiteral("Depot")), QString(), QString(), {});
    const domain::User user(
        domain::Username(QStringLiteral("bob")), std::nullopt, domain::UserRole::controller);
    const auto bus = std::make_shared<foundation::EventBus>();
    // The services are null because the cubits are only carried along and never asked for users.
    // In the text they appear by class name alone, without their state.
    const auto management = std::make_shared<app::UserManagementCubit>(nullptr, bus);
    const auto users = std::make_shared<app::GetUsersCubit>(nullptr, bus);
    // Kept as a variable, unlike the arguments in the other rows, because its accessors are
    // checked as well as its text.
    const ui::UserManagementDetailsRouteArgs userDetails(user, management, users);
    // Comparing shared pointers compares addresses, so this proves that the same cubit is handed
    // on and not a new one.
    EXPECT_EQ(userDetails.userManagementCubit(), management);
    EXPECT_EQ(userDetails.getUsersCubit(), users);
    // The texts are made while the table is built, before the first comparison. Field order is
    // part of the check: most rows end with key, but the interface details put key before
    // selectedInterface. Where a class has optional fields, the row without arguments pins the
    // defaults, such as "deviceInterfaceSelected: false, deviceInterfaceId: null", and a filled
    // row shows that given values replace them.
    const std::vector<TextCase> rows = {
        { "group details without a group", ui::GroupDetailsRouteArgs().toString(),
            QStringLiteral("GroupDetailsRouteArgs{group: null, key: null}") },
        { "group details", ui::GroupDetailsRouteArgs(group, QStringLiteral("GroupPage")).toString(),
            QStringLiteral("GroupDetailsRouteArgs{group: ") + group.toString()
                + QStringLiteral(", key: GroupPage}") },
        { "floor-plan group details", ui::FloorPlanGroupDetailsRouteArgs(group).toString(),
            QStringLiteral("FloorPlanGroupDetailsRouteArgs{group: ") + group.toString()
                + QStringLiteral(", key: null}") },
        { "device assignments without arguments", ui::DeviceAssignmentsRouteArgs().toString(),
            QStringLiteral("DeviceAssignmentsRouteArgs{deviceInterfaceSelected: false, deviceInterfaceId: "
                           "null, key: null}") },
        { "device assignments from an interface",
            ui::DeviceAssignmentsRouteArgs(true, QStringLiteral("di-7")).toString(),
            QStringLiteral("DeviceAssignmentsRouteArgs{deviceInterfaceSelected: true, deviceInterfaceId: "
                           "di-7, key: null}") },
        { "interface details without a choice", ui::DeviceInterfaceDetailsRouteArgs().toString(),
            QStringLiteral("DeviceInterfaceDetailsRouteArgs{key: null, selectedInterface: null}") },
        { "input settings", ui::InputSettingsRouteArgs(light).toString(),
            QStringLiteral("InputSettingsRouteArgs{logicalDevice: ") + light->toString()
                + QStringLiteral(", key: null}") },
        { "scene details", ui::SceneDetailsRouteArgs(scene).toString(),
            QStringLiteral("SceneDetailsRouteArgs{scene: ") + scene.toString()
                + QStringLiteral(", key: null}") },
        { "schedule details", ui::ScheduleDetailsRouteArgs(schedule).toString(),
            QStringLiteral("ScheduleDetailsRouteArgs{schedule: ") + schedule.toString()
                + QStringLiteral(", key: null}") },
        { "new event", ui::EventConfigurationRouteArgs(schedule).toString(),
            QStringLiteral("EventConfigurationRouteArgs{schedule: ") + schedule.toString()
                + QStringLiteral(", entry: null, key: null}") },
        { "structure import", ui::StructureImportRouteArgs(result, building).toString(),
            QStringLiteral("StructureImportRouteArgs{result: ImportResult(name: floor-1.dxf, metaData: ")
                + result.metaData.toString() + QStringLiteral(", rooms: []), building: ")
                + building.toString() + QStringLiteral(", key: null}") },
        { "user details", userDetails.toString(),
            QStringLiteral("UserManagementDetailsRouteArgs{user: ") + user.toString()
                + QStringLiteral(", userManagementCubit: UserManagementCubit, getUsersCubit: GetUsersCubit, "
                                 "key: null}") },
    };
    // EXPECT lets the loop go on after a mismatch, so one run reports every row that differs.
    for (const TextCase& row : rows)
        EXPECT_EQ(row.actual, row.expected) << row.what;
}

} // namespace
