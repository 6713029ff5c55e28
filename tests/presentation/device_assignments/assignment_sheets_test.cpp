/*
 * Opens the sheet of a plan position by a long press and checks what its actions leave in the
 * widgets, in the application's state and in the simulated controller's store. The position is
 * filled before the login, so the application reads it with its two lights. Each test then goes
 * through openSheet, acts on the sheet or on the store, and waits for the outcome.
 */
#include "assignment_screen_test.h"

#include "domain/light_management/building_structure/building_repository/building_repository.h"
#include "presentation/utils/om_widgets/om_info_tile.h"

namespace {

// The position sheet opened by a long press on the plan, over the position "desk" holding two lights.
class PositionSheetTest : public test::AssignmentScreenTest
{
protected:
    void SetUp() override
    {
        AssignmentScreenTest::SetUp();
        // Comes after the base SetUp, which installs the demo buildings this call edits.
        storeInPosition(QStringLiteral("desk"),
            { QStringLiteral("rest/devices/lights/al1"), QStringLiteral("rest/devices/lights/al2") });
    }
    void openSheet(const QString& positionId)
    {
        openForLine(north);
        ASSERT_TRUE(showsDevices());
        // The second argument makes it a long press; without it the plan would report a plain tap
        // on the position.
        pressPlan({ positionId }, true);
        ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("DeviceAssignmentSheet")) != nullptr; }));
        settle();
    }
    int entryCount() const
    {
        return visibleNames(QStringLiteral("DeviceAssignmentSheetDeviceEntryCard")).size();
    }
    // Waits for the sheet to go and returns false if it is still there at the timeout.
    bool sheetClosed()
    {
        return waitUntil([this] { return find(QStringLiteral("DeviceAssignmentSheet")) == nullptr; });
    }
};

TEST_F(PositionSheetTest, theCloseButtonTakesOneDeviceOutOfThePosition)
{
    openSheet(QStringLiteral("desk"));
    ASSERT_TRUE(waitUntil([this] { return entryCount() == 2; }));
    // The checks look at counts only, so it does not matter which of the two lights this button
    // belongs to.
    tap(find(QStringLiteral("DeleteDeviceButton")));
    ASSERT_TRUE(waitUntil([this] { return storedDevices(QStringLiteral("desk")).size() == 1; }));
    EXPECT_TRUE(waitUntil([this] { return entryCount() == 1; }));
    tap(find(QStringLiteral("DeleteDeviceButton")));
    EXPECT_TRUE(waitUntil([this] { return storedDevices(QStringLiteral("desk")).isEmpty(); }));
    // Emptying the position leaves the sheet open: a hint card appears, and the position can still
    // be edited or deleted.
    EXPECT_TRUE(
        waitUntil([this] { return find(QStringLiteral("DeviceAssignmentSheetHintCard")) != nullptr; }));
    EXPECT_NE(find(QStringLiteral("EditDevicePositionAction")), nullptr);
    EXPECT_NE(find(QStringLiteral("DeleteDevicePositionAction")), nullptr);
}

TEST_F(PositionSheetTest, anotherTypeEmptiesThePositionAndClosesTheSheet)
{
    openSheet(QStringLiteral("desk"));
    tap(find(QStringLiteral("EditDevicePositionAction")));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("SelectionOption_1")) != nullptr; }));
    chooseOption(1);
    EXPECT_TRUE(sheetClosed());
    // The type is read from the application's state and the devices below from the controller, so
    // the change is checked on both sides.
    EXPECT_TRUE(
        waitUntil([this] { return plannedType(QStringLiteral("desk")) == domain::DeviceType::basicSensor; }));
    EXPECT_EQ(storedDevices(QStringLiteral("desk")), QStringList {});
}

TEST_F(PositionSheetTest, deleteAsksFirstAndCancelClosesTheSheetWithoutAWrite)
{
    openSheet(QStringLiteral("desk"));
    const qsizetype mark = requestMark();
    tap(find(QStringLiteral("DeleteDevicePositionAction")));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("DeleteDevicePositionDialog")) != nullptr; }));
    tap(find(QStringLiteral("OmDialogCancel")));
    EXPECT_TRUE(sheetClosed());
    // A write sent late would escape the two checks below if they ran at once.
    waitForQuiet();
    EXPECT_EQ(requestsLike(mark, QStringLiteral("PUT rest/devices/structures")), QStringList {});
    EXPECT_EQ(requestsLike(mark, QStringLiteral("DELETE rest/devices/structures")), QStringList {});

    // Cancelling closed the sheet along with the dialog, so the confirmed deletion starts from a
    // new long press.
    pressPlan({ QStringLiteral("desk") }, true);
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("DeviceAssignmentSheet")) != nullptr; }));
    settle();
    tap(find(QStringLiteral("DeleteDevicePositionAction")));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("DeleteDevicePositionDialog")) != nullptr; }));
    tap(find(QStringLiteral("OmDialogConfirm")));
    EXPECT_TRUE(sheetClosed());
    EXPECT_TRUE(waitUntil([this] {
        // storedDevices gives this marker when no position has the id, which tells a deleted
        // position from an emptied one, whose list is empty.
        return storedDevices(QStringLiteral("desk")) == QStringList { QStringLiteral("<no position>") };
    }));
}

TEST_F(PositionSheetTest, aPositionDeletedByAnotherClientClosesTheSheetQuietly)
{
    openSheet(QStringLiteral("sp"));
    snackBarsTakenIn();
    // Another client removes the position; this one reads the buildings again.
    const QString path = QStringLiteral("rest/devices/structures/");
    // This is a copy, so the controller keeps its old buildings until set() puts the edited ones
    // back.
    Json stored = *controller->resources().get(path);
    Json& positions = stored["projects"][0]["floors"][0]["rooms"][0]["devicePositions"];
    for (auto it = positions.begin(); it != positions.end(); ++it) {
        if ((*it)["id"] == "sp") {
            // Erasing invalidates the iterator, so the loop has to end right after it.
            positions.erase(it);
            break;
        }
    }
    controller->resources().set(path, stored);
    // The reload runs to its end first, so the application already knows of the removal when the
    // sheet is checked.
    const auto reloading
        = test::runTask(registry.get<domain::BuildingRepository>()->reload(), std::chrono::seconds(10));
    ASSERT_TRUE(reloading.finished && !reloading.threw());
    EXPECT_TRUE(sheetClosed());
    settle();
    // Settling beforehand gives a late message time to appear, which an immediate check would
    // miss.
    EXPECT_EQ(snackBarsTakenIn(), QStringList());
    EXPECT_EQ(topPanel(), nullptr);
}

} // namespace
