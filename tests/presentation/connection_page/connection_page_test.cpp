/*
 * Drives the connection page as a user would, with key presses and clicks on widgets found by
 * object name, and checks what the page, the router stack, the stored logins, the pinned
 * certificates and the simulated controller's request log say afterwards. The fixture swaps
 * discovery and secure storage in the registry during set-up, so a test must change registrations,
 * pins or preferences before openPage() starts the application. From there a test fills a form or
 * announces a controller, submits, waits for a state or a dialog and then asserts. Since logins,
 * lookups and dialogs finish in later turns of the event loop, results are mostly polled with
 * waitUntil(), and fixed waits serve to give late work a chance to show itself.
 */
#include "application/quorvane_system/permission_rationale_cubit.h"
#include "application/quorvane_system/quorvane_connection_cubit.h"
#include "application/quorvane_system/quorvane_discovery_cubit.h"
#include "domain/platform/permission_rationale_adapter.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/streams/stream_subscription.h"
#include "infrastructure/platform_adapters/connectivity/connectivity_kind.h"
#include "infrastructure/quorvane_connection/certificate_pin_store.h"
#include "infrastructure/stored_credentials/connection_preferences.h"
#include "infrastructure/stored_credentials/keychain_store.h"
#include "infrastructure/stored_credentials/om_stored_credentials.h"
#include "infrastructure/stored_credentials/secure_store_error.h"
#include "presentation/connection_page/certificate_dialogs.h"
#include "presentation/connection_page/login_form.h"
#include "presentation/utils/om_widgets/inputs/om_auto_complete_text_field.h"
#include "presentation/utils/om_widgets/inputs/om_password_input_field.h"
#include "presentation/utils/om_widgets/om_check_box.h"
#include "presentation/utils/om_widgets/om_context_menu.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"
#include "presentation/utils/om_widgets/om_snack_bar_messenger.h"
#include "presentation/utils/om_widgets/om_tab.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/routes/router_view.h"
#include "support/controller/test_certificate.h"
#include "support/run_task.h"
#include "support/stand_in_discovery.h"
#include "support/ui/screen/screen_fixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QUuid>

#include <functional>
#include <optional>

namespace {

using namespace std::chrono_literals;
using ui::OmPasswordInputField;
using ui::OmTextInputField;

// Route names as rootStack() lists them, bottom first. A successful login pushes the session on
// top of the connection page, so the stack reads { connection, session } and the page is still
// there to return to.
const QString session = QStringLiteral("QuorvaneSessionRootRoute");
const QString connection = QStringLiteral("ConnectionRoute");

// The connection page over the real registrations, a simulated controller and a Secret Service of the
// test's own; the controllers found on the network are the test's.
class ConnectionPageTest : public test::ScreenFixture
{
protected:
    // The base set-up has to run first, because it fills the registry whose entries are replaced
    // here. Nothing may ask for discovery or secure storage before the replacements are in place.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        registry.unregister<domain::QuorvaneDiscoveryAdapter>();
        // The lambda holds a copy of the shared pointer, so the application works with the very
        // object on which the tests call announce() and read the stops.
        registry.registerLazySingleton<domain::QuorvaneDiscoveryAdapter>(
            [found = discovery] { return found; });
        // Each test keeps its logins apart from every other test's.
        registry.unregister<infra::SecureStorage>();
        // The service name is made in the capture, once when the lambda is created and not when it
        // is called. However often the factory runs within a test, it opens the same service, so a
        // login stored before restartApplication() can be found after it.
        registry.registerLazySingleton<infra::SecureStorage>(
            [service
                = QStringLiteral("quorvane-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces)] {
                return std::make_shared<infra::OmStoredCredentials>(
                    std::make_shared<infra::KeychainStore>(service));
            });
    }

    // An ASSERT in here ends this helper but not the test that called it. Tests that must not go
    // on after a failed opening have to check for fatal failures themselves, as
    // KeyboardAfterLoginTest does with ASSERT_NO_FATAL_FAILURE.
    void openPage(infra::ConnectivityKinds kinds = { infra::ConnectivityKind::ethernet })
    {
        startApplication();
        // The connectivity is reported after the start, so the page meets it as a change and not
        // as something known beforehand.
        connectivity->report(kinds);
        ASSERT_TRUE(waitUntil([this] { return rootStack() == QStringList { connection } && page(); }));
        // Without a network the page shows its "not connected" view and has no tabs, so waiting
        // for them would run into the timeout.
        if (kinds != infra::ConnectivityKinds { infra::ConnectivityKind::none }) {
            ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("ConnectionPageTabs")) != nullptr; }));
        }
        // A few more turns of the event loop, because the typed-address form is built after the
        // tabs can already be found.
        QTest::qWait(20);
    }
    // Null while no connection page exists, which is how openPage() tells that the page has been
    // built.
    QWidget* page() const { return find(QStringLiteral("ConnectionPage")); }
    // The tab at index 1 holds the typed-address form. The tabs must already exist, as the result
    // of the search is used unchecked.
    void showManualTab() const
    {
        find<ui::OmTabBar>(QStringLiteral("ConnectionPageTabs"))->setCurrentIndex(1);
    }

    OmTextInputField* field(const QString& name) const { return find<OmTextInputField>(name); }
    // A missing error and an empty one both come out as an empty string, so callers need one
    // isEmpty() check. The field itself must exist.
    QString errorUnder(const QString& name) const { return field(name)->errorText().value_or(QString()); }
    static void type(OmTextInputField* into, const QString& text)
    {
        // With everything selected the first key replaces the old content; otherwise "10.0.7"
        // typed over an earlier address would be added to it. An empty text sends no key and so
        // leaves the old content where it was.
        into->lineEdit()->selectAll();
        QTest::keyClicks(into->lineEdit(), text);
    }
    // Fills the manual form and presses Enter in its password field.
    void connectManually(const QString& address, const QString& password, bool remember = false)
    {
        showManualTab();
        type(field(QStringLiteral("InsertCredentialsIpAddressInputField")), address);
        // A typed address starts a lookup of its stored login, which may fill in the user name and
        // password. The pause lets that happen before the test types its own values, which a late
        // answer could otherwise replace.
        QTest::qWait(20);
        type(field(QStringLiteral("InsertCredentialsUsernameInputField")), persona.user);
        type(field(QStringLiteral("InsertCredentialsPasswordInputField")), password);
        auto* box = find<ui::OmCheckBox>(QStringLiteral("InsertCredentialsCheckBox"));
        // The box keeps its state between two calls in one test, so it is toggled only when it
        // differs: a second call with remember set leaves a ticked box ticked.
        if (box->isChecked() != remember)
            box->toggle();
        QTest::keyClick(
            field(QStringLiteral("InsertCredentialsPasswordInputField"))->lineEdit(), Qt::Key_Return);
    }
    // The holder that the page itself listens to, read from the widget tree. Taking one from the
    // registry gives another holder, with a state of its own, which one test below relies on.
    std::shared_ptr<app::QuorvaneConnectionCubit> login() const
    {
        return ui::HolderProvider::read<app::QuorvaneConnectionCubit>(root());
    }
    std::shared_ptr<infra::ConnectionPreferences> preferences()
    {
        return registry.get<infra::ConnectionPreferences>();
    }
    bool authorized() const { return login()->state().is<app::QuorvaneConnectionState::Authorized>(); }

public:
    // The manual form with the controller's address typed in again, which looks up its stored login.
    void showTypedAddress()
    {
        // Public, like showFoundController(), because the lambdas in the LoginPath values call it
        // from outside the class.
        showManualTab();
        // Retyping passes through partial addresses, so the field really changes and the lookup
        // runs again even though the final text is the one it had before.
        type(field(QStringLiteral("InsertCredentialsIpAddressInputField")), controllerIp());
    }
    // The password dialog of the one found controller, opened anew.
    void showFoundController()
    {
        // An earlier dialog has to be gone before the row is pressed again. Otherwise the last
        // wait below would be met at once by the old dialog's password field, and the caller would
        // type into a widget about to be destroyed.
        if (QWidget* open = find(QStringLiteral("OmDialog"))) {
            QTest::keyClick(open, Qt::Key_Escape);
            ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("OmDialog")) == nullptr; }));
        }
        ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("QuorvaneServiceListItem")) != nullptr; }));
        // With several rows this would press whichever one find() returns, so callers announce a
        // single controller.
        QTest::keyClick(find(QStringLiteral("QuorvaneServiceListItem")), Qt::Key_Return);
        ASSERT_TRUE(waitUntil(
            [this] { return find(QStringLiteral("InsertPasswordDialogPasswordInputField")) != nullptr; }));
    }

protected:
    // Nothing at all may reach the controller before its certificate is trusted.
    qsizetype requestsReceived() const { return controller->requests().size(); }

    // Created with the fixture object, thus before SetUp() copies the pointer into the registry's
    // factory.
    std::shared_ptr<test::StandInDiscovery> discovery = std::make_shared<test::StandInDiscovery>();
};

// Goes from offline to online and back. In both directions the old view must be gone when the new
// one is there, and discovery has to follow: it searches once there is a network and is stopped
// when the network is lost.
TEST_F(ConnectionPageTest, followsTheNetworkConnectivity)
{
    openPage({ infra::ConnectivityKind::none });
    EXPECT_TRUE(find(QStringLiteral("WifiNotConnectedTitle")));
    EXPECT_FALSE(find(QStringLiteral("searchingText")));
    shoot(QStringLiteral("connection_page_not_connected"));

    connectivity->report({ infra::ConnectivityKind::ethernet });
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("searchingText")) != nullptr; }));
    EXPECT_FALSE(find(QStringLiteral("WifiNotConnectedTitle")));
    // The search is waited for separately from its text, because the view and the discovery state
    // need not change in the same turn.
    EXPECT_TRUE(waitUntil([this] {
        return ui::HolderProvider::read<app::QuorvaneDiscoveryCubit>(root())
            ->state()
            .is<app::QuorvaneDiscoveryState::Searching>();
    }));

    connectivity->report({ infra::ConnectivityKind::none });
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("WifiNotConnectedTitle")) != nullptr; }));
    // Any count above zero will do; the test asks that discovery was stopped, not how often.
    EXPECT_TRUE(waitUntil([this] { return discovery->stops > 0; }));
}

// The typed-address form comes a turn after the page's first picture; a user as quick as the turn who chooses
// its tab gets it at once.
TEST_F(ConnectionPageTest, theTypedAddressTabChosenAsThePageAppearsShowsItsForm)
{
    // Started by hand and not through openPage(), whose closing wait would give the page the very
    // turns this test wants to withhold.
    startApplication();
    connectivity->report({ infra::ConnectivityKind::ethernet });
    QElapsedTimer waited;
    waited.start();
    // Turn by turn, so that the tab is chosen in the first turn after the one that built the page.
    while (!find(QStringLiteral("ConnectionPageTabs")) && waited.elapsed() < 10'000)
        QCoreApplication::processEvents();
    // No event is processed between choosing the tab and looking for the field, so the choice
    // itself must bring the form into being; a form built in a later turn would be missing here.
    showManualTab();
    auto* address = field(QStringLiteral("InsertCredentialsIpAddressInputField"));
    ASSERT_TRUE(address);
    // Asks whether the field would show if the page did. A form that exists but still sits behind
    // the other tab gives false.
    EXPECT_TRUE(address->isVisibleTo(page()));
}

// Announces two controllers and looks at the list twice: inside the state change that brings the
// second row, and again when all has settled. The first look catches rows that exist but are not
// yet shown or focused, which a later check would miss.
TEST_F(ConnectionPageTest, foundControllersAreRowsTheKeyboardStartsAt)
{
    openPage();
    // What the list shows in the step its rows arrive (this listener hears the state after the page): a key
    // pressed from then on must reach a row on screen.
    std::optional<bool> arrivedShown;
    // Both values stay empty until two rows have been seen, so "not arrived" can be told from
    // "arrived, but hidden" or "arrived without focus".
    std::optional<bool> arrivedFocused;
    const auto found = ui::HolderProvider::read<app::QuorvaneDiscoveryCubit>(root());
    // Declared after the two optionals its callback writes to, so it is destroyed before them and
    // the callback cannot reach them once they are gone. The subscription has to be kept in a
    // variable for as long as the test wants to hear states.
    const foundation::StreamSubscription arrival
        = found->stream().listen([&](const app::QuorvaneDiscoveryState&) {
              const auto rows = root().findChildren<QWidget*>(QStringLiteral("QuorvaneServiceListItem"));
              // The state after the first announcement has one row and is passed over. Once a
              // value is recorded, later states leave it alone, so what is kept is the very first
              // moment with both rows.
              if (rows.size() == 2 && !arrivedShown) {
                  arrivedShown = rows.at(0)->isVisible() && rows.at(1)->isVisible();
                  arrivedFocused = rows.at(0)->hasFocus();
              }
          });
    // The two advertisements differ in what the list has to show: this one is configured and has a
    // host name of its own, while the next has the factory's host name and no configuration step
    // set.
    discovery->announce(domain::QuorvaneAdvertisement({ .configStep = domain::ConfigStep::configFinished,
        .hostname = QStringLiteral("Hall-3"),
        .id = QStringLiteral("00:11:22:33:44:55"),
        .ip = controllerIp(),
        .product = QStringLiteral("Quorvane Apex"),
        .serialNumber = persona.serialNumber }));
    discovery->announce(domain::QuorvaneAdvertisement({ .hostname = QStringLiteral("quorvane"),
        .id = QStringLiteral("66:77:88:99:AA:BB"),
        .ip = QStringLiteral("127.0.0.9"),
        .product = QStringLiteral("Quorvane"),
        .serialNumber = QStringLiteral("SN-2") }));
    // An ASSERT, since the values are read through the optionals below, which must not be done
    // while they are empty.
    ASSERT_TRUE(waitUntil([&] { return arrivedShown.has_value(); }));
    EXPECT_TRUE(*arrivedShown)
        << "the rows came a turn of the event loop after the list had lost the old ones";
    EXPECT_TRUE(*arrivedFocused);
    const auto rows = root().findChildren<QWidget*>(QStringLiteral("QuorvaneServiceListItem"));
    EXPECT_EQ(find<ui::OmLabel>(QStringLiteral("QuorvaneServiceDiscoveryStatus"))->text(),
        QStringLiteral("2 systems found..."));
    EXPECT_TRUE(rows.at(0)->hasFocus());
    // Named by host name, or by id while the host name is the factory's; only the first is set up.
    EXPECT_TRUE(rows.at(0)->findChild<QWidget*>(QStringLiteral("ConfiguredMark"))->isVisible());
    EXPECT_FALSE(rows.at(1)->findChild<QWidget*>(QStringLiteral("ConfiguredMark"))->isVisible());
    QStringList names;
    // The first label in each row is its title. The second controller is called by its id,
    // "66:77:88:99:AA:BB", because "quorvane" would not tell it from another one fresh from the
    // factory.
    for (QWidget* row : rows)
        names.append(row->findChildren<ui::OmLabel*>().at(0)->text());
    EXPECT_EQ(names, QStringList({ QStringLiteral("Hall-3"), QStringLiteral("66:77:88:99:AA:BB") }));
    shoot(QStringLiteral("connection_page_found"));

    // Space opens the password dialog here, while other tests use Enter on a row; between them
    // both keys are covered.
    QTest::keyClick(rows.at(0), Qt::Key_Space);
    ASSERT_TRUE(waitUntil(
        [this] { return find(QStringLiteral("InsertPasswordDialogPasswordInputField")) != nullptr; }));
    auto* password = find<OmPasswordInputField>(QStringLiteral("InsertPasswordDialogPasswordInputField"));
    // Polled, because the dialog's field can be found before the keyboard focus has reached it.
    EXPECT_TRUE(waitUntil([password] { return password->lineEdit()->hasFocus(); }));
    shoot(QStringLiteral("password_dialog"));
}

// Runs both cases through one open page. A refusal by the controller must mark the password alone
// and a malformed address must mark the address alone, so each case checks the presence of one
// error and the absence of the other.
TEST_F(ConnectionPageTest, loginFailuresShowUnderTheRightField)
{
    // With the certificate already pinned no certificate dialog comes between submitting and the
    // answer, and the wrong password really gets as far as being refused.
    pinControllerCertificate();
    struct Case
    {
        const char* name;
        QString address;
        QString password;
        bool addressError;
        bool passwordError;
    };
    openPage();
    // In the second row the password is right and "10.0.7" has three parts where an IPv4 address
    // has four, so the only thing to complain about is the address.
    for (const Case& row : std::initializer_list<Case> {
             { "wrong password", controllerIp(), QStringLiteral("wrong-one"), false, true },
             { "three-part address", QStringLiteral("10.0.7"), persona.password, true, false },
         }) {
        SCOPED_TRACE(row.name);
        showManualTab();
        // Takes away the errors of the previous row. If they were still there, the wait after the
        // login could be met by the old error before the new login had failed.
        login()->resetFailureEvent();
        ASSERT_TRUE(waitUntil([this] {
            return errorUnder(QStringLiteral("InsertCredentialsIpAddressInputField")).isEmpty()
                && errorUnder(QStringLiteral("InsertCredentialsPasswordInputField")).isEmpty();
        }));
        connectManually(row.address, row.password);
        // The state alone is not enough, as the fields may show their error a little after it has
        // changed. Either field counts here, so that an error under the wrong one fails the checks
        // below and not this wait.
        ASSERT_TRUE(waitUntil([this] {
            return login()->state().is<app::QuorvaneConnectionState::Unauthorized>()
                && (field(QStringLiteral("InsertCredentialsIpAddressInputField"))->errorText()
                    || field(QStringLiteral("InsertCredentialsPasswordInputField"))->errorText());
        }));
        EXPECT_EQ(
            !errorUnder(QStringLiteral("InsertCredentialsIpAddressInputField")).isEmpty(), row.addressError);
        EXPECT_EQ(
            !errorUnder(QStringLiteral("InsertCredentialsPasswordInputField")).isEmpty(), row.passwordError);
    }
    shoot(QStringLiteral("connection_page_manual_error"));
}

// An error speaks of the values of the login that failed: changing one of them takes away what no longer
// holds.
TEST_F(ConnectionPageTest, anErrorLeavesOnceTheValueItSpeaksOfIsEdited)
{
    // Pinned, so that the rows with a valid address fail on their password and not on an unknown
    // certificate.
    pinControllerCertificate();
    const QString addressField = QStringLiteral("InsertCredentialsIpAddressInputField");
    const QString usernameField = QStringLiteral("InsertCredentialsUsernameInputField");
    const QString passwordField = QStringLiteral("InsertCredentialsPasswordInputField");
    struct Case
    {
        const char* name;
        QString address;
        QString edited;
        // These two say whether an error may still stand after the edit. The first counts only if
        // there was an address error to begin with.
        bool addressErrorLeft;
        bool passwordErrorLeft;
    };
    openPage();
    // A password is wrong for a certain user at a certain address, so editing any of the three
    // clears its error. An address error depends on the address alone, which is why it outlives an
    // edit of the password in the last row.
    for (const Case& row : std::initializer_list<Case> {
             { "wrong password, password edited", controllerIp(), passwordField, false, false },
             { "wrong password, user name edited", controllerIp(), usernameField, false, false },
             { "wrong password, address edited", controllerIp(), addressField, false, false },
             { "wrong address, address edited", QStringLiteral("10.0.7"), addressField, false, false },
             { "wrong address, password edited", QStringLiteral("10.0.7"), passwordField, true, false },
         }) {
        SCOPED_TRACE(row.name);
        showManualTab();
        login()->resetFailureEvent();
        ASSERT_TRUE(waitUntil(
            [&] { return errorUnder(addressField).isEmpty() && errorUnder(passwordField).isEmpty(); }));
        // The same wrong password goes with each row, so the address decides which of the two
        // errors appears.
        connectManually(row.address, QStringLiteral("wrong-one"));
        ASSERT_TRUE(waitUntil([&] {
            return login()->state().is<app::QuorvaneConnectionState::Unauthorized>()
                && !(errorUnder(addressField) + errorUnder(passwordField)).isEmpty();
        }));
        // Read before the edit, because the expectation below builds on it. For a wrong password
        // this is false and the address has to stay without an error whatever the row says.
        const bool addressErrorShown = !errorUnder(addressField).isEmpty();
        // End drops a selection the form may have made, so the next key adds to the value and does
        // not replace it: "wrong-one" becomes "wrong-one1" and "10.0.7" becomes "10.0.71".
        QTest::keyClick(field(row.edited)->lineEdit(), Qt::Key_End);
        QTest::keyClicks(field(row.edited)->lineEdit(), QStringLiteral("1"));
        // In the last row this is true && true, so the address error must still stand; with the
        // address itself edited it is true && false, so it must be gone.
        EXPECT_EQ(!errorUnder(addressField).isEmpty(), addressErrorShown && row.addressErrorLeft);
        EXPECT_EQ(!errorUnder(passwordField).isEmpty(), row.passwordErrorLeft);
    }
}

// A secure store that answers, but refuses to keep what it is given (a locked keyring, a full disk).
class RefusingStore : public infra::SecureKeyValueStore
{
public:
    // Finding nothing is an ordinary answer, so the store counts as present and "Remember
    // password" stays on offer. The refusal comes later, when a login is to be written.
    QCoro::Task<std::optional<QString>> read(QString) override { co_return std::nullopt; }
    QCoro::Task<> write(QString, QString) override
    {
        throw infra::SecureStoreError(QStringLiteral("The keyring is locked"));
        // Not reached, but it makes this function a coroutine. The error is therefore kept in the
        // task and thrown where the task is awaited, as with a store that fails while writing, and
        // not out of the call itself.
        co_return;
    }
    QCoro::Task<> remove(QString) override { co_return; }
};

// The user counts on finding the password next time: a store that refuses it is told, not only logged.
TEST_F(ConnectionPageTest, aPasswordTheStoreRefusesIsToldAfterTheLogin)
{
    // Replaces the registration made in SetUp(). It has to come before openPage(), so that the
    // application is built on the refusing store.
    registry.unregister<infra::SecureStorage>();
    registry.registerLazySingleton<infra::SecureStorage>(
        [] { return std::make_shared<infra::OmStoredCredentials>(std::make_shared<RefusingStore>()); });
    pinControllerCertificate();
    openPage();
    connectManually(controllerIp(), persona.password, true);
    // The refusal must not spoil the login: the session opens as usual, and the message is shown
    // over it.
    ASSERT_TRUE(waitUntil([this] { return rootStack() == QStringList({ connection, session }); }));
    // Gives an empty string while there is no message bar or it lacks that part, so it can be
    // polled from the moment the login is done.
    const auto shown = [this](const QString& part) {
        QWidget* bar = ui::OmOverlayLayer::of(&root())->messenger()->current();
        auto* label = bar ? bar->findChild<ui::OmLabel*>(part) : nullptr;
        return label ? label->text() : QString();
    };
    EXPECT_TRUE(waitUntil([&] {
        return shown(QStringLiteral("OmSnackBarMessage"))
            == QStringLiteral("The password could not be remembered: the secure storage of this computer did "
                              "not accept it.");
    })) << shown(QStringLiteral("OmSnackBarMessage")).toStdString();
}

// Follows one login through its whole life: refused and not stored, accepted and stored, then read
// back by a restarted application. The order matters, as the first check needs a store in which
// nothing has been kept yet.
TEST_F(ConnectionPageTest, aRememberedLoginIsStoredAfterSuccessOnlyAndComesBackMasked)
{
    pinControllerCertificate();
    openPage();
    connectManually(controllerIp(), QStringLiteral("wrong-one"), true);
    ASSERT_TRUE(
        waitUntil([this] { return login()->state().is<app::QuorvaneConnectionState::Unauthorized>(); }));
    // That nothing is written cannot be waited for as a condition, so a mistaken write gets 50 ms
    // to happen before the store is read.
    QTest::qWait(50);
    EXPECT_EQ(test::valueOf(preferences()->getCredentialsForIpAddress(controllerIp())), std::nullopt);

    connectManually(controllerIp(), persona.password, true);
    ASSERT_TRUE(waitUntil([this] { return rootStack() == QStringList({ connection, session }); }));
    // Polled, because the login may be written after the session route has been pushed.
    ASSERT_TRUE(waitUntil([this] {
        return test::valueOf(preferences()->getCredentialsForIpAddress(controllerIp())).has_value();
    }));
    EXPECT_EQ(
        test::valueOf(preferences()->getCredentialsForIpAddress(controllerIp()))->password, persona.password);

    // Logged out, then the application starts again: the last address, its login, masked.
    test::runTask(login()->disconnect());
    restartApplication();
    // openPage() cannot be used here, as it would start the application a second time. The
    // connectivity therefore has to be reported by hand before the tabs can appear.
    connectivity->report({ infra::ConnectivityKind::ethernet });
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("ConnectionPageTabs")) != nullptr; }));
    showManualTab();
    auto* password = find<OmPasswordInputField>(QStringLiteral("InsertCredentialsPasswordInputField"));
    // The stored login is looked up asynchronously, so the password is awaited first; the address
    // and the check box are read once it has arrived.
    ASSERT_TRUE(waitUntil([password, this] { return password->text() == persona.password; }));
    EXPECT_EQ(field(QStringLiteral("InsertCredentialsIpAddressInputField"))->text(), controllerIp());
    EXPECT_TRUE(find<ui::OmCheckBox>(QStringLiteral("InsertCredentialsCheckBox"))->isChecked());
    // A password that came from the store is masked and its reveal button is disabled, so someone
    // at an unattended computer cannot read it off the form.
    EXPECT_TRUE(password->isObscured());
    EXPECT_FALSE(password->visibilityAction()->isEnabled());
    // Only what the user typed can be shown.
    password->lineEdit()->selectAll();
    // The typing replaces the whole selected text. When the reveal button comes alive, nothing of
    // the stored password is left in the field to be shown.
    QTest::keyClicks(password->lineEdit(), QStringLiteral("typed"));
    EXPECT_TRUE(password->visibilityAction()->isEnabled());
    shoot(QStringLiteral("connection_page_manual_restored"));
}

TEST_F(ConnectionPageTest, typedAddressesJoinTheHistory)
{
    pinControllerCertificate();
    openPage();
    connectManually(controllerIp(), persona.password);
    ASSERT_TRUE(waitUntil([this] { return authorized(); }));
    // Depending on how far the login has come, the session may already cover the page and the
    // field may not be found.
    auto* address = find<ui::OmAutoCompleteTextField>(QStringLiteral("InsertCredentialsIpAddressInputField"));
    if (!address) {
        // The session must have been pushed before the pop. Popping earlier would act on a stack
        // that holds just the connection page.
        ASSERT_TRUE(waitUntil([this] { return rootStack().size() == 2; }));
        root().rootRouter().pop();
        showManualTab();
        address = find<ui::OmAutoCompleteTextField>(QStringLiteral("InsertCredentialsIpAddressInputField"));
    }
    ASSERT_TRUE(address);
    // The newly used address joins at the end, after two that are on offer without this test
    // having typed them.
    EXPECT_TRUE(waitUntil([address, this] {
        return address->panel()->options()
            == QStringList(
                { QStringLiteral("192.168.42.10"), QStringLiteral("192.168.193.1"), controllerIp() });
    }));
}

// Nothing is pinned here, so the login stops at the certificate. The test goes through both
// answers and checks the pin and the request count, since a dialog that looks right would be of no
// use if the login had already been sent behind it.
TEST_F(ConnectionPageTest, unknownCertificateIsConfirmedBeforeAnythingIsSigned)
{
    openPage();
    connectManually(controllerIp(), persona.password);
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("CertificateDialog")) != nullptr; }));
    auto* shown = find<QLabel>(QStringLiteral("CertificateFingerprint"));
    ASSERT_TRUE(shown);
    // The label breaks the fingerprint over several lines to fit the dialog; the breaks are taken
    // out before comparing.
    EXPECT_EQ(QString(shown->text()).remove(u'\n'), test::TestCertificate::primary().fingerprint);
    // Plain text keeps the label from reading its content as markup, and being selectable lets the
    // user copy the fingerprint and compare it elsewhere.
    EXPECT_EQ(shown->textFormat(), Qt::PlainText);
    EXPECT_TRUE(shown->textInteractionFlags() & Qt::TextSelectableByMouse);
    EXPECT_EQ(requestsReceived(), 0);
    shoot(QStringLiteral("certificate_dialog"));

    // Cancel: nothing pinned, nothing sent.
    QTest::keyClick(find(QStringLiteral("CertificateDialog")), Qt::Key_Escape);
    // The dialog must be gone before the next attempt, or the wait for the second dialog would
    // find this one.
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("CertificateDialog")) == nullptr; }));
    EXPECT_EQ(registry.get<infra::CertificatePinStore>()->pinnedFingerprint(controllerIp()), std::nullopt);
    EXPECT_EQ(requestsReceived(), 0);

    // Trust and connect (Enter): pinned, then logged in.
    connectManually(controllerIp(), persona.password);
    // The same question comes again, because cancelling left nothing behind that would answer it.
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("CertificateDialog")) != nullptr; }));
    QTest::keyClick(find(QStringLiteral("CertificateDialog")), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return rootStack() == QStringList({ connection, session }); }));
    EXPECT_EQ(registry.get<infra::CertificatePinStore>()->pinnedFingerprint(controllerIp()),
        test::TestCertificate::primary().fingerprint);
}

// Goes through the two questions twice, first backing out at the second one and then confirming
// both. The pin is checked after each round, because it is what protects the user and must outlast
// a single hasty Enter.
TEST_F(ConnectionPageTest, changedCertificateShowsBothFingerprintsAndForgetsOnlyWhenAskedTwice)
{
    // Gives "AB:AB:...:AB", 32 pairs with 31 colons between them. It has the form of a fingerprint
    // but is not the one the controller presents, so the certificate counts as changed.
    const QString pinned = QStringList(32, QStringLiteral("AB")).join(u':');
    registry.get<infra::CertificatePinStore>()->pin(controllerIp(), pinned);
    openPage();
    connectManually(controllerIp(), persona.password);
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("CertificateChangedDialog")) != nullptr; }));
    QStringList shown;
    for (QLabel* label : root().findChildren<QLabel*>(QStringLiteral("CertificateFingerprint")))
        shown.append(QString(label->text()).remove(u'\n'));
    // The order matters to the reader of the dialog: the certificate presented now comes first and
    // the pinned one second.
    EXPECT_EQ(shown, QStringList({ test::TestCertificate::primary().fingerprint, pinned }));
    EXPECT_EQ(requestsReceived(), 0);
    shoot(QStringLiteral("certificate_changed_dialog"));

    // "Forget stored certificate", then the second question: Cancel keeps the pin.
    QTest::keyClick(find(QStringLiteral("CertificateChangedDialog")), Qt::Key_Return);
    // The first Enter merely leads to the second question; the pin is still there while that is
    // open.
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("ForgetCertificateDialog")) != nullptr; }));
    shoot(QStringLiteral("forget_certificate_dialog"));
    QTest::keyClick(find(QStringLiteral("ForgetCertificateDialog")), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("ForgetCertificateDialog")) == nullptr; }));
    EXPECT_EQ(registry.get<infra::CertificatePinStore>()->pinnedFingerprint(controllerIp()), pinned);

    // Asked twice and confirmed: the pin goes and the new certificate is asked for.
    connectManually(controllerIp(), persona.password);
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("CertificateChangedDialog")) != nullptr; }));
    QTest::keyClick(find(QStringLiteral("CertificateChangedDialog")), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("ForgetCertificateDialog")) != nullptr; }));
    QTest::keyClick(find(QStringLiteral("ForgetCertificateDialog")), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("CertificateDialog")) != nullptr; }));
    // Read while the certificate dialog is still open: forgetting the old certificate does not pin
    // the new one, which has to be trusted by an answer of its own.
    EXPECT_EQ(registry.get<infra::CertificatePinStore>()->pinnedFingerprint(controllerIp()), std::nullopt);
}

// The page's own form and a found controller's password dialog, each shown for the simulated controller
// and filled from the store as the user meets it.
struct LoginPath
{
    // Used as the test's name suffix and in the name of its screenshot, so it must be unique and
    // made of letters, digits and underscores.
    const char* name;
    // Brings up the form afresh each time it is called. It takes the fixture as an argument
    // because the values are created before any test object exists.
    std::function<void(ConnectionPageTest&)> show;
    // This and the two members below are object names to search for, not a user's login.
    QString username;
    QString password;
    QString checkBox;
};

// GoogleTest finds this function by its argument's namespace and uses it to print the parameter.
// Without it the messages would show the struct as raw bytes.
void PrintTo(const LoginPath& path, std::ostream* out)
{
    *out << path.name;
}

class RememberedPasswordTest : public ConnectionPageTest, public ::testing::WithParamInterface<LoginPath>
{
protected:
    // Searched anew on each call, since showing a found controller destroys the old dialog and a
    // kept pointer would outlive its field.
    OmPasswordInputField* passwordField() const { return find<OmPasswordInputField>(GetParam().password); }
    void submit() const { QTest::keyClick(passwordField()->lineEdit(), Qt::Key_Return); }
    // Answers the changed certificate's dialogs with "Forget stored certificate" twice and trusts the new
    // one.
    void forgetAndTrustTheNewCertificate()
    {
        // The three dialogs follow one another and Enter is the agreeing answer in each. Each one
        // is awaited before the key is sent, because it is created only after the previous one has
        // been answered.
        for (const QString& dialog : { QStringLiteral("CertificateChangedDialog"),
                 QStringLiteral("ForgetCertificateDialog"), QStringLiteral("CertificateDialog") }) {
            ASSERT_TRUE(waitUntil([this, &dialog] { return find(dialog) != nullptr; })) << dialog;
            QTest::keyClick(find(dialog), Qt::Key_Return);
        }
    }
    bool passwordRefused(domain::InputErrorReason reason) const
    {
        // Null in any other state, so this can be polled while the login is still running. The
        // reason tells two refusals apart: "empty" means there was no password to send, "wrong"
        // that one was tried and rejected.
        const auto* refused = login()->state().as<app::QuorvaneConnectionState::Unauthorized>();
        return refused && refused->validation->passwordError() == reason;
    }
};

// Controllers of one kind share their default address: a remembered password is filled in and sent only
// while the address is pinned to the certificate of the login that stored it.
TEST_P(RememberedPasswordTest, isOfferedOnlyToTheCertificateItWasStoredWith)
{
    // Trusts the first certificate in advance. The login stored below is thereby tied to it, and
    // the fingerprint kept with the login can later be compared with the pin.
    pinControllerCertificate();
    openPage();
    discovery->announce(domain::QuorvaneAdvertisement({ .hostname = QStringLiteral("Hall-3"),
        .id = QStringLiteral("00:11:22:33:44:55"),
        .ip = controllerIp(),
        .serialNumber = persona.serialNumber }));

    // Controller A: logged in with "Remember password".
    GetParam().show(*this);
    auto* box = find<ui::OmCheckBox>(GetParam().checkBox);
    // The box is enabled once the secure store is known to work; toggling it earlier would not be
    // what a user can do.
    ASSERT_TRUE(waitUntil([box] { return box->isEnabled(); }));
    if (!box->isChecked())
        box->toggle();
    type(field(GetParam().username), persona.user);
    type(passwordField(), persona.password);
    submit();
    ASSERT_TRUE(waitUntil([this] { return rootStack() == QStringList({ connection, session }); }));
    test::runTask(login()->disconnect());
    ASSERT_TRUE(waitUntil([this] { return rootStack() == QStringList({ connection }); }));
    // The first session has to have finished its traffic, so that none of it lands after the mark
    // set below and is taken for a request to controller B.
    ASSERT_TRUE(waitUntilQuiet());

    // Controller B at that address: its certificate is met before anything is signed, the remembered
    // password leaves the form, and after B is trusted the login does not run with it.
    controller->presentCertificate(test::TestCertificate::other());
    GetParam().show(*this);
    // Still filled in, and rightly so: the address is pinned to A's certificate and the form
    // cannot know of B before it connects.
    ASSERT_TRUE(waitUntil([this] { return passwordField()->text() == persona.password; }));
    const qsizetype mark = requestMark();
    submit();
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("CertificateChangedDialog")) != nullptr; }));
    // Emptied as soon as the changed certificate is met, before any of the questions is answered.
    EXPECT_TRUE(passwordField()->text().isEmpty());
    forgetAndTrustTheNewCertificate();
    // Trusting B lets the login go on, but with the field now empty. It is refused for the missing
    // password, and the request list below shows that B was sent nothing at all.
    ASSERT_TRUE(waitUntil([this] { return passwordRefused(domain::InputErrorReason::empty); }));
    EXPECT_EQ(registry.get<infra::CertificatePinStore>()->pinnedFingerprint(controllerIp()),
        test::TestCertificate::other().fingerprint);
    EXPECT_EQ(requestsSince(mark), QStringList());
    GetParam().show(*this);
    // Time for the lookup that follows showing the form. A password offered to the wrong
    // certificate would turn up within it, while the user name, which is no secret, is still
    // filled in.
    QTest::qWait(200);
    EXPECT_TRUE(passwordField()->text().isEmpty());
    EXPECT_EQ(field(GetParam().username)->text(), persona.user);
    shoot(QStringLiteral("remembered_password_other_certificate_") + QString::fromLatin1(GetParam().name));

    // Back to A, trusted again after a login with a typed password: the remembered one is filled in again.
    controller->presentCertificate(test::TestCertificate::primary());
    // The address is now pinned to B, so presenting A's certificate again counts as a change and
    // leads through the same three dialogs.
    type(passwordField(), QStringLiteral("wrong-one"));
    submit();
    forgetAndTrustTheNewCertificate();
    // "Wrong" shows that this login got as far as having its password rejected, so A's certificate
    // is pinned again.
    ASSERT_TRUE(waitUntil([this] { return passwordRefused(domain::InputErrorReason::wrong); }));
    GetParam().show(*this);
    // The stored login was neither removed when the pin was forgotten nor replaced by the failed
    // attempt. It is offered again because its fingerprint and the pin agree once more.
    EXPECT_TRUE(waitUntil([this] { return passwordField()->text() == persona.password; }));
    EXPECT_TRUE(passwordField()->isObscured());
}

// Runs the test once for each way to log in. The last lambda puts the path's name at the end of
// the test's name, as in ".../typed_address", where a plain index would otherwise stand.
INSTANTIATE_TEST_SUITE_P(Paths, RememberedPasswordTest,
    ::testing::Values(LoginPath { "typed_address", [](ConnectionPageTest& test) { test.showTypedAddress(); },
                          QStringLiteral("InsertCredentialsUsernameInputField"),
                          QStringLiteral("InsertCredentialsPasswordInputField"),
                          QStringLiteral("InsertCredentialsCheckBox") },
        LoginPath { "found_controller", [](ConnectionPageTest& test) { test.showFoundController(); },
            QStringLiteral("InsertPasswordDialogUsernameInputField"),
            QStringLiteral("InsertPasswordDialogPasswordInputField"),
            QStringLiteral("InsertPasswordDialogCheckBox") }),
    [](const ::testing::TestParamInfo<LoginPath>& info) { return std::string(info.param.name); });

// The page that asked is gone when "Forget stored certificate" is chosen: the second question cannot be
// asked, and no answer is no.
TEST_F(ConnectionPageTest, forgettingAChangedCertificateWhoseOpenerIsGoneForgetsNothing)
{
    // Any value other than the presented certificate's fingerprint will do; it must come through
    // the whole test unchanged.
    const QString pinned = QStringList(32, QStringLiteral("AB")).join(u':');
    registry.get<infra::CertificatePinStore>()->pin(controllerIp(), pinned);
    openPage();
    // A holder of the test's own, so that the page does not answer for it.
    const auto holder = registry.get<app::QuorvaneConnectionCubit>();
    // Run to its end here, so that the holder is already waiting for an answer about the changed
    // certificate when the dialog is opened for it.
    test::runTask(holder->connectManually(controllerIp(), persona.user, persona.password));
    ASSERT_TRUE(holder->state().is<app::QuorvaneConnectionState::CertificateChanged>());
    // Stands in for the widget that asked. It is separate from the page so that it can be deleted
    // while the application lives on.
    auto* opener = new QWidget(page());
    // Started without waiting for it, because it does not finish until the dialog is answered and
    // that answer comes from this same test further down. The QPointer turns null when the widget
    // is deleted, which is how the loss of the opener can be noticed.
    foundation::fireAndForget(ui::CertificateDialogs::reportChanged(QPointer<QWidget>(opener), holder,
                                  controllerIp(), test::TestCertificate::primary().fingerprint, pinned),
        QStringLiteral("certificate"));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("CertificateChangedDialog")) != nullptr; }));
    // Deleted after the dialog has opened and before it is answered; the dialog itself stays, as
    // the next key press relies on.
    delete opener;
    QTest::keyClick(find(QStringLiteral("CertificateChangedDialog")), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("CertificateChangedDialog")) == nullptr; }));
    // Gives a second question time to appear, if one were mistakenly asked.
    QTest::qWait(200);
    EXPECT_EQ(find(QStringLiteral("ForgetCertificateDialog")), nullptr);
    EXPECT_EQ(registry.get<infra::CertificatePinStore>()->pinnedFingerprint(controllerIp()), pinned);
    // The holder must not be left waiting in its "changed" state; the attempt ends like one that
    // was declined.
    EXPECT_TRUE(holder->state().is<app::QuorvaneConnectionState::Unauthorized>());
    EXPECT_EQ(requestsReceived(), 0);
}

TEST_F(ConnectionPageTest, passwordDialogLogsInRemembersUnderTheSerialAndCloses)
{
    pinControllerCertificate();
    openPage();
    // Kept in a variable, because the same advertisement serves later as the key under which the
    // stored login is looked up.
    const domain::QuorvaneAdvertisement found({ .hostname = QStringLiteral("Hall-3"),
        .id = QStringLiteral("00:11:22:33:44:55"),
        .ip = controllerIp(),
        .serialNumber = persona.serialNumber });
    discovery->announce(found);
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("QuorvaneServiceListItem")) != nullptr; }));
    QTest::keyClick(find(QStringLiteral("QuorvaneServiceListItem")), Qt::Key_Return);
    ASSERT_TRUE(waitUntil(
        [this] { return find(QStringLiteral("InsertPasswordDialogPasswordInputField")) != nullptr; }));
    auto* box = find<ui::OmCheckBox>(QStringLiteral("InsertPasswordDialogCheckBox"));
    ASSERT_TRUE(waitUntil([box] { return box->isEnabled(); }));
    // The store is empty at the start of each test, so the box begins unticked and one toggle
    // ticks it.
    box->toggle();
    // Just the password is typed; the user name is left as the dialog offers it.
    type(field(QStringLiteral("InsertPasswordDialogPasswordInputField")), persona.password);
    QTest::keyClick(
        field(QStringLiteral("InsertPasswordDialogPasswordInputField"))->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return rootStack() == QStringList({ connection, session }); }));
    EXPECT_TRUE(waitUntil([this] { return find(QStringLiteral("OmDialog")) == nullptr; }));
    // The login is looked up by advertisement and not by address, and polled because it may be
    // written after the session has opened.
    ASSERT_TRUE(waitUntil([this, &found] {
        return test::valueOf(preferences()->getCredentialsForAdvertisement(found)).has_value();
    }));
    const auto stored = test::valueOf(preferences()->getCredentialsForAdvertisement(found));
    EXPECT_EQ(stored->password, persona.password);
    // The fingerprint kept with the login is what later decides whether the password may be
    // offered again, so it has to be that of the certificate this login went through.
    EXPECT_EQ(stored->certificateFingerprint, test::TestCertificate::primary().fingerprint);
}

// A user's keys go wherever the keyboard focus is; after a dialog or a refusal it must be where the user
// types on.
class KeyboardAfterLoginTest : public ConnectionPageTest
{
protected:
    void openFoundController()
    {
        openPage();
        discovery->announce(domain::QuorvaneAdvertisement({ .hostname = QStringLiteral("Hall-3"),
            .id = QStringLiteral("00:11:22:33:44:55"),
            .ip = controllerIp(),
            .serialNumber = persona.serialNumber }));
        // A failed ASSERT inside the helper would merely return from it; this stops here as well,
        // before the line below uses a field that may not exist.
        ASSERT_NO_FATAL_FAILURE(showFoundController());
        // Gives the tests a known start. What they examine is where the focus goes from here after
        // a refusal or a cancelled dialog.
        password()->lineEdit()->setFocus();
    }
    OmTextInputField* password() const
    {
        return field(QStringLiteral("InsertPasswordDialogPasswordInputField"));
    }
    // Sends the keys to whatever has the focus and names no field. Typing into a named field would
    // succeed even when the focus had been lost, and the fault would go unnoticed.
    static void typeAtFocus(const QString& text)
    {
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // The keyboard is in the password field with its text selected, so that typing replaces it.
    bool keyboardInPassword() const
    {
        // The selection must cover the whole text. With the cursor merely in the field, a second
        // attempt would be added to the first.
        return QApplication::focusWidget() == password()->lineEdit()
            && password()->lineEdit()->selectedText() == password()->lineEdit()->text();
    }
};

// Nothing is clicked or selected between the two attempts, so the second login can succeed only if
// the keys replaced "wrong-one" and did not follow it.
TEST_F(KeyboardAfterLoginTest, aRefusedPasswordLeavesTheKeyboardInThePasswordField)
{
    pinControllerCertificate();
    ASSERT_NO_FATAL_FAILURE(openFoundController());
    typeAtFocus(QStringLiteral("wrong-one"));
    ASSERT_TRUE(
        waitUntil([this] { return login()->state().is<app::QuorvaneConnectionState::Unauthorized>(); }));
    ASSERT_TRUE(waitUntil([this] { return keyboardInPassword(); }));
    typeAtFocus(persona.password);
    EXPECT_TRUE(waitUntil([this] { return rootStack() == QStringList({ connection, session }); }));
}

// The certificate is deliberately not pinned, so that its dialog takes the focus away from the
// password dialog beneath and has to give it back when cancelled.
TEST_F(KeyboardAfterLoginTest, aCancelledCertificateLeavesTheKeyboardInThePasswordField)
{
    ASSERT_NO_FATAL_FAILURE(openFoundController());
    typeAtFocus(persona.password);
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("CertificateDialog")) != nullptr; }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("CertificateDialog")) == nullptr; }));
    ASSERT_TRUE(waitUntil([this] { return keyboardInPassword(); }));
    typeAtFocus(persona.password);
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("CertificateDialog")) != nullptr; }));
    // One Tab from where the certificate dialog first puts the focus leads to the button that
    // trusts and connects, so the whole way can be gone without a mouse.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(waitUntil([this] { return rootStack() == QStringList({ connection, session }); }));
}

// Connect shares the row of "Remember password" only where the window is wider than 8 pixels per character
// of that text plus 260: 396 for the English text.
TEST_F(ConnectionPageTest, passwordDialogStacksConnectBelowRememberInANarrowWindow)
{
    openPage();
    // The password dialog needs a row to be opened from, and the simulated controller serves for
    // it; no login is made in this test.
    discovery->announce(domain::QuorvaneAdvertisement({ .hostname = QStringLiteral("Hall-3"),
        .id = QStringLiteral("00:11:22:33:44:55"),
        .ip = controllerIp(),
        .serialNumber = persona.serialNumber }));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("QuorvaneServiceListItem")) != nullptr; }));
    QTest::keyClick(find(QStringLiteral("QuorvaneServiceListItem")), Qt::Key_Return);
    ASSERT_TRUE(
        waitUntil([this] { return find(QStringLiteral("InsertPasswordDialogConnectButton")) != nullptr; }));
    const QWidget* box = find(QStringLiteral("InsertPasswordDialogCheckBox"));
    const QWidget* button = find(QStringLiteral("InsertPasswordDialogConnectButton"));
    // The part of the form that holds both.
    const QWidget* form = button->parentWidget();
    // Stacked means that the button's top edge is at or below the box's bottom edge. Both are
    // mapped to the form, since positions taken from different parent widgets could not be
    // compared.
    const auto stacked
        = [&] { return button->mapTo(form, QPoint()).y() >= box->mapTo(form, QPoint(0, box->height())).y(); };
    struct WidthCase
    {
        int width;
        bool stacked;
    };
    // "Remember password" has 17 characters, so the limit is 17 * 8 + 260 = 396. At 397 the window
    // is wider and the two share a row; at 396 it is not, so they stack. The final 1280 checks
    // that the layout also goes back.
    for (const WidthCase row : { WidthCase { 397, false }, WidthCase { 396, true }, WidthCase { 380, true },
             WidthCase { 1280, false } }) {
        root().resize(row.width, 900);
        // The layout follows the new size in a later turn, hence the wait; the width is printed
        // because the loop gives no other hint of the failing case.
        EXPECT_TRUE(waitUntil([&] { return stacked() == row.stacked; })) << row.width;
        if (row.stacked) {
            // Connect keeps the end of its own row.
            EXPECT_EQ(button->mapTo(form, QPoint(button->width(), 0)).x(), form->width()) << row.width;
        }
        if (row.width == 380)
            shoot(QStringLiteral("password_dialog_narrow"));
    }
}

TEST_F(ConnectionPageTest, credentialsDialogStartsWithTheLastAddressAndShowsItsFailures)
{
    pinControllerCertificate();
    // Stored before the page opens, as if an earlier run had connected to this address.
    test::runTask(preferences()->setLastManualConnectedAddress(controllerIp()));
    openPage();
    auto* button = find(QStringLiteral("ConnectionPageContextMenuButton"));
    ASSERT_TRUE(button);
    // QTest hands the click straight to the widget it is given and does not look for a child
    // beneath the pointer. The button's first inner widget, if it has one, is therefore clicked
    // directly.
    QTest::mouseClick(
        button->findChildren<QWidget*>().isEmpty() ? button : button->findChildren<QWidget*>().at(0),
        Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("ManualConnectButton")) != nullptr; }));
    find<ui::OmContextMenuEntry>(QStringLiteral("ManualConnectButton"))->tap();
    ASSERT_TRUE(waitUntil(
        [this] { return find(QStringLiteral("InsertCredentialsDialogIpAddressInputField")) != nullptr; }));
    auto* address = field(QStringLiteral("InsertCredentialsDialogIpAddressInputField"));
    EXPECT_EQ(address->text(), controllerIp());
    // The address comes selected, so that a user who wants another one can simply type over it.
    EXPECT_EQ(address->lineEdit()->selectedText(), controllerIp());
    // With no login stored for the address, the dialog offers this user name by itself.
    EXPECT_EQ(field(QStringLiteral("InsertCredentialsDialogUsernameInputField"))->text(),
        QStringLiteral("administrator"));
    type(field(QStringLiteral("InsertCredentialsDialogPasswordInputField")), QStringLiteral("wrong-one"));
    QTest::keyClick(
        field(QStringLiteral("InsertCredentialsDialogPasswordInputField"))->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] {
        return !errorUnder(QStringLiteral("InsertCredentialsDialogPasswordInputField")).isEmpty();
    }));
    // The address was good enough to reach a refusal of the password, so it must stay unmarked.
    EXPECT_TRUE(errorUnder(QStringLiteral("InsertCredentialsDialogIpAddressInputField")).isEmpty());
    shoot(QStringLiteral("credentials_dialog_error"));
}

TEST_F(ConnectionPageTest, permissionRationaleIsExplainedAndDismissedHoweverClosed)
{
    openPage();
    // The request is made through the adapter, the way the platform side would ask, and the page
    // has to turn it into a dialog.
    const auto adapter = registry.get<domain::PermissionRationaleAdapter>();
    adapter->showRequest(domain::Permission::locationWhenInUse);
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("PermissionRationaleDialog")) != nullptr; }));
    shoot(QStringLiteral("permission_rationale_dialog"));
    QTest::keyClick(find(QStringLiteral("PermissionRationaleDialog")), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("PermissionRationaleDialog")) == nullptr; }));
    // Escape closes the dialog without pressing any of its buttons. The state behind it must
    // become inactive all the same, or it would still speak of a request the user has already put
    // away.
    EXPECT_TRUE(waitUntil([this] {
        return !ui::HolderProvider::read<app::PermissionRationaleCubit>(root())->state().isActive();
    }));
    // Asked again, explained again.
    adapter->showRequest(domain::Permission::locationWhenInUse);
    EXPECT_TRUE(waitUntil([this] { return find(QStringLiteral("PermissionRationaleDialog")) != nullptr; }));
}

// No Secret Service at all: nothing can be remembered, and the form says why.
TEST_F(ConnectionPageTest, WithoutSecureStoreRememberIsDisabledWithAReason)
{
    openPage();
    showManualTab();
    auto* box = find<ui::OmCheckBox>(QStringLiteral("InsertCredentialsCheckBox"));
    // The outcome of looking for a store arrives some time after the form, so the reason is
    // awaited first, with a limit of 10 seconds; read earlier, the box might not have settled yet.
    ASSERT_TRUE(
        waitUntil([this] { return find(QStringLiteral("RememberPasswordUnavailable")) != nullptr; }, 10s));
    EXPECT_FALSE(box->isEnabled());
    // A box that is disabled but still ticked would promise to remember something that cannot be
    // kept.
    EXPECT_FALSE(box->isChecked());
    shoot(QStringLiteral("connection_page_no_secure_store"));
}

} // namespace
