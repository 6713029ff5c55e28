/*
 * Drives the details page of a DALI line through taps and checks both what it shows and which
 * requests reach the controller. Tests that start a search or a deletion take a mark in the
 * request log first, act, wait for the page to change and then compare the requests sent since the
 * mark. Waiting matters throughout, since reads, tiles and dialogs arrive in later turns of the
 * event loop. Tests that need a search to stand still write it into the controller's resources
 * before they open the page.
 */
#include "devices_screen_test.h"

#include "application/light_management/device_management/get_logical_devices_cubit.h"
#include "domain/light_management/domain_error/domain_error_exception.h"
#include "foundation/async/fire_and_forget.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/device_management/device_interface_details_page.h"
#include "presentation/quorvane_session/device_management/widgets/device_management_body.h"
#include "presentation/quorvane_session/device_management/widgets/switchable_app_bar_action.h"
#include "presentation/quorvane_session/device_management/widgets/wrapped_tiles.h"
#include "presentation/quorvane_session/root_page/quorvane_session_root_page.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/errors/failure_content.h"
#include "presentation/utils/om_widgets/om_app_bar.h"
#include "presentation/utils/om_widgets/om_context_menu.h"
#include "presentation/utils/om_widgets/om_shimmer.h"
#include "presentation/utils/provider/holder_provider.h"

#include <QGraphicsEffect>

#include <algorithm>

namespace {

using test::ResourceStore;

const QString busScan = QStringLiteral("rest/mods/dali/interfaces/line1/busscan");
// A tile is named after its device's resource path, so the coupler is number 4 on line1. The
// virtual light has its own id, dv1, in that place.
const QString couplerTile = QStringLiteral("DeviceTile_rest/mods/dali/interfaces/line1/devices/4");
const QString internalSwitchTile
    = QStringLiteral("DeviceTile_rest/mods/dali/interfaces/uart__dev_ttyAPP0/button");
const QString virtualLightTile = QStringLiteral("DeviceTile_dv1");
const QString failingLampTile = QStringLiteral("DeviceTile_rest/mods/dali/interfaces/line1/devices/1");

class DetailsPageTest : public test::DevicesScreenTest
{
protected:
    // The result is null while the page doesn't stand, which the first-open test uses to tell that
    // the tap created it.
    ui::DeviceInterfaceDetailsPage* page() const
    {
        return find<ui::DeviceInterfaceDetailsPage>(QStringLiteral("DeviceInterfaceDetailsPage"));
    }
    // The sections show, each with all its tiles: they are built in the turns after the sections first show.
    // (The search view's grid is hidden then.)
    bool showsSections() const
    {
        // The title is checked first, because all_of is true for an empty list: without this check
        // a body that has no sections yet would pass as complete. It also keeps the body from
        // being used before the page shows its devices.
        if (labelText(QStringLiteral("LightsSectionTitle")) != QStringLiteral("Luminaires (3)"))
            return false;
        const auto tiles = find<ui::DeviceManagementBody>(QStringLiteral("DeviceManagementBody"))
                               ->findChildren<ui::WrappedTiles*>();
        return std::ranges::all_of(tiles, [](const ui::WrappedTiles* section) {
            // A hidden section counts as complete, since the wait is about what can be seen. A
            // visible one has to hold as many tiles as it announces: with a tileCount of 3 and two
            // tiles built, the wait goes on.
            return !section->isVisible() || section->tiles().size() == section->tileCount();
        });
    }
    void openSettings() const
    {
        tap(find<ui::OmAppBar>(QString())->findChild<QWidget*>(QStringLiteral("AppBarActionButton")));
        settle();
    }
    ui::OmContextMenuEntry* menuEntry(const QString& key) const { return find<ui::OmContextMenuEntry>(key); }
    // The line's search as it stands on the controller, without the simulator moving it on.
    void holdScanRunning(const char* mode) const
    {
        ResourceStore& store = controller->resources();
        // This is a copy, so the changes below reach the controller with the call to set. The
        // line's scan has to exist already, as the result of get is used without a check.
        ResourceStore::Json scan = *store.get(busScan);
        scan["active"] = true;
        scan["progress"] = 40;
        scan["mode"] = mode;
        store.set(busScan, scan);
        // The search is held in two resources, the line's own and the overall device scan, and
        // both have to tell the same mode and progress. The counts 2 + 1 + 2 give the five devices
        // that the search view announces.
        store.set(QStringLiteral("rest/devices/devicescan"),
            { { "active", true }, { "itemCount", 1 }, { "mode", mode }, { "order", "" },
                { "items",
                    ResourceStore::Json::array({ { { "id", "line1" }, { "url", busScan.toStdString() },
                        { "isStarted", true }, { "progress", 40 } } }) },
                { "specificDeviceCount", { { "lights", 2 }, { "sensors", 1 }, { "switches", 2 } } } });
    }
};

TEST_F(DetailsPageTest, singleLineShowsItsDevicesByKindWithTheFailedLampMarked)
{
    openDevicesTab();
    // The line's status bubbles come with its own read, which may end after the sections are shown.
    ASSERT_TRUE(waitUntil([this] {
        return showsSections() && find(QStringLiteral("ConnectionBubble"))
            && find(QStringLiteral("BusBubble"));
    }));
    // The installation's single line opens directly as the tab's page, so the title is the general
    // one and there is no page to go back to.
    EXPECT_EQ(page()->findChild<ui::OmAppBarTitle*>()->titleLabel()->text(), QStringLiteral("Devices"));
    EXPECT_EQ(find(QStringLiteral("AppBarBackButton")), nullptr);
    EXPECT_EQ(labelText(QStringLiteral("DeviceManagementHeaderTitle")), QStringLiteral("Line 1 (DALI)"));
    EXPECT_EQ(find(QStringLiteral("ConnectionBubble"))->findChild<ui::OmLabel*>()->text(),
        QStringLiteral("ONLINE"));
    EXPECT_EQ(find(QStringLiteral("BusBubble"))->findChild<ui::OmLabel*>()->text(), QStringLiteral("BUS:OK"));
    // Virtual and tunable-white lights first, then dimmable, then on/off.
    EXPECT_EQ(tileNames(QStringLiteral("LightsSectionTiles")),
        (QStringList { virtualLightTile, failingLampTile,
            QStringLiteral("DeviceTile_rest/mods/dali/interfaces/line1/devices/2") }));
    // One sensor takes the singular in its title, two couplers the plural.
    EXPECT_EQ(labelText(QStringLiteral("SensorsSectionTitle")), QStringLiteral("Sensor (1)"));
    EXPECT_EQ(labelText(QStringLiteral("CouplersSectionTitle")), QStringLiteral("Pushbutton couplers (2)"));
    EXPECT_NE(find(failingLampTile)->findChild<QWidget*>(QStringLiteral("DeviceTileErrorBadge")), nullptr);
    // The virtual light is the counter-check: the badge belongs to the failed lamp and not to
    // tiles of lights in general.
    EXPECT_EQ(find(virtualLightTile)->findChild<QWidget*>(QStringLiteral("DeviceTileErrorBadge")), nullptr);
    // The failed lamp's square stands level with its neighbours; its badge takes the room above it.
    EXPECT_EQ(find(failingLampTile)->geometry().bottom(), find(virtualLightTile)->geometry().bottom());
    EXPECT_EQ(find(QStringLiteral("NoDevicesFoundTile")), nullptr);

    openSettings();
    // The single line can be searched in full but not deleted, so the menu has the first entry and
    // lacks the second.
    EXPECT_NE(menuEntry(QStringLiteral("FullScanEntry")), nullptr);
    EXPECT_EQ(menuEntry(QStringLiteral("DeleteInterfaceEntry")), nullptr);
}

// Gathering a large installation's logical devices holds the UI for milliseconds: the first open leaves their
// read to a timer after the tap, so that the page paints first, and then shows the sections as before.
TEST_F(DetailsPageTest, theFirstOpenReadsTheLogicalDevicesOnlyAfterTheTap)
{
    // The test logs in and taps the tab itself instead of calling openDevicesTab, because it has
    // to look at the state right after the tap.
    logInToSessionRoot();
    const auto logical = ui::HolderProvider::read<app::GetLogicalDevicesCubit>(*sessionRoot());
    // The read must not have begun before the tap, or the same check after the tap would say
    // nothing about what the tap does.
    ASSERT_TRUE(std::holds_alternative<app::GetLogicalDevicesInitial>(logical->state()));

    tap(find(QStringLiteral("DevicesPageIcon")));
    ASSERT_NE(page(), nullptr);
    // No wait may stand between the tap and this check. A wait would let the timer fire and the
    // state move on from its initial value.
    EXPECT_TRUE(std::holds_alternative<app::GetLogicalDevicesInitial>(logical->state()));
    EXPECT_TRUE(waitUntil([this] { return showsSections(); }));
}

// The line overview starts reading the logical devices before a line is opened: a read under way when the
// page opens ends in the page's sections.
TEST_F(DetailsPageTest, aReadOfTheLogicalDevicesUnderWayEndsInTheSections)
{
    logInToSessionRoot();
    const auto logical = ui::HolderProvider::read<app::GetLogicalDevicesCubit>(*sessionRoot());
    // The task is started and left running. The next line relies on it having reached the loading
    // state by the time this call returns.
    foundation::fireAndForget(logical->getDevices(), QStringLiteral("Loading the logical devices"));
    ASSERT_TRUE(std::holds_alternative<app::GetLogicalDevicesLoading>(logical->state()));

    tap(find(QStringLiteral("DevicesPageIcon")));
    EXPECT_TRUE(waitUntil([this] { return showsSections(); }));
}

TEST_F(DetailsPageTest, daliSearchShowsTheDevicesFoundSoFarThenTheSections)
{
    openDevicesTab();
    ASSERT_TRUE(waitUntil([this] { return showsSections(); }));
    // Requests from opening the page lie before the mark and don't count in the comparison further
    // down.
    const qsizetype mark = requestMark();
    tapButton(QStringLiteral("DaliSearchButton"));
    ASSERT_TRUE(waitUntil([this] {
        return labelText(QStringLiteral("FoundDevicesTitle")) == QStringLiteral("Devices found (5)");
    }));
    auto* body = find<ui::DeviceManagementBody>(QStringLiteral("DeviceManagementBody"));
    ASSERT_TRUE(body->showsSearchView());
    int shownLoading = 0;
    // The body may hold loading tiles that are hidden, so just the visible ones are counted; there
    // have to be five, one per device in the title.
    for (QWidget* tile : body->findChildren<QWidget*>(QStringLiteral("LoadingDeviceTile")))
        shownLoading += tile->isVisible() ? 1 : 0;
    EXPECT_EQ(shownLoading, 5);
    // Dimmed without an opacity effect on any of them: each effect walks the whole window on every paint.
    const QList<QWidget*> inSearchView = find(QStringLiteral("DeviceSearchView"))->findChildren<QWidget*>();
    EXPECT_TRUE(std::none_of(inSearchView.begin(), inSearchView.end(), [](const QWidget* widget) {
        // An effect that is attached but switched off is accepted, as the check asks for an
        // enabled one.
        return widget->graphicsEffect() && widget->graphicsEffect()->isEnabled();
    }));
    // This partial search blocks a second search but leaves the line's control usable. A full
    // search blocks both, as other tests here check.
    EXPECT_FALSE(isPressable(QStringLiteral("DaliSearchButton")));
    EXPECT_TRUE(isPressable(QStringLiteral("InterfaceControlButton")));
    // Comparing with a list of one proves two things at once: the tap sent the request in partial
    // mode, and it sent it a single time.
    EXPECT_EQ(requestsLike(mark, QStringLiteral("PUT ") + busScan),
        QStringList {
            QStringLiteral("PUT ") + busScan + QStringLiteral(R"( {"active":true,"mode":"PartialScan"})") });
    // Here the controller's search runs on to its end by itself, after which the sections return
    // and a new search can be started.
    EXPECT_TRUE(waitUntil([this] { return showsSections(); }));
    EXPECT_TRUE(isPressable(QStringLiteral("DaliSearchButton")));
}

TEST_F(DetailsPageTest, aCoveredPageReadsTheLinesSearchNoMoreUntilItIsShownAgain)
{
    // A search that stays at 40 percent gives the page a reason to go on reading. If it ended, the
    // reads would stop for that reason, and the check for a covered page would prove nothing.
    holdScanRunning("partialscan");
    openDevicesTab();
    ASSERT_TRUE(waitUntil([this] {
        return labelText(QStringLiteral("DeviceManagementHeaderTitle")) == QStringLiteral("Line 1 (DALI)");
    }));
    const QString read = QStringLiteral("GET ") + busScan;
    // The second round shows that covering the page pauses the reads without ending them for good:
    // they start again when the page is shown and stop again when it is covered.
    for (int round = 0; round < 2; ++round) {
        // Shown again (or the first time with its line known), the page follows the line's search.
        tap(find(QStringLiteral("DashboardPageIcon")));
        tap(find(QStringLiteral("DevicesPageIcon")));
        const qsizetype shown = requestMark();
        // Two reads are needed, as a single one could come from showing the page and would not
        // prove that it keeps following the search.
        ASSERT_TRUE(waitUntil([&] { return requestsLike(shown, read).size() >= 2; })) << round;
        tap(find(QStringLiteral("DashboardPageIcon")));
        // A read that was already on its way when the page was covered gets 50 ms to reach the
        // log, so that it falls before the mark.
        QTest::qWait(50);
        const qsizetype covered = requestMark();
        QTest::qWait(600);
        EXPECT_EQ(requestsLike(covered, read), QStringList {}) << round;
    }
}

TEST_F(DetailsPageTest, fullSearchAsksFirstAndLocksTheLineUntilItEnds)
{
    openDevicesTab();
    ASSERT_TRUE(waitUntil([this] { return showsSections(); }));
    const qsizetype mark = requestMark();
    // Both ways out of the question, the cancel button and the Escape key, have to close it
    // without starting anything.
    for (const bool byEscape : { false, true }) {
        openSettings();
        tap(menuEntry(QStringLiteral("FullScanEntry")));
        settle();
        ASSERT_NE(find(QStringLiteral("FullResetButton")), nullptr);
        if (byEscape)
            QTest::keyClick(topPanel(), Qt::Key_Escape);
        else
            tapButton(QStringLiteral("FullScanCancelButton"));
        settle();
        EXPECT_EQ(find(QStringLiteral("FullResetButton")), nullptr) << byEscape;
    }
    // The mark dates from before the loop, so this covers both rounds. The same mark serves again
    // below, where the list must hold exactly the one confirmed request.
    EXPECT_EQ(requestsLike(mark, QStringLiteral("PUT ") + busScan), QStringList {});

    openSettings();
    tap(menuEntry(QStringLiteral("FullScanEntry")));
    settle();
    tapButton(QStringLiteral("FullResetButton"));
    // The tap returns before the line is locked, so the lock is awaited; the checks after it rest
    // on that state.
    ASSERT_TRUE(waitUntil([this] { return !isPressable(QStringLiteral("InterfaceControlButton")); }));
    EXPECT_EQ(requestsLike(mark, QStringLiteral("PUT ") + busScan),
        QStringList {
            QStringLiteral("PUT ") + busScan + QStringLiteral(R"( {"active":true,"mode":"FullScan"})") });
    EXPECT_FALSE(isPressable(QStringLiteral("DaliSearchButton")));
    // The full search has to run to its end before the button comes back, hence the longer limit
    // of ten seconds.
    EXPECT_TRUE(waitUntil(
        [this] { return isPressable(QStringLiteral("DaliSearchButton")); }, std::chrono::seconds(10)));
    EXPECT_TRUE(isPressable(QStringLiteral("InterfaceControlButton")));
}

TEST_F(DetailsPageTest, aFullSearchRunningDisablesSearchControlAssignmentAndTheEntry)
{
    // The search already runs before the page opens, so the locks have to come from what the page
    // reads and not from a tap it handled itself.
    holdScanRunning("fullscan");
    openDevicesTab();
    ASSERT_TRUE(waitUntil([this] {
        return labelText(QStringLiteral("FoundDevicesTitle")) == QStringLiteral("Devices found (5)");
    }));
    EXPECT_FALSE(isPressable(QStringLiteral("DaliSearchButton")));
    EXPECT_FALSE(isPressable(QStringLiteral("InterfaceControlButton")));
    auto* assignment = find<ui::SwitchableAppBarAction>(QStringLiteral("AppBarSecondActionButton"));
    ASSERT_NE(assignment, nullptr);
    // The assignment action stays in the app bar and is merely unusable, which is why it is looked
    // up and checked for null first.
    EXPECT_FALSE(assignment->isUsable());
    openSettings();
    // The menu still opens and lists the full search, with its entry disabled.
    EXPECT_FALSE(menuEntry(QStringLiteral("FullScanEntry"))->information().isEnabled);
}

TEST_F(DetailsPageTest, deviceAssignmentOpensTheAssignmentOfTheShownLine)
{
    openDevicesTab();
    ASSERT_TRUE(waitUntil([this] { return showsSections(); }));
    auto* assignment = find<ui::SwitchableAppBarAction>(QStringLiteral("AppBarSecondActionButton"));
    ASSERT_NE(assignment, nullptr);
    ASSERT_TRUE(assignment->isUsable());
    // The action wraps its button, and the tap has to go to the inner QAbstractButton that takes
    // the click.
    tap(assignment->button()->findChild<QAbstractButton*>());
    EXPECT_TRUE(waitUntil([this] { return find(QStringLiteral("DeviceAssignmentsPage")) != nullptr; }));
    // The page reads its line from what the login held, so the event subscriptions of the line's inputs may
    // still be on their way: the test ends once they are answered.
    EXPECT_TRUE(waitUntilQuiet());
}

struct DeleteRowCase
{
    const char* name;
    QString tile;
    QString heading;
    // This tells whether the sheet offers to delete the device, which among these rows holds for
    // the coupler alone.
    bool deletable;
};

// The empty class joins the page's helpers with the row parameter, so the rows can use
// openDevicesTab and showsSections like the tests above.
class FailureSheetTest : public DetailsPageTest, public ::testing::WithParamInterface<DeleteRowCase>
{
};

TEST_P(FailureSheetTest, namesTheKindAndOffersDeletionOnlyForRealDevices)
{
    openDevicesTab();
    ASSERT_TRUE(waitUntil([this] { return showsSections(); }));
    tap(find(GetParam().tile));
    settle();
    ASSERT_NE(find(QStringLiteral("DeviceFailureSideSheet")), nullptr);
    EXPECT_EQ(labelText(QStringLiteral("DeviceFailureHeading")), GetParam().heading);
    // The row is in the sheet for each of these devices, and its loading state tells them apart.
    // With deletable false, as for the virtual light, isLoading has to be true; for the coupler it
    // has to be false.
    EXPECT_EQ(
        find<ui::OmShimmer>(QStringLiteral("DeviceFailureDeleteRow"))->isLoading(), !GetParam().deletable);
}

INSTANTIATE_TEST_SUITE_P(Devices, FailureSheetTest,
    ::testing::Values(DeleteRowCase { "internalSwitch", internalSwitchTile,
                          QStringLiteral("Internal Quorvane switch"), false },
        DeleteRowCase { "virtualLight", virtualLightTile, QStringLiteral("Luminaire"), false },
        DeleteRowCase { "coupler", couplerTile, QStringLiteral("Pushbutton"), true }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DetailsPageTest, failureSheetTellsTheLampFailureAndTheShortAddress)
{
    openDevicesTab();
    ASSERT_TRUE(waitUntil([this] { return showsSections(); }));
    tap(find(failingLampTile));
    settle();
    EXPECT_EQ(labelText(QStringLiteral("DeviceFailureStatus")), QStringLiteral("Lamp Failure"));
    // The lamp's resource path ends in devices/1, and the sheet shows the same number as its short
    // address.
    EXPECT_EQ(labelText(QStringLiteral("DeviceFailureShortAddress")), QStringLiteral("1"));
}

TEST_F(DetailsPageTest, deletingACouplerAsksThenDeletesItAndAFailureShowsTheErrorSnackBar)
{
    openDevicesTab();
    ASSERT_TRUE(waitUntil([this] { return showsSections(); }));
    // The log entry is matched without its id here, so a deletion of some other device would show
    // up in the comparison too.
    const QString deletion = QStringLiteral("DELETE rest/devices/controls/switches?deviceId=");
    const qsizetype mark = requestMark();
    tap(find(couplerTile));
    settle();
    tap(find(QStringLiteral("DeviceFailureDeleteRow")));
    settle();
    ASSERT_NE(find(QStringLiteral("DeleteDeviceConfirmation")), nullptr);
    tapButton(QStringLiteral("OmDialogCancel"));
    settle();
    // Cancelling closes the question alone. The sheet beneath it has to stay, as the second
    // attempt starts from its delete row.
    EXPECT_NE(find(QStringLiteral("DeviceFailureSideSheet")), nullptr);
    EXPECT_EQ(requestsLike(mark, deletion), QStringList {});

    tapWhenShown(QStringLiteral("DeviceFailureDeleteRow"));
    settle();
    tapWhenShown(QStringLiteral("OmDialogConfirm"));
    ASSERT_TRUE(waitUntil([&] { return !requestsLike(mark, deletion).isEmpty(); }));
    // The request carries the logical id dc1, although the tile is named after the path that ends
    // in devices/4.
    EXPECT_EQ(requestsLike(mark, deletion), QStringList { deletion + QStringLiteral("dc1") });
    settle();
    EXPECT_EQ(find(QStringLiteral("DeviceFailureSideSheet")), nullptr);

    // A failed deletion, here of the sensor, reaches the page.
    snackBarsTakenIn();
    // The path is a regular expression, so the question mark is escaped and .+ stands for the
    // sensor's id. The first matching DELETE is answered with 500.
    controller->failFirst("DELETE", QStringLiteral("rest/devices/controls/sensors\\?deviceId=.+"), 500);
    tapWhenShown(QStringLiteral("DeviceTile_rest/mods/dali/interfaces/line1/devices/3"));
    settle();
    tapWhenShown(QStringLiteral("DeviceFailureDeleteRow"));
    settle();
    tapWhenShown(QStringLiteral("OmDialogConfirm"));
    // The expected text comes from the same FailureContent and translations as the app's, so the
    // check is that a 500 answer arrives as a technicalError and doesn't depend on the wording.
    const ui::FailureContent expected = ui::FailureContent::of(
        std::make_exception_ptr(domain::DomainErrorException(domain::DomainError::technicalError)),
        ui::ContextExtensions::l10n());
    EXPECT_TRUE(waitUntil([&] {
        return snackBarsTakenIn().contains(expected.title + QStringLiteral(": ") + expected.message);
    })) << snackBarsTakenIn().join(u'\n');
}

} // namespace
