/*
 * Drives the frame around a logged-in session as a user would and checks what its menu bar, status
 * indicator, snack bars and error dialogs do. Most tests log in, let the first screen settle, then
 * provoke the shell through the test controller, the reported connectivity, or mouse and keyboard.
 * Requests sent through the application's own transport carry the controller's faults into the
 * session, and the outcome is read back from the widgets. Settling comes first so that faults,
 * delays and request counts concern the test's own steps and not the loading of the dashboard.
 * Derived fixtures change the persona or the speed of time.
 */
#include "application/quorvane_system/quorvane_connection_cubit.h"
#include "application/quorvane_system/session/session_health_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "infrastructure/rest_api/rest_caller/i_rest_caller.h"
#include "presentation/quorvane_session/root_page/menubar.h"
#include "presentation/quorvane_session/root_page/menubar_tile.h"
#include "presentation/quorvane_session/root_page/quorvane_session_root_page.h"
#include "presentation/quorvane_session/root_page/status_indicator.h"
#include "presentation/utils/om_widgets/dialogs/om_connection_error_dialogs.h"
#include "presentation/utils/om_widgets/om_button.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"
#include "presentation/utils/om_widgets/om_snack_bar_messenger.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/routes/tabs_router_view.h"
#include "support/ui/screen/screen_fixture.h"
#include "support/wait_until.h"

#include <QApplication>
#include <QTest>

namespace {

using namespace std::chrono_literals;

const QString connection = QStringLiteral("ConnectionRoute");
const QString session = QStringLiteral("QuorvaneSessionRootRoute");
const QColor green(0xFF73BC0A);

// What the frame shows and what the shell offers, as a user of the shell meets them.
class SessionShellTest : public test::ScreenFixture
{
protected:
    explicit SessionShellTest(double timeScale = 0.05)
        : ScreenFixture(timeScale)
    {
    }

    ui::Menubar* menubar() const { return find<ui::Menubar>(QStringLiteral("Menubar")); }
    ui::StatusIndicator* indicator() const
    {
        return find<ui::StatusIndicator>(QStringLiteral("StatusIndicator"));
    }
    QStringList tiles() const
    {
        QStringList names;
        for (const ui::MenubarTile* tile : menubar()->visibleTiles())
            names.append(tile->objectName());
        return names;
    }
    int activeTab() const { return sessionRoot()->tabsRouter().activeIndex(); }
    ui::OmSnackBarMessenger& snackBars() const { return *ui::OmOverlayLayer::of(&root())->messenger(); }
    // Empty when no bar is shown, so a test can wait for a bar to close with isEmpty().
    QString currentSnackBar() const
    {
        QWidget* bar = snackBars().current();
        return bar ? bar->objectName() : QString();
    }
    // Needs a bar on screen, because current() is dereferenced: wait for currentSnackBar() to give
    // a name first. A part that has no label gives an empty string.
    QString snackBarText(const QString& part) const
    {
        auto* label = snackBars().current()->findChild<ui::OmLabel*>(part);
        return label ? label->text() : QString();
    }
    std::shared_ptr<ui::OmConnectionErrorDialogs> errorDialogs() const
    {
        return ui::QuorvaneSessionRootPage::connectionErrorDialogs(*sessionRoot());
    }
    ui::OmButton* dialogButton(const QString& name) const { return find<ui::OmButton>(name); }
    // A read or write of the application's own transport, as any screen makes it.
    void send(infra::RequestType type, const QString& path, const QString& body = {})
    {
        // The answer is neither awaited nor returned; a test sees its effect on the indicator, the
        // dialogs or the snack bars.
        infra::RequestOptions options;
        options.body = body;
        foundation::fireAndForget(
            registry.get<infra::IRestCaller>()->request(type, path, std::move(options)));
    }
    std::shared_ptr<app::QuorvaneConnectionCubit> login() const
    {
        // Read from the window's root and not from the session page, so the login state can still
        // be asked once a logout has removed the session route.
        return ui::HolderProvider::read<app::QuorvaneConnectionCubit>(root());
    }
    void tap(QWidget* widget) const { QTest::mouseClick(widget, Qt::LeftButton); }
    // Everything from the controller has been read and written for the session's first screen: the
    // dashboard stands once its preload has ended.
    void settle()
    {
        // The result of the wait is not checked, so a dashboard that does not appear in time fails
        // no assertion here but shows up in the steps that follow.
        waitUntil(
            [this] { return find(QStringLiteral("DashboardPage")) != nullptr; }, std::chrono::seconds(20));
        test::waitOwnTime(std::chrono::milliseconds(200));
    }
};

TEST_F(SessionShellTest, administratorSeesFiveEntriesTheGreenIndicatorAndTheControllerInformation)
{
    logInToSessionRoot();
    EXPECT_EQ(rootStack(), QStringList({ connection, session }));
    EXPECT_EQ(tiles(),
        QStringList({ QStringLiteral("DashboardPageIcon"), QStringLiteral("StructurePageIcon"),
            QStringLiteral("DevicesPageIcon"), QStringLiteral("InputsPageIcon"),
            QStringLiteral("ScenePageIcon") }));
    EXPECT_EQ(activeTab(), 0);
    EXPECT_TRUE(find(QStringLiteral("DashboardRoute")));
    ASSERT_TRUE(indicator());
    EXPECT_EQ(indicator()->text(), QStringLiteral("Connected"));
    EXPECT_EQ(indicator()->symbolColor(), green);
    settle();

    tap(indicator());
    ASSERT_TRUE(
        waitUntil([this] { return currentSnackBar() == QStringLiteral("ConnectedQuorvaneInfoSnackBar"); }));
    EXPECT_EQ(snackBarText(QStringLiteral("OmSnackBarTitle")), QStringLiteral("Quorvane information"));
    const QStringList lines = snackBarText(QStringLiteral("OmSnackBarMessage")).split(u'\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("IP address: ") + controllerIp());
    EXPECT_EQ(lines[1], QStringLiteral("Serial number: ") + persona.serialNumber);
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Current firmware version: "))) << lines[2];
    // The widget itself is kept, because a rebuilt bar would have the same name. The second tap
    // must leave this very bar standing and put nothing in the queue behind it.
    QWidget* shown = snackBars().current();
    tap(indicator());
    QTest::qWait(50);
    EXPECT_EQ(snackBars().current(), shown);
    EXPECT_EQ(snackBars().queued(), 0);

    // Closed, a tap shows it again.
    tap(shown->findChild<QWidget*>(QStringLiteral("OmSnackBarCloseButton")));
    ASSERT_TRUE(waitUntil([this] { return currentSnackBar().isEmpty(); }));
    tap(indicator());
    EXPECT_TRUE(
        waitUntil([this] { return currentSnackBar() == QStringLiteral("ConnectedQuorvaneInfoSnackBar"); }));
}

class ControllerUserShellTest : public SessionShellTest
{
protected:
    ControllerUserShellTest() { persona = test::Persona::ethernetOnlyUser(); }
};

TEST_F(ControllerUserShellTest, seesOnlyTheOverviewAndADashForTheSerialNumber)
{
    logInToSessionRoot();
    EXPECT_EQ(tiles(), QStringList({ QStringLiteral("DashboardPageIcon") }));
    EXPECT_EQ(indicator()->text(), QStringLiteral("Connected"));
    settle();
    tap(indicator());
    ASSERT_TRUE(
        waitUntil([this] { return currentSnackBar() == QStringLiteral("ConnectedQuorvaneInfoSnackBar"); }));
    // value(1) gives an empty string when there are fewer lines, so a short message fails the
    // comparison instead of reading past the end of the list.
    EXPECT_EQ(snackBarText(QStringLiteral("OmSnackBarMessage")).split(u'\n').value(1),
        QStringLiteral("Serial number: -"));
}

TEST_F(SessionShellTest, aSlowWriteSpinsTheRingUntilItsAnswerCame)
{
    logInToSessionRoot();
    settle();
    EXPECT_FALSE(indicator()->isRingShown());
    // Set after settle(), so the loading of the first screen is not slowed as well. The ring has
    // to be caught while the answer is held back, and the session must still count as fine then:
    // slow is not broken.
    controller->setAnswerDelay(300ms);
    send(infra::RequestType::put, QStringLiteral("rest/system"), QStringLiteral("{}"));
    ASSERT_TRUE(waitUntil([this] { return indicator()->isRingShown(); }));
    EXPECT_TRUE(indicator()->isFine());
    EXPECT_TRUE(waitUntil([this] { return !indicator()->isRingShown(); }));
    EXPECT_EQ(indicator()->symbolColor(), green);
}

// A request the controller refused belongs to the page that made it, which shows it with its own retry.
TEST_F(SessionShellTest, aRefusedRequestLeavesTheSessionFine)
{
    logInToSessionRoot();
    settle();
    // Each round arms one refusal and sends one PUT without waiting for its answer. The fixed wait
    // after the loop gives the four answers time to arrive; since the test expects nothing to
    // happen, there is no condition it could wait for.
    for (const int status : { 400, 403, 404, 500 }) {
        controller->failFirst("PUT", QStringLiteral("rest/system"), status);
        send(infra::RequestType::put, QStringLiteral("rest/system"), QStringLiteral("{}"));
    }
    QTest::qWait(300);
    EXPECT_EQ(find(QStringLiteral("OmErrorDialog")), nullptr);
    EXPECT_EQ(indicator()->text(), QStringLiteral("Connected"));
}

TEST_F(SessionShellTest, aLostConnectionTurnsTheIndicatorRedAndOpensOneDialogWhoseReloadBuildsANewShell)
{
    logInToSessionRoot();
    settle();
    // The QPointer turns null when the page is destroyed, which later proves that the old shell is
    // gone. The health cubit is held on purpose beyond the page's life: it can then be asked
    // whether it was closed, and a new cubit cannot take its address and pass for the old one.
    const QPointer<ui::QuorvaneSessionRootPage> first = sessionRoot();
    const auto firstHealth = ui::HolderProvider::read<app::SessionHealthCubit>(*first);
    // Three faults are armed although the test sends a single GET, so that repeated attempts at it
    // would go unanswered as well.
    for (int tries = 0; tries < 3; ++tries)
        controller->failFirst("GET", QStringLiteral("rest/system"), test::Fault::neverAnswer);
    send(infra::RequestType::get, QStringLiteral("rest/system"));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("OmErrorDialog")) != nullptr; }, 20s));
    EXPECT_EQ(indicator()->text(), QStringLiteral("Error"));
    EXPECT_NE(indicator()->symbolColor(), green);
    QStringList texts;
    for (const ui::OmLabel* label : find(QStringLiteral("OmErrorDialog"))->findChildren<ui::OmLabel*>())
        texts.append(label->text());
    EXPECT_EQ(texts.value(0), QStringLiteral("Communication with Quorvane failed (C2)")) << texts.join(u'|');
    shoot(QStringLiteral("session_error_dialog"), test::ShotSubject::errorDialog);

    // A login the controller no longer accepts is the session's too, but one dialog stands.
    controller->injectStatus(401);
    send(infra::RequestType::get, QStringLiteral("rest/system"));
    QTest::qWait(300);
    EXPECT_EQ(errorDialogs()->openDialogs(), 1);

    // Reload: checking, the connection page, then a new shell on the dashboard with new holders.
    QStringList stacksWhileChecking;
    // The listener writes to stacksWhileChecking by reference. The list is declared before the
    // subscription and so is destroyed after it.
    const auto watching
        = login()->stream().listen([this, &stacksWhileChecking](const app::QuorvaneConnectionState& state) {
              // Records the root stack at the moment checking begins. The test expects exactly one
              // entry, "ConnectionRoute": a session page still standing would give
              // "ConnectionRoute>QuorvaneSessionRootRoute", and a second check would add another
              // entry.
              if (state.is<app::QuorvaneConnectionState::Checking>())
                  stacksWhileChecking.append(rootStack().join(u'>'));
          });
    ASSERT_TRUE(dialogButton(QStringLiteral("ErrorDialogReloadButton"))->isPressable());
    tap(dialogButton(QStringLiteral("ErrorDialogReloadButton")));
    EXPECT_TRUE(waitUntil([&stacksWhileChecking] { return !stacksWhileChecking.isEmpty(); }));
    EXPECT_EQ(stacksWhileChecking, QStringList({ connection }));
    // The stack ends with the same two names it had before the reload, so the names alone could
    // match the old shell. Waiting for first to become null as well makes sure that the session
    // found is a new one.
    ASSERT_TRUE(waitUntil(
        [this, &first] {
            return !first && rootStack() == QStringList({ connection, session })
                && find(QStringLiteral("Menubar"));
        },
        20s));
    EXPECT_EQ(activeTab(), 0);
    EXPECT_NE(ui::HolderProvider::read<app::SessionHealthCubit>(*sessionRoot()), firstHealth);
    EXPECT_TRUE(firstHealth->isClosed());
    EXPECT_TRUE(waitUntil([this] { return find(QStringLiteral("OmErrorDialog")) == nullptr; }));
    EXPECT_EQ(currentSnackBar(), QString());
    EXPECT_EQ(indicator()->text(), QStringLiteral("Connected"));
}

TEST_F(SessionShellTest, backSwitchesToTheDashboardThereLogsOutAndEscapeDoesNothing)
{
    logInToSessionRoot();
    settle();
    tap(find(QStringLiteral("StructurePageIcon")));
    ASSERT_EQ(activeTab(), 1);
    EXPECT_TRUE(waitUntil([this] { return find(QStringLiteral("StructureOverviewPage")) != nullptr; }));
    // Alt+Left is the back key here, and what it does depends on the tab: from the structure tab
    // (1) it goes to the dashboard (0), and the same key pressed on the dashboard further down
    // ends the session. The mouse's back button is tried from the scenes tab (4).
    QTest::keyClick(sessionRoot(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(activeTab(), 0);
    EXPECT_EQ(menubar()->currentPage(), ui::MenubarPageId::dashboard);

    tap(find(QStringLiteral("ScenePageIcon")));
    ASSERT_EQ(activeTab(), 4);
    QTest::mouseClick(find(QStringLiteral("SceneOverviewRoute")), Qt::BackButton);
    EXPECT_EQ(activeTab(), 0);

    QTest::keyClick(sessionRoot(), Qt::Key_Escape);
    QTest::qWait(100);
    EXPECT_EQ(rootStack(), QStringList({ connection, session }));
    EXPECT_TRUE(login()->state().is<app::QuorvaneConnectionState::Authorized>());

    QTest::keyClick(sessionRoot(), Qt::Key_Left, Qt::AltModifier);
    ASSERT_TRUE(waitUntil([this] { return rootStack() == QStringList({ connection }); }));
    EXPECT_TRUE(
        waitUntil([this] { return login()->state().is<app::QuorvaneConnectionState::Unauthorized>(); }));
    // Counted once the login is unauthorized. The number must not grow during the next 300 ms,
    // which shows that nothing of the closed session goes on asking the controller.
    const qsizetype requests = controller->requests().size();
    QTest::qWait(300);
    EXPECT_EQ(controller->requests().size(), requests);
}

// After the login nothing else claims the keyboard, so it starts where a keyboard user needs it: on the bar.
TEST_F(SessionShellTest, theKeyboardStartsOnTheMenuBarAndItsKeysOpenPages)
{
    logInToSessionRoot();
    settle();
    // A function and not a stored pointer, because the focus moves with the keys sent below and
    // each step must act on the widget that has it now.
    const auto focused = [] { return QApplication::focusWidget(); };
    ASSERT_TRUE(waitUntil([&] { return focused() == find(QStringLiteral("DashboardPageIcon")); }))
        << (focused() ? focused()->objectName().toStdString() : "nothing");

    QTest::keyClick(focused(), Qt::Key_Tab);
    ASSERT_EQ(focused(), find(QStringLiteral("StructurePageIcon")));
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_EQ(activeTab(), 1);
    EXPECT_EQ(menubar()->currentPage(), ui::MenubarPageId::structure);

    // Focus is set directly instead of tabbing past the tiles between. Return was tried on the
    // structure tile, so Space is tried on this one; both must open the page.
    find(QStringLiteral("ScenePageIcon"))->setFocus(Qt::TabFocusReason);
    QTest::keyClick(focused(), Qt::Key_Space);
    EXPECT_EQ(activeTab(), 4);
}

class NetworkChangeTest : public SessionShellTest
{
protected:
    ui::OmButton* shownReload() const { return dialogButton(QStringLiteral("ErrorDialogReloadButton")); }
};

TEST_F(NetworkChangeTest, aLostNetworkGivesAnInertReloadAndTheNetworkOfTheLoginAWorkingOne)
{
    logInToSessionRoot();
    settle();
    connectivity->report({ infra::ConnectivityKind::none });
    ASSERT_TRUE(waitUntil([this] { return shownReload() != nullptr; }));
    EXPECT_FALSE(shownReload()->isPressable());
    shoot(QStringLiteral("session_network_error_dialog"), test::ShotSubject::errorDialog);

    // Both states offer a button of the same name, so the test waits until the old one is
    // destroyed and another is found. The count of one then shows that the dialog was replaced and
    // not covered by a second.
    QPointer<ui::OmButton> previous = shownReload();
    connectivity->report({ infra::ConnectivityKind::ethernet });
    ASSERT_TRUE(waitUntil([this, &previous] { return !previous && shownReload(); }));
    EXPECT_TRUE(shownReload()->isPressable());
    EXPECT_EQ(errorDialogs()->openDialogs(), 1);
}

// Time runs faster here, so the error snack bar's five minutes pass in the test.
class ForeignChangeTest : public SessionShellTest
{
protected:
    // At 0.01 the five minutes shrink to 3 s, well within the 10 s the test waits for the bar to
    // go. At the default scale of 0.05 they would take 15 s.
    ForeignChangeTest()
        : SessionShellTest(0.01)
    {
    }
};

TEST_F(ForeignChangeTest, theErrorSnackBarStandsUntilItsTimeThenTheSessionIsFineAndSilenced)
{
    logInToSessionRoot();
    settle();
    controller->foreignChange(QStringLiteral("someone-else"));
    send(infra::RequestType::get, QStringLiteral("rest/system"));
    ASSERT_TRUE(waitUntil([this] { return currentSnackBar() == QStringLiteral("ErrorSnackBar"); }));
    QWidget* bar = snackBars().current();
    EXPECT_EQ(snackBarText(QStringLiteral("OmSnackBarTitle")),
        QStringLiteral("The configuration has changed in the meantime (C7)"));
    EXPECT_EQ(indicator()->text(), QStringLiteral("Error"));
    shoot(QStringLiteral("session_error_snack_bar"));

    // Neither another state nor a tab change (which builds a new frame) takes the bar away, and no
    // information bar joins it.
    tap(indicator());
    tap(find(QStringLiteral("DevicesPageIcon")));
    controller->injectStatus(500);
    send(infra::RequestType::get, QStringLiteral("rest/system"));
    QTest::qWait(200);
    EXPECT_EQ(snackBars().current(), bar);
    EXPECT_EQ(snackBars().queued(), 0);
    EXPECT_EQ(find(QStringLiteral("OmErrorDialog")), nullptr);

    ASSERT_TRUE(waitUntil([this] { return currentSnackBar().isEmpty(); }, 10s));
    EXPECT_TRUE(waitUntil([this] { return indicator()->text() == QStringLiteral("Connected"); }));
    // A second change from another name, after the first bar has run out. It must neither bring
    // the error bar back nor turn the indicator, which is what silenced means in the test's name.
    controller->foreignChange(QStringLiteral("someone-else-again"));
    send(infra::RequestType::get, QStringLiteral("rest/system"));
    QTest::qWait(300);
    EXPECT_NE(currentSnackBar(), QStringLiteral("ErrorSnackBar"));
    EXPECT_EQ(indicator()->text(), QStringLiteral("Connected"));
}

// The three arrangements, from the window's size.
TEST_F(SessionShellTest, arrangementsFollowTheWindow)
{
    logInToSessionRoot();
    settle();
    // The bar is 70 pixels thick in each arrangement. In the wide window it fills the left edge
    // over the full height of 900; in the others it lies along the bottom, so its top is the
    // height less 70: 1200 - 70 = 1130 and 800 - 70 = 730.
    const struct
    {
        const char* name;
        QSize window;
        QRect bar;
    } rows[] = {
        { "session_rail", { 1280, 900 }, { 0, 0, 70, 900 } },
        { "session_bottom_bar", { 900, 1200 }, { 0, 1130, 900, 70 } },
        { "session_phone", { 420, 800 }, { 0, 730, 420, 70 } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        root().resize(row.window);
        QTest::qWait(50);
        EXPECT_EQ(menubar()->geometry(), row.bar);
        // One comparison covers both cases: the indicator must exist in the first two arrangements
        // and be absent in the phone's.
        EXPECT_EQ(indicator() != nullptr, QString::fromLatin1(row.name) != QStringLiteral("session_phone"));
        shoot(QString::fromLatin1(row.name));
    }
}

} // namespace
