/*
 * Drives the running application into chosen states of the devices pages and captures them with
 * `shoot` under fixed names. The fixtures build on DevicesScreenTest: one stays with the persona
 * it sets up, the other switches to the Apex superuser before a test starts. Scan states go into
 * the controller's resource store before the tab opens, so the pages come up already searching.
 * Tests wait for a label or widget that shows the data has arrived, then work through sheets and
 * dialogs in sequence. Each of those has to be closed again before the page beneath it can be
 * tapped.
 */
#include "devices_screen_test.h"

#include "presentation/quorvane_session/dashboard_page/devices/device_tile.h"
#include "presentation/quorvane_session/dashboard_page/devices/expandable_device_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

using test::ResourceStore;

// The line's search held at 40 %, found devices as the controller reports them.
void holdScan(ResourceStore& store, const QString& line, int found)
{
    // The path is the key of the line's own scan resource and also the `url` of its item in the
    // scan list below, so both entries refer to the same scan.
    const QString path = QStringLiteral("rest/mods/dali/interfaces/") + line + QStringLiteral("/busscan");
    // The stored scan is copied, altered and written back, so fields not named here keep their
    // values. The line must already have a scan resource, because the result of `get` is
    // dereferenced unchecked.
    ResourceStore::Json scan = *store.get(path);
    scan["active"] = true;
    scan["progress"] = 40;
    scan["foundDevices"] = found;
    store.set(path, scan);
    // This resource is replaced as a whole. Its single item repeats the 40 % set above, while the
    // number of found devices stands only in the line's own scan.
    store.set(QStringLiteral("rest/devices/devicescan"),
        { { "active", true }, { "itemCount", 1 }, { "mode", "partialscan" }, { "order", "" },
            { "items",
                ResourceStore::Json::array({ { { "id", line.toStdString() }, { "url", path.toStdString() },
                    { "isStarted", true }, { "progress", 40 } } }) },
            { "specificDeviceCount", { { "lights", 0 }, { "sensors", 0 }, { "switches", 0 } } } });
}

class DevicesScreenshots : public test::DevicesScreenTest
{
};

TEST_F(DevicesScreenshots, detailsPageIdleItsSheetsAndDialogs)
{
    openDevicesTab();
    // The count is part of the heading, so this text appears only once the three lights have been
    // loaded, not as soon as the page exists.
    ASSERT_TRUE(waitUntil([this] {
        return labelText(QStringLiteral("LightsSectionTitle")) == QStringLiteral("Luminaires (3)");
    }));
    shoot(QStringLiteral("devices_details_idle"));
    tapButton(QStringLiteral("InterfaceControlButton"));
    settle();
    shoot(QStringLiteral("devices_control_sheet"));
    QTest::keyClick(topPanel(), Qt::Key_Escape);
    settle();
    tap(find(QStringLiteral("DeviceTile_rest/mods/dali/interfaces/line1/devices/1")));
    settle();
    shoot(QStringLiteral("devices_failure_side_sheet"));
    tap(find(QStringLiteral("DeviceFailureDeleteRow")));
    settle();
    shoot(QStringLiteral("devices_delete_device_confirmation"));
    // Cancelling closes the confirmation and leaves the device in place. The side sheet is still
    // open beneath it, hence the Escape that follows.
    tapButton(QStringLiteral("OmDialogCancel"));
    settle();
    QTest::keyClick(topPanel(), Qt::Key_Escape);
    settle();
    // The named widget only wraps the button, so the tap goes to the button found inside it.
    tap(find(QStringLiteral("AppBarActionButton"))->findChild<QAbstractButton*>());
    settle();
    shoot(QStringLiteral("devices_details_settings_menu"));
    tap(find(QStringLiteral("FullScanEntry")));
    settle();
    shoot(QStringLiteral("devices_full_scan_dialog"));
}

TEST_F(DevicesScreenshots, detailsPageSearching)
{
    holdScan(controller->resources(), QStringLiteral("line1"), 5);
    openDevicesTab();
    ASSERT_TRUE(waitUntil([this] {
        return labelText(QStringLiteral("FoundDevicesTitle")) == QStringLiteral("Devices found (5)");
    }));
    shoot(QStringLiteral("devices_details_searching"));
}

class ApexScreenshots : public test::DevicesScreenTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, and the persona is in place before any test opens the tab.
        DevicesScreenTest::SetUp();
        presentAs(test::Persona::apexSuperuser());
    }
};

TEST_F(ApexScreenshots, overviewIdleWithItsSheetAndDialogs)
{
    openDevicesTab();
    const QString inUse = QStringLiteral("InUseTile_eth_00ab12345601_9001");
    // Both widgets are awaited up front: the tile is pressed next, and the update belonging to the
    // banner is opened in the last step.
    ASSERT_TRUE(waitUntil(
        [&] { return find(inUse) != nullptr && find(QStringLiteral("GatewayUpdateBanner")) != nullptr; }));
    shoot(QStringLiteral("devices_overview_idle"));
    longPress(find(inUse));
    ASSERT_TRUE(waitUntil(
        [this] { return find(QStringLiteral("DeviceInterfaceManagementBottomSheet")) != nullptr; }));
    // The sheet slides in from the bottom.
    QTest::qWait(600);
    shoot(QStringLiteral("devices_overview_selection_sheet"));
    // The search starts at the sheet, so a button of the same name elsewhere in the window cannot
    // be picked.
    tap(find(QStringLiteral("DeviceInterfaceManagementBottomSheet"))
            ->findChild<QWidget*>(QStringLiteral("OmDialogConfirm")));
    settle();
    shoot(QStringLiteral("devices_delete_interface_dialog"));
    tapButton(QStringLiteral("OmDialogCancel"));
    settle();
    tap(find(QStringLiteral("BottomSheetCancelButton")));
    settle();
    tap(find(QStringLiteral("AppBarSecondActionButton"))->findChild<QAbstractButton*>());
    settle();
    // The keys go to whichever widget has the focus, so the dialog must have focused its input by
    // now. It is confirmed with this short entry and is expected to stay open for the capture.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12:34"));
    tapButton(QStringLiteral("ConfirmDialog"));
    shoot(QStringLiteral("devices_add_manually_dialog"));
    QTest::keyClick(topPanel(), Qt::Key_Escape);
    settle();
    tapButton(QStringLiteral("GatewayUpdateButton"));
    settle();
    shoot(QStringLiteral("devices_gateway_update_dialog"));
}

TEST_F(ApexScreenshots, overviewSearching)
{
    holdScan(controller->resources(), QStringLiteral("eth_00ab12345601_9001"), 3);
    openDevicesTab();
    // The tile is there with or without a scan, as the idle test shows, so finding it does not
    // prove that the search is displayed; `settle` gives the page time for that.
    ASSERT_TRUE(
        waitUntil([this] { return find(QStringLiteral("InUseTile_eth_00ab12345601_9001")) != nullptr; }));
    settle();
    shoot(QStringLiteral("devices_overview_searching"));
}

// Shows the tiles on a board of their own laid over the application, with kinds and counts passed
// in directly instead of coming from the controller.
TEST_F(DevicesScreenshots, deviceCountTiles)
{
    startApplication();
    auto* board = new QWidget(&root());
    board->setObjectName(QStringLiteral("TileBoard"));
    // A plain child widget paints no background of its own, so the application would show through
    // between the tiles.
    board->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(board);
    auto* row = new QHBoxLayout;
    row->addWidget(new ui::DeviceTile(ui::DeviceTileInfo::light, 0, false, true));
    row->addWidget(new ui::DeviceTile(ui::DeviceTileInfo::basicSensor, 1, false, true));
    row->addWidget(new ui::DeviceTile(ui::DeviceTileInfo::basicSwitch, 12, true, true));
    column->addLayout(row);
    column->addWidget(new ui::DeviceTile(ui::DeviceTileInfo::light, 3, false, false));
    auto* expandable = new ui::ExpandableDeviceTile(ui::DeviceTileInfo::basicSensor, 2,
        { new QLabel(QStringLiteral("Motion hall")), new QLabel(QStringLiteral("Motion office")) });
    expandable->setExpanded(true);
    column->addWidget(expandable);
    column->addStretch(1);
    // No layout of the root places the board, so it is sized by hand. A child added to a window
    // already on screen stays hidden until shown, and `raise` puts it above its siblings.
    board->setGeometry(root().rect());
    board->show();
    board->raise();
    shoot(QStringLiteral("devices_count_tiles"));
}

} // namespace
