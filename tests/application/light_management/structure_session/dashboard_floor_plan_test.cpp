/*
 * Checks what a tap on a floor plan position resolves to. The cubit is built by hand from the
 * session's buildings and devices and an in-memory group repository, so each test decides the
 * group memberships itself. targetText() flattens the optional group-or-light answer into a short
 * text that the table compares.
 */
#include "application/light_management/dashboard/dashboard_floor_plan_cubit.h"
#include "structure_session_fixture.h"
#include "support/light_management/memory_repositories.h"

#include <gtest/gtest.h>

namespace {

domain::Group groupOf(const char* id, foundation::OrderedSet<QString> lightIds)
{
    return domain::Group(domain::Group::Fields { .id = QString::fromLatin1(id),
        .name = domain::GroupName::withoutValidation(QString::fromLatin1(id)),
        .lightIds = std::move(lightIds) });
}

// "group a", "light l4" or "none".
QString targetText(const std::optional<app::DashboardFloorPlanCubit::TapTarget>& target)
{
    if (!target)
        return QStringLiteral("none");
    // fold() calls the function that fits the held alternative, so both must return the same type.
    return target->fold([](const domain::Group& group) { return QStringLiteral("group ") + group.id(); },
        [](const domain::LogicalDeviceValue& light) { return QStringLiteral("light ") + light->id(); });
}

class DashboardFloorPlanTest : public test::light_management::StructureSessionFixture
{
protected:
    DashboardFloorPlanTest()
        : StructureSessionFixture(false)
    {
    }

    // The meeting room's light position holds nothing.
    void installInstallation() override
    {
        // The base call comes first, since the edit below works on the rooms it has put on the
        // controller.
        StructureSessionFixture::installInstallation();
        editRoomsOnController([](const std::string&, test::ResourceStore::Json& rooms) {
            for (auto& room : rooms) {
                if (room["id"] == "r2")
                    room["devicePositions"][0]["devices"] = test::ResourceStore::Json::array();
            }
        });
    }
};

// A tap opens the first group of the position's first device; a light in no group answers itself; sensors,
// empty and unknown positions answer nothing.
TEST_F(DashboardFloorPlanTest, ATapAnswersTheGroupOrTheLightOfAPosition)
{
    auto groups = std::make_shared<test::light_management::MemoryGroupRepository>();
    // Light l1 is in both groups, so the tap on dp1 shows that the earlier one, a, wins. Light l4
    // is in neither, which makes dp5 answer the light.
    groups->setState({ groupOf("a", { QStringLiteral("l3"), QStringLiteral("l1") }),
        groupOf("b", { QStringLiteral("l1") }) });
    const app::DashboardFloorPlanCubit dashboard(
        get<domain::BuildingRepository>(), groups, get<domain::LogicalDeviceRepository>());
    const struct
    {
        const char* position;
        const char* target;
    } cases[] = {
        { "dp1", "group a" },
        { "dp5", "light l4" },
        { "dp4", "none" },
        { "dp3", "none" },
        { "nowhere", "none" },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.position);
        EXPECT_EQ(targetText(dashboard.handleFloorPlanTapEvent(QString::fromLatin1(row.position))),
            QString::fromLatin1(row.target));
    }
    // The taps answer through their return value; the state is still false after all of them.
    EXPECT_FALSE(dashboard.state());
}

} // namespace
