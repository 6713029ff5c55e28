#include "application/floor_plan/floor_plan_event.h"
#include "application/light_management/group_management/floor_plan_details_sheet_cubit.h"
#include "assignment_session_fixture.h"
#include "domain/light_management/group/group_repository.h"
#include "domain/light_management/group/group_service.h"
#include "domain/light_management/logical_device/logical_device_repository.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using app::FloorPlanGesture;
using test::runTask;
using test::light_management::deviceIds;
using test::light_management::failureOf;
using Ids = foundation::OrderedSet<QString>;

Ids idsOf(std::initializer_list<const char*> texts)
{
    Ids ids;
    for (const char* text : texts)
        ids.insert(QString::fromUtf8(text));
    return ids;
}

QString joined(const Ids& ids)
{
    QStringList texts(ids.values().begin(), ids.values().end());
    return texts.isEmpty() ? QStringLiteral("-") : texts.join(u' ');
}

// "on | positions dp1 dp3 (rectangle dp3) | group la lb lc | picked la l21 | lights 4/+1 all lb lc l21 |
// unticked -": the mode, the selected positions, the group's lights, the selected lights and sensors, the
// light count with its delta and the lights after adopting, the unticked logical devices.
QString sheetLine(const app::FloorPlanDetailsSheetState& state)
{
    QStringList unticked;
    for (const domain::LogicalDeviceValue& device : state.deselectedLogicalDevices)
        unticked.append(device->id());
    QString positions = QStringLiteral("positions ") + joined(state.selectedIds);
    if (!state.multiSelectedIds.isEmpty())
        positions += QStringLiteral(" (rectangle ") + joined(state.multiSelectedIds) + u')';
    return QStringList(
        { state.selectionActive ? QStringLiteral("on") : QStringLiteral("off"), positions,
            QStringLiteral("group ") + deviceIds(state.physicalLights),
            QStringLiteral("picked ") + deviceIds(state.selectedDevices()),
            QStringLiteral("lights %1/%2%3 all %4")
                .arg(state.lightsCount())
                .arg(state.lightsDelta() >= 0 ? u"+" : u"")
                .arg(state.lightsDelta())
                .arg(deviceIds(state.allLights())),
            QStringLiteral("unticked ") + (unticked.isEmpty() ? QStringLiteral("-") : unticked.join(u' ')) })
        .join(QStringLiteral(" | "));
}

app::FloorPlanRenderEvent onPositions(FloorPlanGesture gesture, std::initializer_list<const char*> ids)
{
    app::FloorPlanRenderEvent event;
    event.structureType = domain::StructureType::devicePosition;
    event.ids = idsOf(ids);
    event.gesture = gesture;
    return event;
}

// The group Hall holds A (dp1), B (dp2) and C (dp6); the light l21 of line 2 hangs on dp3, the sensor on
// dp4 and the push-button on dp5.
class GroupFloorPlanSheetTest : public test::light_management::AssignmentSessionFixture
{
protected:
    GroupFloorPlanSheetTest()
    {
        shape.placements = { { "dp1", { "la" } }, { "dp2", { "lb" } }, { "dp3", { "l21" } },
            { "dp4", { "ss" } }, { "dp5", { "pb" } }, { "dp6", { "lc", "lcw" } } };
    }

    void SetUp() override
    {
        AssignmentSessionFixture::SetUp();
        if (HasFatalFailure())
            return;
        const auto hall = get<domain::GroupRepository>()->getById(QStringLiteral("g1"));
        ASSERT_TRUE(hall);
        sheet = registry.getWith<app::FloorPlanDetailsSheetCubit>(*hall);
        log.watch(QStringLiteral("sheet"), *sheet, sheetLine);
        log.watchBus<app::SetSelectionFloorPlanEvent>(*bus);
        settle();
    }

    // Switches the selection on and taps the positions one after the other.
    void tapPositions(std::initializer_list<const char*> ids)
    {
        sheet->switchSelectionState(true);
        settle();
        for (const char* id : ids)
            sheet->handleFloorPlanEvent(onPositions(FloorPlanGesture::tap, { id }));
        settle();
    }

    // The writes of the group's members in order, as "POST l21" or "DELETE la".
    QStringList membershipWrites() const
    {
        using Json = test::ResourceStore::Json;
        QStringList found;
        for (const QString& line : writes()) {
            if (!line.startsWith(u"request: POST rest {"))
                continue;
            const Json batch = Json::parse(line.section(u' ', 3).toStdString());
            for (const Json& message : batch["messages"]) {
                if (message.value("url", "") != "rest/devices/lights/groups/g1")
                    continue;
                const QString device = message.contains("parameters")
                    ? QString::fromStdString(message["parameters"][0].get<std::string>()).section(u'=', 1)
                    : QString::fromStdString(Json::parse(message.value("body", "{}")).value("deviceUrl", ""))
                          .section(u'/', -1);
                found.append(QString::fromStdString(message.value("action", "")) + u' ' + device);
            }
        }
        return found;
    }

    QStringList groupLightsOnController()
    {
        QStringList lights;
        const auto group = controller->resources().get(QStringLiteral("rest/devices/lights/groups/g1"));
        for (const auto& device : (*group)["devices"])
            lights.append(QString::fromStdString(device["id"].get<std::string>()));
        return lights;
    }

    std::shared_ptr<app::FloorPlanDetailsSheetCubit> sheet;
};

TEST_F(GroupFloorPlanSheetTest, TheSheetReadsTheGroupsDevices)
{
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("sheet: ")),
        QStringList({ "sheet: off | positions - | group - | picked - | lights 0/+0 all - | unticked -",
            "sheet: off | positions - | group la lb lc | picked - | lights 3/+0 all la lb lc | unticked "
            "-" }));
}

// A touch while the selection is off selects the position, then, one zero pause later, switches the
// selection on with just that position and tells the floor plans; the position's light follows.
TEST_F(GroupFloorPlanSheetTest, ATapWithTheSelectionOffSwitchesItOn)
{
    log.take();
    app::FloorPlanRenderEvent onRoom = onPositions(FloorPlanGesture::tap, { "r1" });
    onRoom.structureType = domain::StructureType::room;
    EXPECT_EQ(sheet->handleFloorPlanEvent(onRoom), Ids());
    EXPECT_EQ(sheet->handleFloorPlanEvent(onPositions(FloorPlanGesture::tap, { "dp3" })), idsOf({ "dp3" }));
    settle();

    EXPECT_EQ(stateLines(),
        QStringList({ "sheet: off | positions dp3 | group la lb lc | picked - | lights 3/+0 all la lb lc | "
                      "unticked -",
            "bus: FloorPlanEvent.setSelection(ids: {dp3})",
            "sheet: on | positions dp3 | group la lb lc | picked - | lights 3/+0 all la lb lc | unticked -",
            "sheet: on | positions dp3 | group la lb lc | picked l21 | lights 4/+1 all la lb lc l21 | "
            "unticked -" }));
}

// Each rectangle update replaces the previous rectangle's positions; its end computes their devices, of
// which a push-button is none.
TEST_F(GroupFloorPlanSheetTest, RectangleUpdatesReplaceThePreviousRectangle)
{
    sheet->switchSelectionState(true, idsOf({ "dp6" }));
    settle();
    log.take();
    sheet->handleFloorPlanEvent(onPositions(FloorPlanGesture::update, { "dp1", "dp2" }));
    sheet->handleFloorPlanEvent(onPositions(FloorPlanGesture::update, { "dp2", "dp3", "dp5" }));
    sheet->handleFloorPlanEvent(onPositions(FloorPlanGesture::end, {}));
    settle();

    EXPECT_EQ(log.linesStartingWith(QStringLiteral("sheet: ")),
        QStringList(
            { "sheet: on | positions dp6 dp1 dp2 (rectangle dp1 dp2) | group la lb lc | picked - | lights "
              "3/+0 all la lb lc | unticked -",
                "sheet: on | positions dp6 dp2 dp3 dp5 (rectangle dp2 dp3 dp5) | group la lb lc | picked - | "
                "lights 3/+0 "
                "all la lb lc | unticked -",
                "sheet: on | positions dp6 dp2 dp3 dp5 | group la lb lc | picked - | lights 3/+0 all la lb "
                "lc | unticked -",
                "sheet: on | positions dp6 dp2 dp3 dp5 | group la lb lc | picked lb lc l21 | lights 4/+1 all "
                "la l21 | "
                "unticked -" }));
}

// The counts take the whole selection as adding once one selected light is new; the lights after adopting
// take each light on its own.
TEST_F(GroupFloorPlanSheetTest, CountsAndLightsAfterAdopting)
{
    const struct
    {
        std::initializer_list<const char*> positions;
        const char* lights;
    } cases[] = {
        { { "dp3" }, "lights 4/+1 all la lb lc l21" },
        { { "dp1" }, "lights 2/-1 all lb lc" },
        { { "dp1", "dp3" }, "lights 4/+1 all lb lc l21" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lights);
        tapPositions(c.positions);
        EXPECT_EQ(sheetLine(sheet->state()).section(QStringLiteral(" | "), 4, 4), c.lights);
        sheet->switchSelectionState(false);
        settle();
    }
}

// Adding comes first, then the removal; the sheet then shows the group as stored with the selection off.
TEST_F(GroupFloorPlanSheetTest, AdoptingAddsTheNewLightAndRemovesTheExistingOne)
{
    tapPositions({ "dp1", "dp3" });
    log.take();

    ASSERT_EQ(failureOf(runTask(sheet->adoptDevices())), "none");
    settle();

    EXPECT_EQ(membershipWrites(), QStringList({ "POST l21", "DELETE la" }));
    EXPECT_EQ(groupLightsOnController(), QStringList({ "lb", "lc", "lcw", "l21" }));
    EXPECT_EQ(sheetLine(sheet->state()),
        "off | positions - | group lb lc l21 | picked - | lights 3/+0 all lb lc l21 | unticked -");
}

// A failed removal after a successful addition: the sheet shows what the controller holds, keeps the
// selection on and the caller learns of the failure.
TEST_F(GroupFloorPlanSheetTest, AFailedRemovalKeepsTheAddedLightAndTheSelection)
{
    tapPositions({ "dp1", "dp3" });
    controller->routeFirst("DELETE", QStringLiteral("rest/devices/lights/groups/g1\\?deviceId=la"),
        [](const test::SimulatedRequest&) {
            return test::SimulatedReply { 500, {} };
        });
    log.take();

    EXPECT_EQ(failureOf(runTask(sheet->adoptDevices())), "DomainError.technicalError");
    settle();

    EXPECT_EQ(membershipWrites(), QStringList({ "POST l21", "DELETE la" }));
    EXPECT_EQ(groupLightsOnController(), QStringList({ "la", "lb", "lc", "lcw", "l21" }));
    EXPECT_EQ(sheetLine(sheet->state()),
        "on | positions dp1 dp3 | group la lb lc l21 | picked la l21 | lights 2/-2 all lb lc | unticked -");
}

class ChangedMeanwhileTest;

struct MeanwhileCase
{
    const char* name;
    // Takes the light lb out of the group Hall after the sheet read it.
    std::function<void(ChangedMeanwhileTest&)> takeLbOut;
};

class ChangedMeanwhileTest : public GroupFloorPlanSheetTest,
                             public ::testing::WithParamInterface<MeanwhileCase>
{
public:
    // Another client's write: the controller's group loses lb, and its change counter tells the session so.
    void takeOutOnController(const char* id)
    {
        const QString path = QStringLiteral("rest/devices/lights/groups/g1");
        test::ResourceStore::Json group = *controller->resources().get(path);
        test::ResourceStore::Json kept = test::ResourceStore::Json::array();
        for (const auto& device : group["devices"]) {
            if (device["id"] != id)
                kept.push_back(device);
        }
        group["devices"] = kept;
        group["deviceCount"] = kept.size();
        controller->resources().set(path, group);
        controller->foreignChange(QStringLiteral("otherclient"));
    }

    // Another page's write through the session's own services.
    void takeOutInTheSession(const char* id)
    {
        const auto hall = get<domain::GroupRepository>()->getById(QStringLiteral("g1"));
        ASSERT_TRUE(hall);
        const auto devices = get<domain::LogicalDeviceRepository>()->getDevices(idsOf({ id }));
        const auto removed = runTask(get<domain::GroupService>()->removeDevicesFromGroup(*hall, devices));
        ASSERT_TRUE(removed.finished && !removed.threw());
    }
};

// A membership change made after the sheet read its group stays: Accept adds the picked light to the group
// as stored at that moment instead of writing back the sheet's own copy.
TEST_P(ChangedMeanwhileTest, AcceptKeepsIt)
{
    tapPositions({ "dp3" });
    GetParam().takeLbOut(*this);
    settle();
    log.take();

    ASSERT_EQ(failureOf(runTask(sheet->adoptDevices())), "none");
    settle();

    EXPECT_EQ(membershipWrites(), QStringList({ "POST l21" }));
    EXPECT_EQ(groupLightsOnController(), QStringList({ "la", "lc", "lcw", "l21" }));
    EXPECT_EQ(sheetLine(sheet->state()),
        QStringLiteral(
            "off | positions - | group la lc l21 | picked - | lights 3/+0 all la lc l21 | unticked -"));
}

INSTANTIATE_TEST_SUITE_P(Meanwhile, ChangedMeanwhileTest,
    ::testing::Values(
        MeanwhileCase { "anotherClient", [](ChangedMeanwhileTest& t) { t.takeOutOnController("lb"); } },
        MeanwhileCase { "anotherPage", [](ChangedMeanwhileTest& t) { t.takeOutInTheSession("lb"); } }),
    [](const auto& info) { return std::string(info.param.name); });

// The sheet takes a new version of its group from the repository only when its colour changed.
TEST_F(GroupFloorPlanSheetTest, OnlyAColourChangeOfTheGroupIsFollowed)
{
    const auto groups = get<domain::GroupRepository>();
    const domain::Group hall = *groups->getById(QStringLiteral("g1"));

    groups->add(hall.rename(QStringLiteral("Big hall")));
    EXPECT_EQ(sheet->state().group.name().text(), "Hall");

    groups->add(hall.rename(QStringLiteral("Big hall")).copyWith({ .newColor = 5 }));
    EXPECT_EQ(sheet->state().group.color(), 5);
    EXPECT_EQ(sheet->state().group.name().text(), "Big hall");
}

} // namespace
