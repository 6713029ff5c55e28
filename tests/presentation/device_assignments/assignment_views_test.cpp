/*
 * Opens the device assignment screen on controller resources the test prepares, and checks or
 * photographs what it shows. The first part takes table rows: a row may set a finished, empty bus
 * scan, then opens the screen and compares the info tile that stands where the device tiles would
 * be. The second part is one long walk through the plan, its sheets and dialogs and the room list.
 * There the steps share one screen, so a layer has to be gone before the next step presses
 * something beneath it.
 */
#include "assignment_screen_test.h"

#include "presentation/utils/om_widgets/om_info_tile.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"

namespace {

struct InfoRow
{
    const char* name;
    bool apex;
    // The line whose scan found nothing; empty: none.
    std::string emptyLine;
    // Opened for this line; empty: from the building tree.
    QString line;
    QString title;
    QString text;
    bool withSelect;
};

const QString allLinked = QStringLiteral("All devices have already been linked");
const QString selectAnother
    = QStringLiteral("Please select another DALI line to which you would like to assign devices.");

class InfoTileTest : public test::AssignmentScreenTest, public ::testing::WithParamInterface<InfoRow>
{
protected:
    // GoogleTest runs the constructor before SetUp, so the row's choice already stands when the
    // set-up steps begin.
    InfoTileTest() { apex = GetParam().apex; }
};

TEST_P(InfoTileTest, theDevicesSectionSaysWhyItListsNothing)
{
    const InfoRow& row = GetParam();
    if (!row.emptyLine.empty()) {
        // The scan is put in place before the screen opens, as a finished one: not active,
        // progress 100, zero devices. For the row no_devices the path becomes
        // rest/mods/dali/interfaces/eth_00ab12345601_9001/busscan.
        controller->resources().set(
            QString::fromStdString("rest/mods/dali/interfaces/" + row.emptyLine + "/busscan"),
            { { "active", false }, { "foundDevices", 0 }, { "mode", "PartialScan" }, { "progress", 100 },
                { "specificDeviceCount", { { "lights", 0 }, { "sensors", 0 }, { "switches", 0 } } },
                { "doubleAddressingDetected", false }, { "doubleAddressingDetection", false } });
    }
    if (row.line.isEmpty())
        openForStructure(QStringLiteral("gf"));
    else
        openForLine(row.line);
    auto* tile = find<ui::OmInfoTile>(QStringLiteral("DeviceAssignmentInfo"));
    // The tile is looked up again at each poll, because the one found first may be missing or
    // replaced while the screen loads. The pointer left by the last poll serves the checks below.
    ASSERT_TRUE(waitUntil([&] {
        tile = find<ui::OmInfoTile>(QStringLiteral("DeviceAssignmentInfo"));
        return tile && tile->titleLabel()->text() == row.title;
    })) << (tile ? tile->titleLabel()->text().toStdString() : "no tile");
    EXPECT_EQ(tile->textLabel()->text(), row.text);
    // The button has to be absent as well as present where the row says so: one_line expects none,
    // the other three rows expect it.
    EXPECT_EQ(find(QStringLiteral("InfoTileButton")) != nullptr, row.withSelect);
    EXPECT_EQ(find(QStringLiteral("DeviceTilesView")), nullptr);
    shoot(QStringLiteral("assignment_info_") + QString::fromLatin1(row.name));
}

// The rows all_assigned and no_line leave emptyLine empty and so keep the controller's own scan.
// They differ in how they open: the first goes straight to its line, the second has no line and
// starts from the structure gf.
INSTANTIATE_TEST_SUITE_P(Rows, InfoTileTest,
    ::testing::Values(
        InfoRow { "one_line", false, "line1", {}, allLinked,
            QStringLiteral(
                "There are currently no more DALI lines or devices available that can be added to a room."),
            false },
        InfoRow { "no_devices", true, "eth_00ab12345601_9001", QStringLiteral("eth_00ab12345601_9001"),
            QStringLiteral("DALI line without linked devices"), selectAnother, true },
        InfoRow { "all_assigned", true, {}, QStringLiteral("eth_00ab12345602_9001"), allLinked, selectAnother,
            true },
        InfoRow { "no_line", true, {}, {}, QStringLiteral("Select DALI line"),
            QStringLiteral("Please first select a DALI line to which you would like to assign devices."),
            true }),
    [](const ::testing::TestParamInfo<InfoRow>& info) { return std::string(info.param.name); });

class AssignmentScreenshotsTest : public test::AssignmentScreenTest
{
protected:
    void closeTop()
    {
        ui::OmOverlayLayer::pop(&root());
        settle();
    }
};

TEST_F(AssignmentScreenshotsTest, planRoomsSheetsAndDialogsInBothThemes)
{
    // Both lights are stored before the screen opens; the sheet of this position is later expected
    // to list exactly these two.
    storeInPosition(QStringLiteral("desk"),
        { QStringLiteral("rest/devices/lights/al1"), QStringLiteral("rest/devices/lights/al2") });
    openForLine(north);
    ASSERT_TRUE(showsDevices());
    tap(find(QStringLiteral("DeviceTile_av1")));
    settle();
    shoot(QStringLiteral("assignment_plan_selection"));

    tap(find(QStringLiteral("DaliFilterButton")));
    // Waiting for both line tiles keeps the shot from catching a half-filled sheet.
    ASSERT_TRUE(
        waitUntil([this] { return visibleNames(QStringLiteral("OmDeviceInterfaceTile")).size() == 2; }));
    settle();
    shoot(QStringLiteral("assignment_line_sheet"));
    closeTop();

    // Pressing a room leads to the choice of an intended use, whereas the same press on the
    // position desk further down opens that position's sheet.
    pressPlan({ QStringLiteral("office") }, true, domain::StructureType::room, QPointF(2, 2));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("SelectionOption_2")) != nullptr; }));
    shoot(QStringLiteral("assignment_intended_use_dialog"));
    closeTop();

    pressPlan({ QStringLiteral("desk") }, true);
    ASSERT_TRUE(waitUntil(
        [this] { return visibleNames(QStringLiteral("DeviceAssignmentSheetDeviceEntryCard")).size() == 2; }));
    settle();
    shoot(QStringLiteral("assignment_position_sheet"));
    tap(find(QStringLiteral("EditDevicePositionAction")));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("SelectionOption_2")) != nullptr; }));
    shoot(QStringLiteral("assignment_position_type_dialog"));
    tap(find(QStringLiteral("OmDialogCancel")));
    // Cancelling the type dialog has to end with the sheet gone too, as the next step works on the
    // structure selection and the rooms.
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("DeviceAssignmentSheet")) == nullptr; }));

    selectStructure(QStringLiteral("ff"));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("RoomTile_meeting")) != nullptr; }));
    settle();
    shoot(QStringLiteral("assignment_rooms"));
    longPress(find(QStringLiteral("RoomTile_meeting")));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("DevicesOfRoomSection")) != nullptr; }));
    // Finding the section proves that it exists, not that the sheet has come to rest, so the shot
    // waits a while longer.
    settle(800);
    shoot(QStringLiteral("assignment_room_devices_sheet"));
}

} // namespace
