/*
 * Tests the overview of DALI lines that a superuser gets: filtering, adding, selecting and
 * deleting lanes, opening a line's details and updating the gateways. A test logs in, acts through
 * taps and keys, and then compares the shown texts and the requests logged since a mark. Several
 * tests are about timing, such as which view shows first or whether the page still stood when the
 * controller answered. They therefore watch the screen at each poll or hook into the simulated
 * controller's signals, and changes to its resources, clock or answers come before the step that
 * depends on them.
 */
#include "devices_screen_test.h"

#include "application/light_management/device_interfaces_management/get_device_interface_cubit.h"
#include "application/light_management/device_management/get_logical_devices_cubit.h"
#include "application/light_management/device_management/get_physical_devices_cubit.h"
#include "domain/light_management/domain_error/domain_error_exception.h"
#include "foundation/async/manual_clock.h"
#include "foundation/text/text_of.h"
#include "presentation/quorvane_session/device_management/device_interface_overview_page.h"
#include "presentation/quorvane_session/device_management/dialogs/add_device_interface_manually_dialog.h"
#include "presentation/quorvane_session/device_management/widgets/device_management_body.h"
#include "presentation/quorvane_session/root_page/quorvane_session_root_page.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/errors/failure_content.h"
#include "presentation/utils/om_widgets/inputs/om_text_input_field.h"
#include "presentation/utils/om_widgets/om_app_bar.h"
#include "presentation/utils/om_widgets/om_dropdown_button.h"
#include "presentation/utils/om_widgets/om_loading_indicator.h"
#include "presentation/utils/provider/holder_provider.h"
#include "support/controller/device_interface_state.h"
#include "support/run_task.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>

#include <algorithm>

namespace {

// The name joins the gateway's MAC address, without colons and in lower case, with the lane's
// port: 00:AB:12:34:56:01 and 9001 give eth_00ab12345601_9001.
const QString northInUse = QStringLiteral("InUseTile_eth_00ab12345601_9001");
const QString ethernet = QStringLiteral("rest/mods/dali/ethernet");

class OverviewPageTest : public test::DevicesScreenTest
{
protected:
    void SetUp() override
    {
        DevicesScreenTest::SetUp();
        // The persona is set after the base fixture stands and before a test logs in. With it the
        // devices tab leads to the overview of lines.
        presentAs(test::Persona::apexSuperuser());
    }
    void openOverview()
    {
        openDevicesTab();
        // ASSERT_TRUE needs a function that returns void, and a failure leaves this helper, not
        // the test that called it.
        ASSERT_TRUE(waitUntil([this] { return find(northInUse) != nullptr; }));
    }
    ui::DeviceInterfaceOverviewPage* page() const
    {
        return find<ui::DeviceInterfaceOverviewPage>(QStringLiteral("DeviceInterfaceOverviewPage"));
    }
    QString inUseTitle() const
    {
        // The label is looked up inside the section's header, since the section holds other labels
        // as well. The text carries the count after filtering, such as "Used (1)".
        auto* header = find(QStringLiteral("InUseSection"))
                           ->findChild<QWidget*>(QStringLiteral("DialogExpansionTileHeader"));
        return header->findChild<ui::OmLabel*>()->text();
    }
    // The shown line's sections, not the search view with its loading tiles.
    bool sectionsShown() const
    {
        const auto* body = find<ui::DeviceManagementBody>(QStringLiteral("DeviceManagementBody"));
        // The body may be missing while the page is still being built, which counts as not shown,
        // so this can be polled right after a tap.
        return body && body->isVisible() && !body->showsSearchView();
    }
    bool searchViewShown() const
    {
        const QWidget* search = find(QStringLiteral("DeviceSearchView"));
        return search && search->isVisible();
    }
    // Opens the line and tells whether its search view showed before its sections did.
    bool searchViewShownBeforeTheSections(QWidget* line)
    {
        tap(line);
        bool searchSeen = false;
        EXPECT_TRUE(waitUntil([&] {
            searchSeen = searchSeen || searchViewShown();
            return sectionsShown();
        }));
        return searchSeen;
    }
    void typeFilter(const QString& text) const
    {
        auto* field = find<ui::OmTextInputField>(QStringLiteral("MacSearchTextField"));
        // The old text goes by selection and Backspace, through the same key events as a user's
        // typing. On an empty field the two steps change nothing, so the first call in a test
        // works like the later ones.
        field->lineEdit()->selectAll();
        QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
        QTest::keyClicks(field->lineEdit(), text);
    }
};

// The tap on the tab only shows it: the page is built in a later turn, under the tab's fade, so that the
// tap's turn stays short; its lines show soon after.
TEST_F(OverviewPageTest, theTabsTapLeavesBuildingThePageToALaterTurn)
{
    logInToSessionRoot();
    tap(find(QStringLiteral("DevicesPageIcon")));
    // What the tap posted runs, as it would in the tap's turn; timers do not.
    for (int round = 0; round < 5; ++round)
        QCoreApplication::sendPostedEvents();
    // The page object exists after the tap while its grid does not, and both checks are needed: a
    // missing page would also have no grid.
    ASSERT_NE(page(), nullptr);
    EXPECT_EQ(find(QStringLiteral("InUseGrid")), nullptr) << "the page was built in the tap's turn";
    EXPECT_TRUE(waitUntil([this] { return find(northInUse) != nullptr; }));
}

// The lines read back after a change elsewhere are equal values with details of their own: their tiles stay.
// A line whose search started shows a tile of its own.
TEST_F(OverviewPageTest, linesReadBackUnchangedKeepTheirTiles)
{
    openOverview();
    // A QPointer turns null when its widget is deleted. A new tile that happened to get the old
    // one's address would therefore still be told apart from it.
    const QPointer<QWidget> before = find(northInUse);
    const auto lines = ui::HolderProvider::read<app::GetDeviceInterfaceCubit>(*page());
    // The lines in use are gathered from the loaded state, so the reload asks for exactly those on
    // the screen. std::get throws if the lines are not loaded, which openOverview rules out by
    // waiting for a tile.
    app::GetDeviceInterfaceCubit::Interfaces inUse;
    for (const app::DeviceInterfaceState& row :
        std::get<app::GetDeviceInterfaceLoaded>(lines->state()).usedInterfaceStates)
        inUse.insert(row.deviceInterface);
    // The task runs to its end here, so the comparison looks at the tiles after the read values
    // were taken in.
    test::runTask(lines->reloadDeviceInterfacesById(inUse));
    settle();
    EXPECT_EQ(find(northInUse), before.data()) << "the unchanged line's tile was made again";

    tap(find(northInUse)->findChild<QWidget*>(QStringLiteral("DeviceInterfaceScanButton")));
    // This is the counterpart to the check above: a real change has to replace the tile. The
    // lookup is tested for null first, as there may be a moment without either tile.
    EXPECT_TRUE(waitUntil([&] { return find(northInUse) && find(northInUse) != before.data(); }))
        << "the searching line kept its tile";
}

TEST_F(OverviewPageTest, theFilterIgnoresLetterCaseAndAddAllTakesOnlyTheFilteredLanes)
{
    openOverview();
    EXPECT_EQ(inUseTitle(), QStringLiteral("Used (1)"));
    EXPECT_EQ(labelText(QStringLiteral("AvailableTitle")), QStringLiteral("Available (3)"));
    // The addresses contain AB in capitals, so "aB" finds them only if case is ignored, and the
    // counts stay at 1 and 3.
    typeFilter(QStringLiteral("aB"));
    EXPECT_EQ(inUseTitle(), QStringLiteral("Used (1)"));
    EXPECT_EQ(labelText(QStringLiteral("AvailableTitle")), QStringLiteral("Available (3)"));
    typeFilter(QStringLiteral("34:56:02"));
    // The line in use ends in 56:01 and drops out, while two of the three available lanes belong
    // to the gateway ending in 56:02.
    EXPECT_EQ(inUseTitle(), QStringLiteral("Used (0)"));
    EXPECT_NE(find(QStringLiteral("AddInterfacesTile")), nullptr);
    EXPECT_EQ(labelText(QStringLiteral("AvailableTitle")), QStringLiteral("Available (2)"));

    const qsizetype mark = requestMark();
    tapButton(QStringLiteral("AddAllButton"));
    // The filter is still on, so the two are the lanes just added; the line that was in use before
    // is not counted.
    ASSERT_TRUE(waitUntil([this] { return inUseTitle() == QStringLiteral("Used (2)"); }))
        << inUseTitle().toStdString() << requestsSince(mark).join(u'\n').toStdString();
    const QStringList posts = requestsLike(mark, QStringLiteral("POST ") + ethernet);
    // Both lanes have to travel in one POST, with ports 9001 and 9002 in the same body.
    ASSERT_EQ(posts.size(), 1);
    EXPECT_TRUE(
        posts.first().contains(QStringLiteral("9001")) && posts.first().contains(QStringLiteral("9002")));
    // Adding all means all that the filter lets through, so an address outside it must not be in
    // the body.
    EXPECT_FALSE(posts.first().contains(QStringLiteral("34:56:01"))) << posts.first();
    EXPECT_EQ(labelText(QStringLiteral("AvailableTitle")), QStringLiteral("Available (0)"));
}

TEST_F(OverviewPageTest, selectedLanesAreDeletedAfterAskingAndCancelKeepsTheSelection)
{
    openOverview();
    // A single line is in use at first, so two more are added through the filter to have something
    // to select and delete.
    typeFilter(QStringLiteral("34:56:02"));
    tapButton(QStringLiteral("AddAllButton"));
    ASSERT_TRUE(waitUntil([this] { return inUseTitle() == QStringLiteral("Used (2)"); }));
    const QString first = QStringLiteral("InUseTile_eth_00ab12345602_9001");
    const QString second = QStringLiteral("InUseTile_eth_00ab12345602_9002");
    // The title's count may change before the tiles are there, and the long press needs the tile
    // itself.
    ASSERT_TRUE(waitUntil([&] { return find(first) && find(second); }));
    // The long press begins a selection and brings up the sheet. While it lasts, a tap adds a tile
    // to the selection instead of opening the line.
    longPress(find(first));
    ASSERT_TRUE(waitUntil(
        [this] { return find(QStringLiteral("DeviceInterfaceManagementBottomSheet")) != nullptr; }));
    tap(find(second));
    settle();

    const QString deletion = QStringLiteral("DELETE ") + ethernet + QStringLiteral("?macAddress=");
    const qsizetype mark = requestMark();
    // The sheet's confirm button has the same name as the one in the dialog it opens, so it is
    // looked up inside the sheet.
    tap(find(QStringLiteral("DeviceInterfaceManagementBottomSheet"))
            ->findChild<QWidget*>(QStringLiteral("OmDialogConfirm")));
    settle();
    ASSERT_NE(find(QStringLiteral("DeleteDeviceInterfaceDialog")), nullptr);
    EXPECT_EQ(find<ui::OmBaseDialog>(QStringLiteral("DeleteDeviceInterfaceDialog"))->titleLabel()->text(),
        QStringLiteral("Delete device interfaces"));
    tapButton(QStringLiteral("OmDialogCancel"));
    settle();
    // After cancelling, the sheet still stands with the selection behind it; the second attempt
    // confirms without selecting the lanes again.
    EXPECT_NE(find(QStringLiteral("DeviceInterfaceManagementBottomSheet")), nullptr);
    EXPECT_EQ(requestsLike(mark, deletion), QStringList {});

    tap(find(QStringLiteral("DeviceInterfaceManagementBottomSheet"))
            ->findChild<QWidget*>(QStringLiteral("OmDialogConfirm")));
    settle();
    tapButton(QStringLiteral("OmDialogConfirm"));
    // The lanes are deleted with one request each, so the wait is for two. Comparing after the
    // first would depend on how quickly the second follows.
    ASSERT_TRUE(waitUntil([&] { return requestsLike(mark, deletion).size() == 2; }));
    EXPECT_EQ(requestsLike(mark, deletion),
        (QStringList { deletion + QStringLiteral("00:AB:12:34:56:02&port=9001"),
            deletion + QStringLiteral("00:AB:12:34:56:02&port=9002") }));
    settle();
    EXPECT_EQ(find(QStringLiteral("DeviceInterfaceManagementBottomSheet")), nullptr);
}

TEST_F(OverviewPageTest, aConnectedLaneInUseOpensItsDetailsAndCoveringClearsTheSelection)
{
    openOverview();
    longPress(find(northInUse));
    ASSERT_TRUE(waitUntil(
        [this] { return find(QStringLiteral("DeviceInterfaceManagementBottomSheet")) != nullptr; }));
    // A tap on the selected tile takes it out of the selection. As it was the only one, the sheet
    // closes, and the next tap on the same tile opens the line.
    tap(find(northInUse));
    settle();
    EXPECT_EQ(find(QStringLiteral("DeviceInterfaceManagementBottomSheet")), nullptr);
    tap(find(northInUse));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("DeviceInterfaceDetailsPage")) != nullptr; }));
    // The page was reached from the overview, so it has a way back, unlike the page of a single
    // line that stands directly in the tab.
    EXPECT_TRUE(waitUntil([this] { return find(QStringLiteral("AppBarBackButton")) != nullptr; }));
}

// A line's details opened again show their sections at once from the devices the session holds, instead of
// reading them again first and showing the search view with a loading tile per device meanwhile.
TEST_F(OverviewPageTest, detailsOpenedAgainShowTheirSectionsAtOnce)
{
    openOverview();
    tap(find(northInUse));
    ASSERT_TRUE(waitUntil([this] { return sectionsShown(); }));
    tap(find(QStringLiteral("AppBarBackButton")));
    // The old page has to be gone first, or its sections would still be found and taken for those
    // of the second opening.
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("DeviceInterfaceDetailsPage")) == nullptr; }));
    settle();

    EXPECT_FALSE(searchViewShownBeforeTheSections(find(northInUse)));
}

// The overview reads the installation's logical devices while it stands: the first line opened shows its
// sections without the search view and its loading tiles while they are read.
TEST_F(OverviewPageTest, theFirstLineOpenedFindsTheLogicalDevicesRead)
{
    openOverview();
    // The cubit is read through the overview page, where the read is expected to run before a line
    // is opened.
    const auto logical = ui::HolderProvider::read<app::GetLogicalDevicesCubit>(*page());
    // The wait ends on the loaded state and not on something visible, as the overview doesn't show
    // these devices. Tapping earlier could open the line in the middle of the read.
    ASSERT_TRUE(
        waitUntil([&] { return std::holds_alternative<app::GetLogicalDevicesLoaded>(logical->state()); }));

    EXPECT_FALSE(searchViewShownBeforeTheSections(find(northInUse)));
}

TEST_F(OverviewPageTest, deletingTheShownLineFromItsDetailsLeadsBackToTheOverview)
{
    openOverview();
    tap(find(northInUse));
    ASSERT_TRUE(waitUntil([this] {
        return labelText(QStringLiteral("DeviceManagementHeaderTitle")) == QStringLiteral("Line 1 (DALI)");
    }));
    // The app bar names the gateway by its MAC address, while the header below it has the line's
    // own name.
    EXPECT_EQ(find<ui::OmAppBarTitle>(QString())->titleLabel()->text(), QStringLiteral("00:AB:12:34:56:01"));
    tap(find(QStringLiteral("AppBarActionButton"))->findChild<QAbstractButton*>());
    settle();
    ASSERT_NE(find(QStringLiteral("DeleteInterfaceEntry")), nullptr);
    // The mark is taken before the entry is tapped, so a request sent before the confirmation
    // would show up as well.
    const qsizetype mark = requestMark();
    tap(find(QStringLiteral("DeleteInterfaceEntry")));
    settle();
    ASSERT_NE(find(QStringLiteral("DeleteDeviceInterfaceDialog")), nullptr);
    tapButton(QStringLiteral("OmDialogConfirm"));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("DeviceInterfaceOverview")) != nullptr; }));
    EXPECT_EQ(find(QStringLiteral("DeviceInterfaceDetailsPage")), nullptr);
    // The return to the overview and the request are awaited one after the other, so the test
    // doesn't assume which comes first.
    EXPECT_TRUE(waitUntil([&] {
        return requestsLike(mark, QStringLiteral("DELETE ") + ethernet)
            == QStringList { QStringLiteral("DELETE ") + ethernet
                   + QStringLiteral("?macAddress=00:AB:12:34:56:01&port=9001") };
    }));
}

// The details page's deletion outlives the page: leaving it before the controller answered still ends the
// session's device list with the devices the controller holds.
TEST_F(OverviewPageTest, leavingTheDetailsWhileADeviceIsDeletedStillEndsTheDeviceList)
{
    // The coupler dc1 hangs on the north gateway's line.
    const QString coupler = QStringLiteral("rest/devices/controls/switches/dc1");
    // The device comes in as a copy and goes back changed, so the same step serves both places
    // where the controller holds the coupler.
    const auto onNorthLine = [](test::ResourceStore::Json device) {
        device["technologyInfo"]["interfaceId"] = "eth_00ab12345601_9001";
        device["technologyInfo"]["url"] = "rest/mods/dali/interfaces/eth_00ab12345601_9001/devices/4";
        return device;
    };
    test::ResourceStore& store = controller->resources();
    // The coupler is held as a resource of its own and as an entry in the list of switches. Both
    // have to name the same line, or the app would get two answers about where it belongs.
    store.set(coupler, onNorthLine(*store.get(coupler)));
    test::ResourceStore::Json switches = *store.get(QStringLiteral("rest/devices/controls/switches"));
    // The loop goes by reference, so the assignment changes the copied list, which is then set as
    // a whole.
    for (auto& device : switches["devices"]) {
        if (device["id"] == "dc1")
            device = onNorthLine(device);
    }
    store.set(QStringLiteral("rest/devices/controls/switches"), switches);
    openOverview();
    tap(find(northInUse));
    tapWhenShown(QStringLiteral("DeviceTile_rest/mods/dali/interfaces/eth_00ab12345601_9001/devices/4"));
    settle();
    tapWhenShown(QStringLiteral("DeviceFailureDeleteRow"));
    settle();
    // Starting with true makes the last check fail if the answer to the deletion is never seen,
    // instead of passing unnoticed.
    bool pageAtAnswer = true;
    // Both connections end with this object. It is declared after pageAtAnswer and so is destroyed
    // before it, which keeps the handler that refers to that flag from outliving it.
    QObject context;
    // The handler runs when a request arrives, before its answer goes out. The delay of 200 ms is
    // set at that point and the back button tapped at once, so the page has time to go while the
    // deletion is open.
    QObject::connect(controller.get(), &test::SimulatedController::requestReceived, &context, [this] {
        if (controller->requests().last().method != "DELETE")
            return;
        // The user leaves the page while the controller works on the deletion.
        controller->setAnswerDelay(std::chrono::milliseconds(200));
        tap(find(QStringLiteral("AppBarBackButton")));
    });
    QObject::connect(controller.get(), &test::SimulatedController::requestAnswered, &context,
        [&](const test::SimulatedRequest& request, int) {
            if (request.method != "DELETE")
                return;
            // What matters is the state at the moment of the answer, so it is recorded here and
            // checked at the end. The delay then goes back to zero, so that the reads that follow
            // are not slowed down.
            pageAtAnswer = find(QStringLiteral("DeviceInterfaceDetailsPage")) != nullptr;
            controller->setAnswerDelay(std::chrono::milliseconds(0));
        });

    tapWhenShown(QStringLiteral("OmDialogConfirm"));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("DeviceInterfaceDetailsPage")) == nullptr; }));

    // The device list is read through the session root, as the details page is gone by now.
    const auto devices = ui::HolderProvider::read<app::GetPhysicalDevicesCubit>(*sessionRoot());
    const auto carriesCoupler = [](const app::GetPhysicalDevicesLoaded& loaded) {
        return std::ranges::any_of(loaded.switches, [](const domain::PhysicalDeviceValue& device) {
            return device->logicalDeviceIds().contains(QStringLiteral("dc1"));
        });
    };
    // The list has to be loaded, hold switches and lack dc1. Without the middle condition an
    // emptied list would pass as well.
    EXPECT_TRUE(waitUntil([&] {
        const auto* loaded = std::get_if<app::GetPhysicalDevicesLoaded>(&devices->state());
        return loaded && !loaded->switches.isEmpty() && !carriesCoupler(*loaded);
    })) << foundation::textOf(devices->state());
    EXPECT_FALSE(pageAtAnswer) << "the page was still open when the controller answered";
    // The whole log is searched, from the first request on, so leaving the page must not have led
    // to a second deletion.
    EXPECT_EQ(requestsSince(0).filter(QStringLiteral("DELETE ")),
        QStringList { QStringLiteral("DELETE rest/devices/controls/switches?deviceId=dc1") });
}

struct ManualCase
{
    const char* name;
    QString mac;
    QString ip;
    // The two flags are separate because a row may have one faulty field beside a good one, and
    // the good one must show no error.
    bool macError;
    bool ipError;
};

class AddManuallyTest : public OverviewPageTest, public ::testing::WithParamInterface<ManualCase>
{
protected:
    ui::OmTextInputField* field(const QString& name) const { return find<ui::OmTextInputField>(name); }
    void openDialog()
    {
        tap(find(QStringLiteral("AppBarSecondActionButton"))->findChild<QAbstractButton*>());
        settle();
        ASSERT_NE(find<ui::AddDeviceInterfaceManuallyDialog>(QStringLiteral("OmDialog")), nullptr);
    }
    void enter(const QString& mac, const QString& ip) const
    {
        // Both fields are emptied before typing, so the input doesn't depend on what the dialog
        // filled in or an earlier call left.
        field(QStringLiteral("MacTextField"))->lineEdit()->clear();
        QTest::keyClicks(field(QStringLiteral("MacTextField"))->lineEdit(), mac);
        field(QStringLiteral("IpTextField"))->lineEdit()->clear();
        QTest::keyClicks(field(QStringLiteral("IpTextField"))->lineEdit(), ip);
    }
};

TEST_P(AddManuallyTest, faultyAddressesShowUnderTheirFieldsAndNothingIsSent)
{
    openOverview();
    openDialog();
    const qsizetype mark = requestMark();
    enter(GetParam().mac, GetParam().ip);
    tapButton(QStringLiteral("ConfirmDialog"));
    // The errors are checked straight after the tap, with no wait: the dialog judges the input
    // itself, without asking the controller. A field without a fault has no error text at all,
    // hence std::nullopt.
    EXPECT_EQ(field(QStringLiteral("MacTextField"))->errorText(),
        GetParam().macError ? std::optional(QStringLiteral("Invalid MAC address")) : std::nullopt);
    EXPECT_EQ(field(QStringLiteral("IpTextField"))->errorText(),
        GetParam().ipError ? std::optional(QStringLiteral("Invalid IP address")) : std::nullopt);
    // A request might still go out in a later turn, so the screen settles before the log is
    // checked.
    settle();
    EXPECT_EQ(requestsLike(mark, QStringLiteral("POST ") + ethernet), QStringList {});
}

// The address 12:34 has too few parts and stands beside a correct IP address. In the second row
// both are faulty: the MAC address has three parts, and 300 is more than the 255 a part of an IPv4
// address can hold.
INSTANTIATE_TEST_SUITE_P(Entries, AddManuallyTest,
    ::testing::Values(
        ManualCase { "shortMac", QStringLiteral("12:34"), QStringLiteral("192.0.2.50"), true, false },
        ManualCase { "badMacAndIpPartOver255", QStringLiteral("12:34:56"), QStringLiteral("192.0.2.300"),
            true, true }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AddManuallyTest, aValidLaneOnLineTwoIsPostedAndAFailedPostKeepsTheDialogWithItsInput)
{
    openOverview();
    openDialog();
    enter(QStringLiteral("00:11:22:33:44:55"), QStringLiteral("192.0.2.50"));
    auto* lane = find<ui::OmDropdownButtonBase>(QStringLiteral("LaneDropdown"));
    // Setting the index from code doesn't count as a user's choice, so the activated signal is
    // sent by hand after it. Index 1 is the second lane, which the request further down carries as
    // port 9002.
    lane->setCurrentIndex(1);
    Q_EMIT lane->activated(1);
    // The first POST fails and the next one gets through, so one dialog shows both the failure and
    // the successful retry.
    controller->failFirst("POST", ethernet, 500);
    const qsizetype mark = requestMark();
    // The result is dropped on purpose: messages from before this point are taken in here, so that
    // the later check sees just those of the failed post.
    snackBarsTakenIn();
    tapButton(QStringLiteral("ConfirmDialog"));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("AddManuallyFailure")) != nullptr; }));
    const ui::FailureContent expected = ui::FailureContent::of(
        std::make_exception_ptr(domain::DomainErrorException(domain::DomainError::technicalError)),
        ui::ContextExtensions::l10n());
    EXPECT_EQ(labelText(QStringLiteral("AddManuallyFailure")),
        expected.title + QStringLiteral("\n") + expected.message);
    // The input has to survive the failure, since the second attempt confirms without typing
    // anything again.
    EXPECT_EQ(field(QStringLiteral("MacTextField"))->text(), QStringLiteral("00:11:22:33:44:55"));
    // A dialog that stayed busy would not take the second confirmation.
    EXPECT_FALSE(find<ui::AddDeviceInterfaceManuallyDialog>(QStringLiteral("OmDialog"))->isBusy());
    // The failure belongs to the dialog: no snack bar, not even one that came and went.
    EXPECT_EQ(snackBarsTakenIn(), QStringList());

    tapButton(QStringLiteral("ConfirmDialog"));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("MacTextField")) == nullptr; }))
        << requestsSince(mark).join(u'\n').toStdString();
    const QStringList posts = requestsLike(mark, QStringLiteral("POST ") + ethernet);
    ASSERT_FALSE(posts.isEmpty());
    // Both attempts are in the log, and the last one is the retry, whose body has to carry the
    // kept input.
    EXPECT_TRUE(posts.last().contains(QStringLiteral(R"("macAddress":"00:11:22:33:44:55")"))) << posts.last();
    EXPECT_TRUE(posts.last().contains(QStringLiteral(R"("port":9002)"))) << posts.last();
    EXPECT_TRUE(posts.last().contains(QStringLiteral(R"("ipAddress":"192.0.2.50")"))) << posts.last();
}

TEST_F(OverviewPageTest, gatewayUpdateRunsToItsEndAndClosingReloadsTheLanes)
{
    openOverview();
    ASSERT_TRUE(waitUntil([this] { return isPressable(QStringLiteral("GatewayUpdateButton")); }));
    tapButton(QStringLiteral("GatewayUpdateButton"));
    // The dialog stands at once; its bar is watched from the start, as the poll answers come quickly.
    auto* progress
        = root().findChild<ui::OmLinearProgressIndicator*>(QStringLiteral("GatewayUpdateProgress"));
    ASSERT_NE(progress, nullptr);
    QList<double> seen;
    ASSERT_TRUE(waitUntil(
        [&] {
            // A value is noted when it differs from the one before, so the list holds the steps of
            // the bar and not one entry per poll.
            if (seen.isEmpty() || seen.last() != progress->progress())
                seen.append(progress->progress());
            return labelText(QStringLiteral("GatewayUpdateText"))
                == QStringLiteral("The firmware of the gateways is now up-to-date.");
        },
        std::chrono::seconds(15)));
    // Halfway has to have been shown, so a bar that jumps from the start to the end fails.
    // Comparing doubles exactly works here, as 0.5 has an exact binary form.
    EXPECT_TRUE(seen.contains(0.5)) << seen.size();
    EXPECT_EQ(progress->progress(), 1.0);
    auto* dialog = find<ui::OmBaseDialog>(QStringLiteral("OmDialog"));
    EXPECT_EQ(dialog->titleLabel()->text(), QStringLiteral("Update completed"));
    // The mark comes after the update has ended, so the lanes read during the update don't count
    // as the reload that closing has to cause.
    const qsizetype mark = requestMark();
    tapButton(QStringLiteral("GatewayUpdateDialogButton"));
    EXPECT_TRUE(waitUntil(
        [&] { return !requestsLike(mark, QStringLiteral("GET rest/mods/dali/interfaces")).isEmpty(); }));
    EXPECT_TRUE(waitUntil([this] { return find(QStringLiteral("GatewayUpdateBanner")) == nullptr; }));
}

// Gateways that never come back: twenty minutes after the start the dialog tells the failure, and the state
// that offers the update again afterwards does not turn it into "done".
TEST_F(OverviewPageTest, aGatewayUpdatePastItsDeadlineShowsTheFailureUntilClosed)
{
    // The clock stands still until the test moves it, so twenty minutes can pass without waiting
    // for them.
    const auto clock = std::make_shared<foundation::ManualClock>(QDateTime(QDate(2026, 3, 2), QTime(8, 0)));
    // The old clock is taken out before the new one goes in, and both steps come before the login,
    // so that what is created afterwards gets this one.
    registry.unregister<foundation::Clock>();
    registry.registerSingleton<foundation::Clock>(clock);
    using State = test::DeviceInterfaceState;
    // The controller's answers about the gateways are scripted before the page opens, as it reads
    // them to decide whether to offer the update.
    State::of(*controller)
        .scriptGatewayUpdate({ State::Json::array({ State::gateway("Gateway hall", "192.0.2.21", true) }),
            State::Json::array({ State::gateway("Gateway hall", "192.0.2.21", false) }) });
    openOverview();
    ASSERT_TRUE(waitUntil([this] { return isPressable(QStringLiteral("GatewayUpdateButton")); }));
    const qsizetype mark = requestMark();
    tapButton(QStringLiteral("GatewayUpdateButton"));
    ASSERT_TRUE(waitUntil([this] {
        return labelText(QStringLiteral("GatewayUpdateText"))
            == QStringLiteral("The firmware of the gateways is being updated.");
    }));

    // The deadline is set once the first progress read after the start has its answer: the polls after it
    // show it was.
    ASSERT_TRUE(waitUntil([&] {
        const QStringList sent = requestsSince(mark);
        // With a regular expression, indexOf compares the whole entry, which is why the pattern
        // ends in .* to take in the rest of it.
        const qsizetype started
            = sent.indexOf(QRegularExpression(QStringLiteral("POST rest/mods/dali/ethernet/update.*")));
        return started >= 0
            && sent.mid(started)
                   .filter(QRegularExpression(QStringLiteral("^GET rest/mods/dali/ethernet/update")))
                   .size()
            >= 3;
    })) << requestsSince(mark).join(u'\n').toStdString();
    // Twenty-one minutes are one more than the limit. Moved earlier, the clock would also move the
    // deadline counted from it, and the update would not be overdue.
    clock->advance(std::chrono::minutes(21));
    const ui::FailureContent expected = ui::FailureContent::of(
        std::make_exception_ptr(domain::DomainErrorException(domain::DomainError::technicalError)),
        ui::ContextExtensions::l10n());
    ASSERT_TRUE(waitUntil([&] { return labelText(QStringLiteral("GatewayUpdateText")) == expected.message; }))
        << labelText(QStringLiteral("GatewayUpdateText")).toStdString();
    settle();
    // The text is compared a second time after the screen has settled, because a later poll could
    // still replace the failure.
    EXPECT_EQ(labelText(QStringLiteral("GatewayUpdateText")), expected.message);
    EXPECT_EQ(find<ui::OmBaseDialog>(QStringLiteral("OmDialog"))->titleLabel()->text(), expected.title);
    tapButton(QStringLiteral("GatewayUpdateDialogButton"));
    // Closing has to work from the failure as well, and the dialog's text must be gone afterwards.
    EXPECT_TRUE(waitUntil([this] { return find(QStringLiteral("GatewayUpdateText")) == nullptr; }));
}

} // namespace
