/*
 * Drives the user administration through key and mouse events against a simulated controller, and
 * compares what the window shows, what was sent and which password the controller holds
 * afterwards. The fixture seeds the accounts, logs in and finds widgets by key; a test then opens
 * the list, goes on to the details page or the create dialog, and acts there. Sent requests are
 * read from a position the fixture remembers, so a test moves that position forward just before
 * the action it judges. Reactions arrive later than the input that causes them, so the tests poll
 * for an expected change, and use a short fixed wait where nothing should happen.
 */
#include "presentation/administration/dashboard_tab.h"
#include "presentation/quorvane_session/dashboard_page/user_management/user_tile.h"
#include "presentation/quorvane_session/root_page/quorvane_session_root_page.h"
#include "presentation/utils/om_widgets/inputs/om_password_input_field.h"
#include "presentation/utils/om_widgets/om_app_bar.h"
#include "presentation/utils/om_widgets/om_button.h"
#include "presentation/utils/om_widgets/om_context_menu.h"
#include "presentation/utils/om_widgets/om_info_bubble.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/route_node.h"
#include "presentation/utils/routes/router_view.h"
#include "presentation/utils/routes/tabs_router_view.h"
#include "support/log_capture.h"
#include "support/ui/screen/screen_fixture.h"
#include "support/ui/screen/snack_bar_log.h"

#include <QLineEdit>
#include <QTest>

namespace {

using namespace std::chrono_literals;
using Json = test::ResourceStore::Json;

// Serves as the key of the account list in the resource store, as the start of an account's own
// key and as the prefix by which userWrites() picks requests. It therefore has no slash at either
// end: joined with zoe it gives rest/system/users/zoe.
const QString usersPath = QStringLiteral("rest/system/users");

// The user administration as an administrator meets it, over the simulated controller's accounts.
class UserManagementTest : public test::ScreenFixture
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because listUser() works on the controller inherited
        // from it.
        ScreenFixture::SetUp();
        // The accounts are added out of alphabetical order, so the expected bruno, zoe shows that
        // the list is sorted. The third one, masterslave, is held by the controller but must not
        // appear among the shown names.
        listUser(QStringLiteral("zoe"), QStringLiteral("zoe-secret"));
        listUser(QStringLiteral("bruno"), QStringLiteral("bruno-secret"));
        listUser(QStringLiteral("masterslave"), QStringLiteral("replication"));
    }

    // An account of the controller, as its own creation would leave it.
    void listUser(const QString& name, const QString& password)
    {
        // The account is entered twice: with its password in the controller, where passwordOf()
        // reads it back, and without it in the resource store, from which the list is served.
        controller->addUser(name, password);
        test::ResourceStore& store = controller->resources();
        const Json record { { "username", name.toStdString() }, { "superUser", false },
            { "accessList", Json::array() } };
        store.set(usersPath + u'/' + name, record);
        // This is a copy, so the extended list has to be set again to reach the store. The list
        // resource must already exist, and names are not compared: adding the same name twice
        // would list it twice.
        Json list = *store.get(usersPath);
        list["users"].push_back(record);
        store.set(usersPath, list);
    }

    // Needs a session root, so it can be used only after the login in openOverview(). The
    // qualified call is required, since the member's own name hides the free function inside the
    // class.
    ui::RouterView& dashboardTab() const { return test::dashboardTab(*sessionRoot()); }
    QStringList dashboardStack() const { return dashboardTab().stackNames(); }

    // Logs in and pushes the page's route directly, without going through the dashboard.
    // ASSERT_TRUE returns from the function it stands in, which is why helpers that use it return
    // void.
    void openOverview()
    {
        logInToSessionRoot();
        dashboardTab().push(ui::PageRouteInfo(ui::routes::userManagementOverview));
        // Waiting for the exact names in order means that the rows are there when a test starts to
        // click. On failure the message adds the route stack and whether page and list exist,
        // which tells a page that never opened from a list that never filled.
        ASSERT_TRUE(waitUntil([this] {
            return shownNames() == QStringList({ "administrator", "bruno", "zoe" });
        })) << shownNames().join(u',').toStdString()
            << " stack " << dashboardStack().join(u',').toStdString() << " page "
            << (find(QStringLiteral("UserManagementOverviewPage")) != nullptr) << " list "
            << (find(QStringLiteral("UserManagementUserList")) != nullptr);
    }
    // Gives an empty list both when the list widget is not there yet and when it has no rows, so
    // it can be polled while the page is still being built. The names come in the order in which
    // findChildren() meets the labels.
    QStringList shownNames() const
    {
        QStringList names;
        QWidget* list = find(QStringLiteral("UserManagementUserList"));
        if (!list)
            return names;
        for (const auto* label : list->findChildren<ui::OmLabel*>(QStringLiteral("UserTileName")))
            names.append(label->text());
        return names;
    }
    // The row of `name` in the list.
    QWidget* row(const QString& name) const
    {
        // The list has to be on screen here, unlike in shownNames(). Names are compared whole, and
        // a name without a row gives null.
        for (auto* label : find(QStringLiteral("UserManagementUserList"))
                               ->findChildren<ui::OmLabel*>(QStringLiteral("UserTileName"))) {
            if (label->text() == name) {
                // The label is only a part of the row, so the loop climbs its parents up to the
                // tile, which is the widget that opens the details. From a label outside a tile it
                // would end at null.
                QWidget* tile = label;
                while (tile && !qobject_cast<ui::UserTile*>(tile))
                    tile = tile->parentWidget();
                return tile;
            }
        }
        return nullptr;
    }
    // Starts from the overview with the name listed. It waits for both the route and the page
    // widget, so that a caller may look for the page's app bar and menu straight afterwards.
    void openDetails(const QString& name)
    {
        QWidget* tile = row(name);
        ASSERT_TRUE(tile);
        QTest::mouseClick(tile, Qt::LeftButton);
        ASSERT_TRUE(waitUntil([this] {
            return dashboardStack().last() == ui::routes::userManagementDetails
                && find(QStringLiteral("UserManagementDetailsPage"));
        }));
    }
    // Opens the menu only if the entry is not already there. Key 0 is the first action of
    // whichever app bar is found: the menu on the details page, but the add button on the
    // overview, so the details have to be open. It returns a pointer and so cannot use
    // ASSERT_TRUE; null tells the caller that the entry did not appear.
    ui::OmContextMenuEntry* menuEntry(const QString& key)
    {
        if (!find<ui::OmContextMenuEntry>(key)) {
            QWidget* cog = find(ui::OmAppBar::actionKey(0));
            EXPECT_TRUE(cog);
            if (!cog)
                return nullptr;
            // The key names the action's container, so the click goes to the buttons inside it.
            for (auto* button : cog->findChildren<QAbstractButton*>())
                button->click();
            waitUntil([this, key] { return find<ui::OmContextMenuEntry>(key) != nullptr; });
        }
        return find<ui::OmContextMenuEntry>(key);
    }
    // Also serves as a test for presence: callers poll it until it is no longer null to learn that
    // a dialog has been built.
    ui::OmTextInputField* field(const QString& key) const { return find<ui::OmTextInputField>(key); }
    // Replaces the field's content with key events rather than setText(), so that the line edit
    // reports the change as a user's edit.
    void type(const QString& key, const QString& text) const
    {
        ui::OmTextInputField* input = field(key);
        ASSERT_TRUE(input) << key.toStdString();
        input->lineEdit()->selectAll();
        // Typing replaces the selected text, but an empty string sends no key at all and would
        // leave the old content standing. Backspace removes the selection instead, which is how a
        // table row with an empty text clears the value of the row before.
        if (text.isEmpty())
            QTest::keyClick(input->lineEdit(), Qt::Key_Backspace);
        else
            QTest::keyClicks(input->lineEdit(), text);
    }
    // No value means that no error is shown. The field has to exist when this is called.
    std::optional<QString> errorOf(const QString& key) const { return field(key)->errorText(); }
    ui::OmButton* button(const QString& key) const { return find<ui::OmButton>(key); }
    void press(const QString& key) const
    {
        ui::OmButton* target = button(key);
        ASSERT_TRUE(target) << key.toStdString();
        QTest::mouseClick(target, Qt::LeftButton);
    }
    bool dialogOpen() const { return find(QStringLiteral("OmDialog")) != nullptr; }
    // Needs the overview on top, where the first app bar action is the add button. The dialog
    // counts as open once its name field can be found.
    void openCreateDialog()
    {
        QWidget* add = find(ui::OmAppBar::actionKey(0));
        ASSERT_TRUE(add);
        for (auto* button : add->findChildren<QAbstractButton*>())
            button->click();
        ASSERT_TRUE(
            waitUntil([this] { return field(QStringLiteral("CreateUserNameTextField")) != nullptr; }));
    }
    // The writes to the accounts since the last call, body included.
    QStringList userWrites()
    {
        QStringList lines;
        const auto& requests = controller->requests();
        // Reading requests or those for other paths are skipped but still count as seen. With 10
        // requests recorded and a position of 7, the loop looks at 7, 8 and 9 and the position
        // becomes 10, so a second call straight afterwards returns nothing. A test that needs the
        // lines twice has to keep them.
        for (qsizetype i = m_seen; i < requests.size(); ++i) {
            if (requests[i].method != "GET" && requests[i].path.startsWith(usersPath))
                lines.append(test::requestLine(requests[i]));
        }
        m_seen = requests.size();
        return lines;
    }
    // Called after the dialog is filled in and before it is confirmed, so that a later
    // userWrites() holds only what the confirmation caused.
    void forgetRequests() { m_seen = controller->requests().size(); }
    // "title: message" of every snack bar the window took in since the first call, also of one that came and
    // went before the test looked.
    QStringList snackBarsTakenIn() const { return test::SnackBarLog::of(root()).entries(); }

private:
    // Index of the first recorded request that has not been looked at yet. It starts at 0, so
    // without forgetRequests() the first userWrites() would cover everything since the login
    // began.
    qsizetype m_seen = 0;
};

TEST_F(UserManagementTest, listsTheAccountsByNameWithTheAdministratorOnlineAndOpensTheirDetails)
{
    openOverview();
    QWidget* admin = row(QStringLiteral("administrator"));
    ASSERT_TRUE(admin);
    // The bubble marks the account that is logged in: one in the administrator's row, none in
    // bruno's.
    EXPECT_EQ(admin->findChildren<ui::OmInfoBubble*>().size(), 1);
    EXPECT_EQ(admin->findChild<ui::OmLabel*>(QStringLiteral("UserTileRole"))->text(),
        QStringLiteral("Administrator"));
    EXPECT_TRUE(row(QStringLiteral("bruno"))->findChildren<ui::OmInfoBubble*>().isEmpty());
    shoot(QStringLiteral("user_management_overview"));

    openDetails(QStringLiteral("administrator"));
    ui::OmContextMenuEntry* remove = menuEntry(QStringLiteral("UserDetailsDeletePasswordButton"));
    ASSERT_TRUE(remove);
    // The administrator's entry for deletion stays in the menu but is disabled. The tap is sent
    // all the same, to show that a disabled entry opens no dialog.
    EXPECT_FALSE(remove->information().isEnabled);
    shoot(QStringLiteral("user_management_details_menu"));
    remove->tap();
    // That something does not happen cannot be polled for, so a dialog gets 100 ms in which it
    // could still appear.
    QTest::qWait(100);
    EXPECT_FALSE(dialogOpen());
}

// What the create dialog says under its fields and whether Create can be pressed, as the user types.
TEST_F(UserManagementTest, createDialogChecksItsFieldsAsTheyAreTyped)
{
    openOverview();
    openCreateDialog();
    EXPECT_FALSE(button(QStringLiteral("CreateUserDialogConfirmButton"))->isEnabled());
    // One state of the dialog: the three texts typed, the error expected under each field, where
    // no value means none, and whether Create may be pressed.
    struct Row
    {
        const char* name;
        const char* password;
        const char* repeated;
        std::optional<QString> nameError;
        std::optional<QString> passwordError;
        std::optional<QString> repeatedError;
        bool enabled;
    };
    const QString tooShort = QStringLiteral("The entered password is too short");
    const QString tooLong = QStringLiteral("The entered password is too long");
    const QString mismatch = QStringLiteral("The entered passwords do not match.");
    const QString invalid = QStringLiteral("Characters not allowed. Permitted characters: a-z");
    // The rows keep pointers into this string, so it has to live as long as they do. Its 41
    // characters are too many for a password and the 3 of abc too few, while the 6 of secret are
    // accepted.
    const std::string fortyOne(41, 'p');
    // The rows share one dialog, so an error left over from the row before would be noticed. An
    // empty repetition disables Create without an error, while secrets against secret reports a
    // mismatch. An empty password next to a filled repetition puts the error under the password
    // alone.
    const Row rows[] = {
        { "Anna", "secret", "secret", invalid, {}, {}, false },
        { "", "secret", "secret", QStringLiteral("At least one character required"), {}, {}, false },
        { "anna7", "secret", "secret", invalid, {}, {}, false },
        { "abcdefghijklmnop", "secret", "secret", QStringLiteral("The entered name is too long"), {}, {},
            false },
        { "anna", "abc", "abc", {}, tooShort, {}, false },
        { "anna", fortyOne.c_str(), fortyOne.c_str(), {}, tooLong, {}, false },
        { "anna", "secret", "", {}, {}, {}, false },
        { "anna", "secret", "secrets", {}, {}, mismatch, false },
        { "anna", "", "secret", {}, QStringLiteral("At least one character required"), {}, false },
        { "anna", "secret", "secret", {}, {}, {}, true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name) + " / " + row.password + " / " + row.repeated);
        type(QStringLiteral("CreateUserNameTextField"), QString::fromLatin1(row.name));
        type(QStringLiteral("CreateUserPassword1TextField"), QString::fromLatin1(row.password));
        type(QStringLiteral("CreateUserPassword2TextField"), QString::fromLatin1(row.repeated));
        EXPECT_EQ(errorOf(QStringLiteral("CreateUserNameTextField")), row.nameError);
        EXPECT_EQ(errorOf(QStringLiteral("CreateUserPassword1TextField")), row.passwordError);
        EXPECT_EQ(errorOf(QStringLiteral("CreateUserPassword2TextField")), row.repeatedError);
        EXPECT_EQ(button(QStringLiteral("CreateUserDialogConfirmButton"))->isEnabled(), row.enabled);
    }
}

// A name field that was never touched shows no error, yet Create stays disabled. The table above
// covers the other case, a name typed and then cleared, which does get an error.
TEST_F(UserManagementTest, theCreateButtonWaitsForANameEvenWithMatchingPasswords)
{
    openOverview();
    openCreateDialog();
    type(QStringLiteral("CreateUserPassword1TextField"), QStringLiteral("secret"));
    type(QStringLiteral("CreateUserPassword2TextField"), QStringLiteral("secret"));
    EXPECT_EQ(errorOf(QStringLiteral("CreateUserNameTextField")), std::nullopt);
    EXPECT_FALSE(button(QStringLiteral("CreateUserDialogConfirmButton"))->isEnabled());
    shoot(QStringLiteral("user_management_create_dialog"));
}

// Two untouched password fields match, but an account without a password is not one the controller takes.
TEST_F(UserManagementTest, theCreateButtonWaitsForAPasswordEvenWithAValidName)
{
    openOverview();
    openCreateDialog();
    forgetRequests();
    type(QStringLiteral("CreateUserNameTextField"), QStringLiteral("anna"));
    EXPECT_EQ(errorOf(QStringLiteral("CreateUserPassword1TextField")), std::nullopt);
    EXPECT_FALSE(button(QStringLiteral("CreateUserDialogConfirmButton"))->isEnabled());
    // Enter in the last field is the second way to submit, so it has to respect the same condition
    // as the disabled button.
    QTest::keyClick(field(QStringLiteral("CreateUserPassword2TextField"))->lineEdit(), Qt::Key_Return);
    QTest::qWait(100);
    EXPECT_EQ(userWrites(), QStringList());
}

TEST_F(UserManagementTest, aCreatedUserIsPostedAndListedAndARefusedOneKeepsTheDialogWithItsInput)
{
    // Capturing starts before the login, so the search for the password at the end covers the
    // whole run.
    test::LogCapture log;
    openOverview();
    openCreateDialog();
    type(QStringLiteral("CreateUserNameTextField"), QStringLiteral("anna"));
    type(QStringLiteral("CreateUserPassword1TextField"), QStringLiteral("wonder-pass"));
    type(QStringLiteral("CreateUserPassword2TextField"), QStringLiteral("wonder-pass"));
    forgetRequests();

    // Only the first POST is answered with 500, so the second press, with the input left as it
    // was, goes through.
    controller->failFirst("POST", usersPath, 500);
    press(QStringLiteral("CreateUserDialogConfirmButton"));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("UserWriteFailure")) != nullptr; }));
    EXPECT_TRUE(dialogOpen());
    EXPECT_EQ(field(QStringLiteral("CreateUserNameTextField"))->text(), QStringLiteral("anna"));
    EXPECT_EQ(field(QStringLiteral("CreateUserPassword2TextField"))->text(), QStringLiteral("wonder-pass"));
    // After the failure the button has to be usable again, neither disabled nor still loading, or
    // the user could not retry.
    EXPECT_TRUE(button(QStringLiteral("CreateUserDialogConfirmButton"))->isEnabled());
    EXPECT_FALSE(button(QStringLiteral("CreateUserDialogConfirmButton"))->isLoading());
    shoot(QStringLiteral("user_management_create_failed"));

    press(QStringLiteral("CreateUserDialogConfirmButton"));
    // The message is evaluated only if the assertion fails. On success userWrites() is therefore
    // not called here, and both POST lines are still there for the comparison below.
    ASSERT_TRUE(waitUntil([this] { return !dialogOpen(); })) << userWrites().join(u'\n').toStdString();
    EXPECT_EQ(userWrites(),
        QStringList({ QStringLiteral(
                          "POST rest/system/users {\"username\":\"anna\",\"password\":\"wonder-pass\"}"),
            QStringLiteral("POST rest/system/users {\"username\":\"anna\",\"password\":\"wonder-pass\"}") }));
    EXPECT_TRUE(waitUntil([this] {
        return shownNames() == QStringList({ "administrator", "anna", "bruno", "zoe" });
    })) << shownNames().join(u',').toStdString();
    EXPECT_EQ(controller->passwordOf(QStringLiteral("anna")), QStringLiteral("wonder-pass"));
    for (const QString& line : log.lines)
        EXPECT_FALSE(line.contains(QStringLiteral("wonder-pass"))) << line;
}

// A name the list holds is refused under the field before anything is sent; the others may be created.
TEST_F(UserManagementTest, aNameTheControllerHoldsIsRefusedBeforeAnyRequest)
{
    openOverview();
    openCreateDialog();
    forgetRequests();
    const std::optional<QString> exists = QStringLiteral("The name entered already exists");
    // The entry brun is the beginning of bruno and is accepted, which shows that whole names are
    // compared.
    const struct
    {
        const char* name;
        std::optional<QString> error;
    } rows[] = { { "bruno", exists }, { "administrator", exists }, { "brun", std::nullopt } };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        type(QStringLiteral("CreateUserNameTextField"), QString::fromLatin1(row.name));
        type(QStringLiteral("CreateUserPassword1TextField"), QStringLiteral("other-pass"));
        type(QStringLiteral("CreateUserPassword2TextField"), QStringLiteral("other-pass"));
        EXPECT_EQ(errorOf(QStringLiteral("CreateUserNameTextField")), row.error);
        EXPECT_EQ(button(QStringLiteral("CreateUserDialogConfirmButton"))->isEnabled(), !row.error);
    }
    // The loop ended on the valid name brun, so a held name is typed again before Enter. The
    // passwords still match, which leaves the name as the only reason to send nothing.
    type(QStringLiteral("CreateUserNameTextField"), QStringLiteral("bruno"));
    QTest::keyClick(field(QStringLiteral("CreateUserPassword2TextField"))->lineEdit(), Qt::Key_Return);
    QTest::qWait(100);
    EXPECT_EQ(userWrites(), QStringList());
    EXPECT_EQ(controller->passwordOf(QStringLiteral("bruno")), QStringLiteral("bruno-secret"));
    shoot(QStringLiteral("user_management_create_name_exists"));
}

// An account the list does not show is still the controller's: it refuses the creation and keeps the
// account as it was, and the dialog stays open with its input.
TEST_F(UserManagementTest, theControllerRefusesToCreateAnAccountItHolds)
{
    openOverview();
    openCreateDialog();
    // The name passes the dialog's checks because it has valid letters and is not in the shown
    // list, so this time a request does go out and the controller has to refuse it.
    type(QStringLiteral("CreateUserNameTextField"), QStringLiteral("masterslave"));
    type(QStringLiteral("CreateUserPassword1TextField"), QStringLiteral("taken-over"));
    type(QStringLiteral("CreateUserPassword2TextField"), QStringLiteral("taken-over"));
    forgetRequests();

    press(QStringLiteral("CreateUserDialogConfirmButton"));

    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("UserWriteFailure")) != nullptr; }));
    EXPECT_TRUE(dialogOpen());
    EXPECT_EQ(userWrites().size(), 1);
    EXPECT_EQ(controller->passwordOf(QStringLiteral("masterslave")), QStringLiteral("replication"));
    // Counting the entries shows that the refused creation did not add a second record with the
    // same name. An entry without a username counts as an empty name and does not match.
    const Json listed = *controller->resources().get(usersPath);
    EXPECT_EQ(std::ranges::count_if(listed.at("users"),
                  [](const Json& user) { return user.value("username", "") == "masterslave"; }),
        1);
}

// Enter in the last field sends the write; the confirm button, clicked at once and again until the dialog
// has gone, sends nothing more.
TEST_F(UserManagementTest, enterThenClicksOnConfirmWriteOnce)
{
    // The prefix builds the field keys, so CreateUser gives CreateUserPassword1TextField. Creating
    // comes first because it ends on the overview, from which the second row opens bruno's
    // details; changing a password ends on the details page. One password change counts as two
    // writes, DELETE and then POST.
    const struct
    {
        const char* name;
        bool create;
        const char* prefix;
        const char* confirm;
        QStringList writes;
    } rows[] = {
        { "create", true, "CreateUser", "CreateUserDialogConfirmButton",
            { QStringLiteral(R"(POST rest/system/users {"username":"anna","password":"wonder-pass"})") } },
        { "change bruno's password", false, "ChangeUser", "ChangeUserPasswordDialogButton",
            { QStringLiteral("DELETE rest/system/users/bruno"),
                QStringLiteral(R"(POST rest/system/users {"username":"bruno","password":"wonder-pass"})") } },
    };
    openOverview();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString prefix = QString::fromLatin1(row.prefix);
        if (row.create) {
            openCreateDialog();
            type(QStringLiteral("CreateUserNameTextField"), QStringLiteral("anna"));
        } else {
            openDetails(QStringLiteral("bruno"));
            menuEntry(QStringLiteral("UserDetailsChangePasswordButton"))->tap();
            ASSERT_TRUE(
                waitUntil([&] { return field(prefix + QStringLiteral("Password2TextField")) != nullptr; }));
        }
        type(prefix + QStringLiteral("Password1TextField"), QStringLiteral("wonder-pass"));
        type(prefix + QStringLiteral("Password2TextField"), QStringLiteral("wonder-pass"));
        forgetRequests();
        // The button is destroyed together with its dialog while the loop below is still clicking
        // it. QPointer becomes null at that moment, where a plain pointer would dangle.
        const QPointer<ui::OmButton> confirm(button(QString::fromLatin1(row.confirm)));

        QTest::keyClick(field(prefix + QStringLiteral("Password2TextField"))->lineEdit(), Qt::Key_Return);
        // The condition clicks on each poll, so clicks also fall while the write is under way and
        // while the dialog is closing. It ends only when the dialog cannot be found and the button
        // is gone.
        ASSERT_TRUE(waitUntil([&] {
            if (confirm)
                QTest::mouseClick(confirm, Qt::LeftButton);
            return !dialogOpen() && !confirm;
        }));
        // Leaves time for a surplus write to arrive before the requests are counted.
        QTest::qWait(100);

        EXPECT_EQ(userWrites(), row.writes);
    }
}

TEST_F(UserManagementTest, theAdministratorsChangeNeedsTheRightOldPasswordAndTheSessionGoesOn)
{
    test::LogCapture log;
    openOverview();
    openDetails(QStringLiteral("administrator"));
    ui::OmContextMenuEntry* change = menuEntry(QStringLiteral("UserDetailsChangePasswordButton"));
    ASSERT_TRUE(change);
    change->tap();
    ASSERT_TRUE(
        waitUntil([this] { return field(QStringLiteral("ChangeUserOldPasswordTextField")) != nullptr; }));
    type(QStringLiteral("ChangeUserPassword1TextField"), QStringLiteral("fresh-key"));
    type(QStringLiteral("ChangeUserPassword2TextField"), QStringLiteral("fresh-key"));
    EXPECT_FALSE(button(QStringLiteral("ChangeUserPasswordDialogButton"))->isEnabled())
        << "old password empty";
    // Three characters are too short here as well, so the old password is checked for its length
    // before anything is sent.
    type(QStringLiteral("ChangeUserOldPasswordTextField"), QStringLiteral("abc"));
    EXPECT_FALSE(button(QStringLiteral("ChangeUserPasswordDialogButton"))->isEnabled())
        << "old password too short";
    // Long enough to pass the dialog's own check, so only the controller can find it wrong.
    type(QStringLiteral("ChangeUserOldPasswordTextField"), QStringLiteral("wrong-key"));
    ASSERT_TRUE(button(QStringLiteral("ChangeUserPasswordDialogButton"))->isEnabled());
    forgetRequests();

    press(QStringLiteral("ChangeUserPasswordDialogButton"));
    ASSERT_TRUE(
        waitUntil([this] { return errorOf(QStringLiteral("ChangeUserOldPasswordTextField")).has_value(); }));
    EXPECT_EQ(errorOf(QStringLiteral("ChangeUserOldPasswordTextField")),
        QStringLiteral("User name or password incorrect"));
    EXPECT_TRUE(dialogOpen());
    EXPECT_EQ(controller->passwordOf(QStringLiteral("administrator")), QStringLiteral("pandoret"));
    EXPECT_FALSE(find(QStringLiteral("OmErrorDialog"))) << "the refusal is the dialog's to show";
    shoot(QStringLiteral("user_management_change_password_refused"));
    // Editing the field takes the refusal away at once, before the next attempt is sent.
    type(QStringLiteral("ChangeUserOldPasswordTextField"), QStringLiteral("pandoret"));
    EXPECT_EQ(errorOf(QStringLiteral("ChangeUserOldPasswordTextField")), std::nullopt);

    press(QStringLiteral("ChangeUserPasswordDialogButton"));
    ASSERT_TRUE(waitUntil([this] { return !dialogOpen(); }));
    // The position was last moved before the first press, so this holds both attempts: the refused
    // one with the wrong old password and the accepted one. The administrator's account is changed
    // in place with a PUT, not deleted and created again as bruno's is.
    EXPECT_EQ(userWrites(),
        QStringList({ QStringLiteral("PUT rest/system/users/administrator "
                                     "{\"password\":{\"old\":\"wrong-key\",\"new\":\"fresh-key\"}}"),
            QStringLiteral("PUT rest/system/users/administrator "
                           "{\"password\":{\"old\":\"pandoret\",\"new\":\"fresh-key\"}}") }));
    EXPECT_EQ(controller->passwordOf(QStringLiteral("administrator")), QStringLiteral("fresh-key"));

    // The login goes on with the new key: a new list is read and signed with it.
    dashboardTab().pop();
    // The first pop leaves the details and this one the overview, so the push opens a fresh
    // overview that has to read the list again.
    dashboardTab().pop();
    dashboardTab().push(ui::PageRouteInfo(ui::routes::userManagementOverview));
    EXPECT_TRUE(waitUntil([this] { return shownNames().size() == 3; }))
        << shownNames().join(u',').toStdString();
    // A request signed with the old password would not be valid any more, so this shows that the
    // session took over the new one.
    EXPECT_TRUE(controller->requests().last().signatureValid);
    EXPECT_TRUE(sessionRoot());
    for (const QString& line : log.lines) {
        EXPECT_FALSE(line.contains(QStringLiteral("fresh-key"))) << line;
        EXPECT_FALSE(line.contains(QStringLiteral("pandoret"))) << line;
        EXPECT_FALSE(line.contains(QStringLiteral("wrong-key"))) << line;
    }
}

TEST_F(UserManagementTest, aUsersChangeRecreatesTheAccountWithoutAskingTheOldPassword)
{
    openOverview();
    openDetails(QStringLiteral("bruno"));
    menuEntry(QStringLiteral("UserDetailsChangePasswordButton"))->tap();
    ASSERT_TRUE(
        waitUntil([this] { return field(QStringLiteral("ChangeUserPassword1TextField")) != nullptr; }));
    // Another user's password is replaced without knowing the old one, so the field that the
    // administrator's own change asks for must be missing here.
    EXPECT_FALSE(field(QStringLiteral("ChangeUserOldPasswordTextField")));
    shoot(QStringLiteral("user_management_change_password"));
    type(QStringLiteral("ChangeUserPassword1TextField"), QStringLiteral("brunos-new"));
    type(QStringLiteral("ChangeUserPassword2TextField"), QStringLiteral("brunos-new"));
    forgetRequests();
    press(QStringLiteral("ChangeUserPasswordDialogButton"));
    ASSERT_TRUE(waitUntil([this] { return !dialogOpen(); }));
    EXPECT_EQ(userWrites(),
        QStringList({ QStringLiteral("DELETE rest/system/users/bruno"),
            QStringLiteral("POST rest/system/users {\"username\":\"bruno\",\"password\":\"brunos-new\"}") }));
    EXPECT_EQ(controller->passwordOf(QStringLiteral("bruno")), QStringLiteral("brunos-new"));
    // Between DELETE and POST the account does not exist for a moment. The wait gives the page
    // time to react to that wrongly; it has to stay on the details.
    QTest::qWait(100);
    EXPECT_EQ(dashboardStack().last(), ui::routes::userManagementDetails);
}

TEST_F(UserManagementTest, anAccountLostByAFailedRecreationLeavesTheListAndItsDetails)
{
    openOverview();
    openDetails(QStringLiteral("bruno"));
    menuEntry(QStringLiteral("UserDetailsChangePasswordButton"))->tap();
    ASSERT_TRUE(
        waitUntil([this] { return field(QStringLiteral("ChangeUserPassword1TextField")) != nullptr; }));
    type(QStringLiteral("ChangeUserPassword1TextField"), QStringLiteral("brunos-new"));
    type(QStringLiteral("ChangeUserPassword2TextField"), QStringLiteral("brunos-new"));
    // Only the POST fails. The DELETE before it has already gone through, so bruno no longer
    // exists: the details have to close and the list has to shrink to two names.
    controller->failFirst("POST", usersPath, 500);
    press(QStringLiteral("ChangeUserPasswordDialogButton"));
    EXPECT_TRUE(waitUntil([this] { return dashboardStack().last() == ui::routes::userManagementOverview; }));
    EXPECT_TRUE(waitUntil([this] {
        return shownNames() == QStringList({ "administrator", "zoe" });
    })) << shownNames().join(u',').toStdString();
}

TEST_F(UserManagementTest, deletingAUserReturnsToTheListWithoutItAndAFailedDeletionSaysWhy)
{
    openOverview();
    openDetails(QStringLiteral("zoe"));
    controller->failFirst("DELETE", usersPath + QStringLiteral("/zoe"), 500);
    // Called for its effect alone: the first call starts the log, so that a snack bar which has
    // already vanished is still found below.
    snackBarsTakenIn();
    menuEntry(QStringLiteral("UserDetailsDeletePasswordButton"))->tap();
    ASSERT_TRUE(waitUntil([this] { return dialogOpen(); }));
    shoot(QStringLiteral("user_management_delete_dialog"));
    press(QStringLiteral("OmDialogConfirm"));
    ASSERT_TRUE(waitUntil([this] { return !snackBarsTakenIn().isEmpty(); }));
    // The account still exists after the failed deletion, so its details have to stay open.
    EXPECT_EQ(dashboardStack().last(), ui::routes::userManagementDetails);
    EXPECT_FALSE(find(QStringLiteral("OmErrorDialog"))) << "the refusal is the page's to show";

    // Drops the failed DELETE from the count, so that the comparison below sees only the second
    // one, which is no longer made to fail.
    forgetRequests();
    menuEntry(QStringLiteral("UserDetailsDeletePasswordButton"))->tap();
    ASSERT_TRUE(waitUntil([this] { return dialogOpen(); }));
    press(QStringLiteral("OmDialogConfirm"));
    ASSERT_TRUE(waitUntil([this] { return dashboardStack().last() == ui::routes::userManagementOverview; }));
    EXPECT_EQ(userWrites(), QStringList({ QStringLiteral("DELETE rest/system/users/zoe") }));
    EXPECT_TRUE(waitUntil([this] {
        return shownNames() == QStringList({ "administrator", "bruno" });
    })) << shownNames().join(u',').toStdString();
}

} // namespace
