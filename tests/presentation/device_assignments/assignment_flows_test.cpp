/*
 * Exercises the device assignment page against a simulated controller: storing devices on plan
 * positions and in rooms, taking them out, autoplay, identification and button events. The
 * selection ties the steps together: a tile tap, autoplay or a button event sets it, and a press
 * on the plan or a room tap stores it. A stored device leaves the list; a failed write leaves list
 * and selection alone. Where requests matter, a mark taken before the action limits the check to
 * what follows.
 */
#include "assignment_screen_test.h"

#include "application/light_management/building_structure/overview_cubit/building_structure_overview_cubit.h"
#include "application/light_management/device_management/identify_devices_cubit.h"

#include "presentation/utils/om_widgets/om_info_tile.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_loading_overlay.h"
#include "presentation/utils/om_widgets/om_toggle_switch.h"
#include "presentation/utils/om_widgets/tiles/om_device_interface_tile.h"
#include "presentation/utils/om_widgets/tiles/om_room_tile.h"

#include <algorithm>

namespace {

// The page lists devices by their path on the line, while the controller stores them under other
// paths: device 1 here is rest/devices/lights/al1 there, the sensor is as1 and the coupler's
// button ak2. The checks of selection and of storage therefore expect different strings for the
// same device.
const QString northDevices = QStringLiteral("rest/mods/dali/interfaces/eth_00ab12345601_9001/devices/");
const QString al1 = northDevices + u'1';
const QString sensor = northDevices + u'3';
const QString coupler = northDevices + u'4';

class AssignmentFlowsTest : public test::AssignmentScreenTest
{
protected:
    // Ends with the room tiles of structure ff in view, which tapRoom and the long presses need.
    void openNorthOnTheFirstFloor()
    {
        openForLine(north);
        ASSERT_TRUE(showsDevices());
        selectStructure(QStringLiteral("ff"));
        ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("RoomTile_storage")) != nullptr; }));
    }
    // Keeps the order of the state, so comparing with a list checks number and order as well as
    // the ids.
    QStringList selectedIds() const
    {
        QStringList ids;
        for (const domain::PhysicalDeviceValue& device : assignments()->state().selectedDevices)
            ids.append(device->id());
        return ids;
    }
    // The room tiles are drawn anew for a new selection: the tap waits for their layout.
    void tapRoom(const QString& id)
    {
        settle(200);
        tap(find(QStringLiteral("RoomTile_") + id));
    }
    // The device tiles of the open remove-from-room sheet.
    QStringList roomDevices() const
    {
        QStringList names;
        auto* section = find(QStringLiteral("DevicesOfRoomSection"));
        // Without an open sheet the result is an empty list, so the function can be polled while
        // the sheet opens or closes.
        auto* tiles
            = section ? section->findChild<ui::WrappedTiles*>(QStringLiteral("LightsSectionTiles")) : nullptr;
        for (const QWidget* tile : tiles ? tiles->tiles() : QList<QWidget*> {})
            names.append(tile->objectName());
        return names;
    }
    // Gives tile names with their DeviceTile_ prefix, not bare ids, in the order lights, sensors,
    // couplers.
    QStringList sectionDevices() const
    {
        QStringList ids;
        for (const QString& kind :
            { QStringLiteral("Lights"), QStringLiteral("Sensors"), QStringLiteral("Couplers") })
            ids += tileNames(kind + QStringLiteral("SectionTiles"));
        return ids;
    }
};

// The position lp is planned for a light. Option 0 of the dialog keeps that type, option 1 turns
// it into a sensor position, and only then does the sensor fit.
TEST_F(AssignmentFlowsTest, aSensorOnALightPositionAsksForTheTypeAndIsStoredOnlyWhenTheTypeBecomesSensor)
{
    openForLine(north);
    ASSERT_TRUE(showsDevices());
    tap(find(QStringLiteral("DeviceTile_") + sensor));
    ASSERT_TRUE(waitUntil([this] { return selectedIds() == QStringList { sensor }; }));

    pressPlan({ QStringLiteral("lp") });
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("SelectionOption_0")) != nullptr; }));
    chooseOption(0);
    // Nothing visible is expected to change, so the test waits until the traffic has ended before
    // it looks for a stored device.
    waitForQuiet();
    // The dialog writes the type chosen, the position's own: it keeps its type and stores no device.
    EXPECT_EQ(storedDevices(QStringLiteral("lp")), QStringList {});
    EXPECT_EQ(plannedType(QStringLiteral("lp")), domain::DeviceType::light);
    // The sensor stays selected, so the second press on the plan needs no new tap on its tile.
    EXPECT_EQ(selectedIds(), QStringList { sensor });

    pressPlan({ QStringLiteral("lp") });
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("SelectionOption_1")) != nullptr; }));
    chooseOption(1);
    EXPECT_TRUE(waitUntil([this] {
        return storedDevices(QStringLiteral("lp"))
            == QStringList { QStringLiteral("rest/devices/controls/sensors/as1") };
    }));
    EXPECT_EQ(plannedType(QStringLiteral("lp")), domain::DeviceType::basicSensor);
    EXPECT_TRUE(waitUntil([this] { return find(QStringLiteral("DeviceTile_") + sensor) == nullptr; }));
}

TEST_F(AssignmentFlowsTest, aFailedWriteKeepsTheDeviceListedAndSelectedAndTheNextTapStoresIt)
{
    openForLine(north);
    ASSERT_TRUE(showsDevices());
    tap(find(QStringLiteral("DeviceTile_") + al1));
    ASSERT_TRUE(waitUntil([this] { return selectedIds() == QStringList { al1 }; }));
    // The path is a pattern that fits each structure. Only the first PUT fails, so the second
    // press can succeed.
    controller->failFirst("PUT", QStringLiteral("rest/devices/structures/.*"), 500);
    snackBarsTakenIn();

    pressPlan({ QStringLiteral("lp") });
    ASSERT_TRUE(waitUntil([this] { return !snackBarsTakenIn().isEmpty(); }));
    EXPECT_EQ(snackBarsTakenIn(),
        QStringList {
            QStringLiteral("A problem has occurred (U1): Please try again and check the configuration.") });
    // A failed write must leave everything as before: nothing stored, the tile listed, the device
    // selected and no overlay blocking the page.
    EXPECT_EQ(storedDevices(QStringLiteral("lp")), QStringList {});
    EXPECT_NE(find(QStringLiteral("DeviceTile_") + al1), nullptr);
    EXPECT_EQ(selectedIds(), QStringList { al1 });
    EXPECT_FALSE(ui::OmLoadingOverlay::isVisibleIn(page()));

    // Pressed without selecting again, which works only because the selection survived the
    // failure.
    pressPlan({ QStringLiteral("lp") });
    EXPECT_TRUE(waitUntil([this] {
        return storedDevices(QStringLiteral("lp"))
            == QStringList { QStringLiteral("rest/devices/lights/al1") };
    }));
}

TEST_F(AssignmentFlowsTest, autoplayVisitsLightsAndSensorsButNoCouplerAndStopsAfterTheLastIsStored)
{
    openNorthOnTheFirstFloor();
    // The pause button may exist only while autoplay runs.
    EXPECT_EQ(find(QStringLiteral("AutoplayPauseButton")), nullptr);
    tap(find(QStringLiteral("AutoplayButton")));
    // The order autoplay has to follow: the three lights, then the sensor. The coupler is left out
    // on purpose, as autoplay must skip it.
    const QStringList visits { QStringLiteral("av1"), al1, northDevices + u'2', sensor };
    for (const QString& expected : visits) {
        // Autoplay makes the selection itself; the test only stores each device in the room and
        // waits for the next one.
        ASSERT_TRUE(waitUntil([&] { return selectedIds() == QStringList { expected }; }))
            << expected.toStdString() << " / " << selectedIds().join(u',').toStdString();
        ASSERT_TRUE(assignments()->state().autoplayActive);
        // Another device on the same place of the shrunken list follows the stored one.
        tapRoom(QStringLiteral("storage"));
        // Waiting for the stored device's tile to go keeps the next round from tapping while the
        // list still changes.
        ASSERT_TRUE(
            waitUntil([&] { return !sectionDevices().contains(QStringLiteral("DeviceTile_") + expected); }));
    }
    // After the last store autoplay has to switch itself off and leave nothing selected, with the
    // coupler as the only device still listed.
    EXPECT_TRUE(waitUntil([this] { return !assignments()->state().autoplayActive; }));
    EXPECT_EQ(selectedIds(), QStringList {});
    EXPECT_EQ(sectionDevices(), QStringList { QStringLiteral("DeviceTile_") + coupler });
    // One for each visit.
    EXPECT_EQ(storedInRoom(QStringLiteral("storage")).size(), 4);
}

TEST_F(AssignmentFlowsTest, roomTilesStoreTheSelectionAndALongPressTakesDevicesOutOfTheRoom)
{
    openNorthOnTheFirstFloor();
    const qsizetype mark = requestMark();
    // With nothing selected and the room still empty, a tap has nothing to store and a long press
    // nothing to show: no sheet and no write may follow.
    tap(find(QStringLiteral("RoomTile_storage")));
    longPress(find(QStringLiteral("RoomTile_storage")));
    settle();
    EXPECT_EQ(find(QStringLiteral("DevicesOfRoomSection")), nullptr);
    EXPECT_EQ(requestsLike(mark, QStringLiteral("PUT rest/devices/structures")), QStringList {});

    tap(find(QStringLiteral("DeviceTile_") + al1));
    ASSERT_TRUE(waitUntil([this] { return selectedIds() == QStringList { al1 }; }));
    tapRoom(QStringLiteral("storage"));
    ASSERT_TRUE(waitUntil([this] {
        return storedInRoom(QStringLiteral("storage"))
            == QStringList { QStringLiteral("rest/devices/lights/al1") };
    }));

    // The store has changed the selection and the room tiles are drawn anew, so the long press
    // waits for their layout as tapRoom does.
    settle(200);
    longPress(find(QStringLiteral("RoomTile_meeting")));
    ASSERT_TRUE(waitUntil([this] { return roomDevices().size() == 3; }));
    EXPECT_FALSE(isPressable(QStringLiteral("RemoveDevicesButton")));
    // Copied before the removal, because the indexes below mean the original three tiles. Removing
    // 0 and 1 leaves tile 2, which is bl3.
    const QStringList meetingTiles = roomDevices();
    tap(find(meetingTiles.at(0)));
    ASSERT_TRUE(waitUntil([this] { return isPressable(QStringLiteral("RemoveDevicesButton")); }));
    tap(find(meetingTiles.at(1)));
    settle(200);
    tapButton(QStringLiteral("RemoveDevicesButton"));
    ASSERT_TRUE(waitUntil([this] {
        return storedInRoom(QStringLiteral("meeting"))
            == QStringList { QStringLiteral("rest/devices/lights/bl3") };
    }));
    ASSERT_TRUE(waitUntil([&] { return roomDevices() == QStringList { meetingTiles.at(2) }; }));
    // The sheet stays open as long as the room has devices, and the removed ones no longer count
    // as chosen, so the button is locked again.
    EXPECT_NE(find(QStringLiteral("DevicesOfRoomSection")), nullptr);
    EXPECT_FALSE(isPressable(QStringLiteral("RemoveDevicesButton")));

    tap(find(meetingTiles.at(2)));
    ASSERT_TRUE(waitUntil([this] { return isPressable(QStringLiteral("RemoveDevicesButton")); }));
    tapButton(QStringLiteral("RemoveDevicesButton"));
    EXPECT_TRUE(waitUntil([this] { return storedInRoom(QStringLiteral("meeting")).isEmpty(); }));
    // Taking out the last device closes the sheet by itself.
    EXPECT_TRUE(waitUntil([this] { return find(QStringLiteral("DevicesOfRoomSection")) == nullptr; }));
}

TEST_F(AssignmentFlowsTest, aLongPressOnAListedCouplersButtonSelectsItAndLeavingEndsBlinkingAndEvents)
{
    openForLine(north);
    ASSERT_TRUE(showsDevices());
    // Events pushed before all four subscriptions and the connection stand could go unheard, and
    // the test would then fail or pass for the wrong reason.
    ASSERT_TRUE(waitUntil(
        [this] {
            return requestsSince(0).filter(QStringLiteral("/event?subscribe")).size() == 4
                && events->openConnections() == 1;
        },
        std::chrono::seconds(10)));
    // The button dc1 must leave the selection alone, unlike ak2 further down, which belongs to the
    // listed coupler.
    events->pushText(
        QStringLiteral(R"({"url":"rest/devices/controls/switches/dc1","buttonState":"longPressed"})"));
    // Messages on one connection arrive in order, so the answer to this ping shows that the event
    // before it has arrived. Only then does an empty selection prove that it was ignored.
    events->ping();
    ASSERT_TRUE(waitUntil([this] { return events->pongCount() > 0; }));
    settle();
    EXPECT_EQ(selectedIds(), QStringList {});
    events->pushText(
        QStringLiteral(R"({"url":"rest/devices/controls/switches/ak2","buttonState":"longPressed"})"));
    ASSERT_TRUE(waitUntil([this] { return selectedIds() == QStringList { coupler }; }));

    tap(find(QStringLiteral("DeviceTile_") + al1));
    ASSERT_TRUE(waitUntil([this] { return selectedIds() == QStringList { al1 }; }));
    // Stopping all takes the devices the identification has started by then: the test waits for al1 to be
    // one.
    const auto identify = ui::HolderProvider::read<app::IdentifyDevicesCubit>(*sessionRoot());
    ASSERT_TRUE(waitUntil([&identify] {
        return std::ranges::any_of(identify->identifyingDevices(),
            [](const domain::LogicalDeviceValue& device) { return device->id() == QStringLiteral("al1"); });
    }));
    // Taken after al1 has started blinking, so its "on" lies before the mark and any "on" found
    // later was sent while leaving.
    const qsizetype mark = requestMark();
    tap(find(QStringLiteral("AppBarBackButton")));
    ASSERT_TRUE(waitUntil([this] { return page() == nullptr; }));
    waitForQuiet();
    EXPECT_TRUE(identifications(mark).contains(QStringLiteral("lights/al1 off")));
    EXPECT_EQ(identifications(mark).filter(QStringLiteral(" on")), QStringList {});
    // Exactly one unsubscribe: none would leave the events running, a second would be one too
    // many.
    EXPECT_EQ(requestsLike(mark, QStringLiteral("POST rest/system/subscriptions?unsubscribe")).size(), 1);
}

TEST_F(AssignmentFlowsTest, theLineSheetsSwitchWritesOnlyThatLinesBroadcastLight)
{
    openForLine(north);
    ASSERT_TRUE(showsDevices());
    tap(find(QStringLiteral("DaliFilterButton")));
    ASSERT_TRUE(
        waitUntil([this] { return visibleNames(QStringLiteral("OmDeviceInterfaceTile")).size() == 2; }));
    ui::OmDeviceInterfaceTile* northTile = nullptr;
    for (auto* tile :
        root().findChildren<ui::OmDeviceInterfaceTile*>(QStringLiteral("OmDeviceInterfaceTile"))) {
        // Several tiles share the object name, so the line is found by its address, the one in the
        // path of northDevices. Hidden tiles are passed over.
        if (tile->isVisible() && tile->parameters().mac == QStringLiteral("00:AB:12:34:56:01"))
            northTile = tile;
    }
    ASSERT_NE(northTile, nullptr);
    const qsizetype mark = requestMark();
    tap(northTile->findChild<ui::OmToggleSwitch*>(QStringLiteral("DeviceInterfaceSwitch")));
    ASSERT_TRUE(
        waitUntil([&] { return !requestsLike(mark, QStringLiteral("PUT rest/devices/lights/")).isEmpty(); }));
    // The first write has been seen; waiting for quiet lets a wrong second one, for another line,
    // reach the list as well.
    waitForQuiet();
    const QStringList writes = requestsLike(mark, QStringLiteral("PUT rest/devices/lights/"));
    ASSERT_EQ(writes.size(), 1) << writes.join(u'\n').toStdString();
    // ab1 is the light that addresses the whole north line, and the switch is expected to turn it
    // on.
    EXPECT_TRUE(writes.front().startsWith(QStringLiteral("PUT rest/devices/lights/ab1/")))
        << writes.front().toStdString();
    EXPECT_TRUE(writes.front().contains(QStringLiteral("true"))) << writes.front().toStdString();
}

// The same autoplay as in the rooms, but storing by a press on the plan: once av1 is on its
// position, al1 has to be selected with no further tap and autoplay goes on.
TEST_F(AssignmentFlowsTest, onThePlanAutoplaySelectsTheNextDeviceOnceOneIsStored)
{
    openForLine(north);
    ASSERT_TRUE(showsDevices());
    tap(find(QStringLiteral("AutoplayButton")));
    ASSERT_TRUE(waitUntil([this] { return selectedIds() == QStringList { QStringLiteral("av1") }; }));
    pressPlan({ QStringLiteral("lp") });
    ASSERT_TRUE(waitUntil([this] {
        return storedDevices(QStringLiteral("lp"))
            == QStringList { QStringLiteral("rest/devices/lights/av1") };
    }));
    EXPECT_TRUE(waitUntil([this] { return selectedIds() == QStringList { al1 }; }));
    EXPECT_TRUE(assignments()->state().autoplayActive);
}

TEST_F(AssignmentFlowsTest, aLongPressOnARoomAddsAPositionOfTheIntendedUse)
{
    openForLine(north);
    ASSERT_TRUE(showsDevices());
    // The new position is checked against this count, so the test does not depend on how many the
    // office has.
    const qsizetype before = positionsIn(QStringLiteral("office"));
    pressPlan({ QStringLiteral("office") }, true, domain::StructureType::room, QPointF(2, 1));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("SelectionOption_1")) != nullptr; }));
    // Option 1 stands for the sensor here too.
    chooseOption(1);
    ASSERT_TRUE(waitUntil([&] { return positionsIn(QStringLiteral("office")) == before + 1; }));
    const auto room = registry.get<domain::BuildingRepository>()->getRoomById(QStringLiteral("office"));
    ASSERT_TRUE(room.has_value());
    // Counts the sensor positions that hold no device. Two are expected: the new one and one the
    // office has from the start.
    int sensors = 0;
    for (const domain::DevicePosition& position : room->devicePositions())
        sensors
            += position.info().type() == domain::DeviceType::basicSensor && !position.hasDevices() ? 1 : 0;
    EXPECT_EQ(sensors, 2);
}

// Out of sight on its tab the page builds nothing for a room renamed in the structure tree; back on the tab
// its tile shows the new name.
TEST_F(AssignmentFlowsTest, aRoomRenamedOnAnotherTabIsBuiltOnlyOnceThePageIsSeenAgain)
{
    openNorthOnTheFirstFloor();
    // Kept from before the change of tab, as the page is examined while it is out of sight.
    ui::DeviceAssignmentsPage* const assignment = page();
    // Pointers, not names, are compared later: tiles built anew would be other objects even if
    // they looked the same.
    const QList<ui::OmRoomTile*> tilesBefore = assignment->findChildren<ui::OmRoomTile*>();
    tap(find(QStringLiteral("StructurePageIcon")));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("StructureOverviewPage")) != nullptr; }));
    const auto overview = ui::HolderProvider::read<app::BuildingStructureOverviewCubit>(
        *find(QStringLiteral("StructureOverviewPage")));
    // Renames through the structure page's own cubit, so the assignment page learns of it only
    // through the shared data.
    const auto renaming = test::runTask(
        overview->renameRoom(QStringLiteral("storage"), QStringLiteral("Archive")), std::chrono::seconds(10));
    ASSERT_TRUE(renaming.finished && !renaming.threw());
    // The new name has to have reached the page's filter state first; without that, unchanged
    // tiles would prove nothing.
    ASSERT_TRUE(waitUntil([this] {
        return std::ranges::any_of(*filter()->state().rooms, [](const domain::Room& room) {
            return room.id() == QStringLiteral("storage") && room.name().text() == QStringLiteral("Archive");
        });
    }));
    settle();
    EXPECT_EQ(assignment->findChildren<ui::OmRoomTile*>(), tilesBefore);

    tap(find(QStringLiteral("DevicesPageIcon")));
    // The tile may be missing for a moment while it is built anew, so tile and label are looked up
    // again and checked for null on each try.
    EXPECT_TRUE(waitUntil([this] {
        QWidget* tile = find(QStringLiteral("RoomTile_storage"));
        auto* name = tile ? tile->findChild<ui::OmLabel*>(QStringLiteral("OmRoomTileName")) : nullptr;
        return name && name->text() == QStringLiteral("Archive");
    }));
}

} // namespace
