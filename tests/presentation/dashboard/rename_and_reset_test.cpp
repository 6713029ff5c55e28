/*
 * Tests renaming the controller and resetting it from the dashboard's menu. openEntry logs in,
 * taps a menu entry, waits for its dialog and discards the requests so far, so each request list
 * starts at the open dialog. The rename tests cover the check of the typed name, a successful and
 * a refused write, and the shortened name on a narrow window. The reset tests cover the password
 * check, a refused reset and the end of the session after a successful one.
 */
#include "dashboard_fixture.h"

#include "domain/quorvane_system/quorvane_connection/quorvane.h"
#include "presentation/quorvane_session/dashboard_page/dashboard_page_view.h"
#include "presentation/utils/om_widgets/inputs/om_text_input_field.h"
#include "presentation/utils/om_widgets/om_button.h"
#include "presentation/utils/om_widgets/om_label.h"

#include <QImage>
#include <QLineEdit>

#include <map>

namespace {

const QString renameAndResetConnectionRoute = QStringLiteral("ConnectionRoute");
// Compared as a whole with the field's error, so a change of the wording in the dialog has to be
// made here too.
const QString forbidden = QStringLiteral("Characters not allowed. Permitted characters: a-z, A-Z, 0-9, -, .");

class RenameAndResetTest : public test::DashboardFixture
{
protected:
    // entry names the menu button, dialogPart a widget inside the dialog whose appearance shows
    // that it is open.
    void openEntry(const QString& entry, const QString& dialogPart)
    {
        logInToDashboard();
        openMenu();
        tap(find(entry));
        ASSERT_TRUE(waitUntil([this, dialogPart] { return find(dialogPart) != nullptr; }));
        takeRequests();
    }
    // Null once the dialog is closed, which the phone test uses to wait for the end of the rename.
    ui::OmTextInputField* hostnameField() const
    {
        return find<ui::OmTextInputField>(QStringLiteral("HostnameDialogField"));
    }
    ui::OmButton* button(const QString& name) const { return find<ui::OmButton>(name); }
    ui::OmTextInputField* passwordField() const
    {
        return find<ui::OmTextInputField>(QStringLiteral("PasswordInputField"));
    }
};

TEST_F(RenameAndResetTest, HostNamesFollowTheRulesOfRfc1123)
{
    struct Row
    {
        QString typed;
        // Empty for a name that is accepted.
        std::optional<QString> error;
    };
    // 63 characters is the longest label that passes; the row with one more is refused.
    const QString label63(63, u'a');
    // Five labels of 63 characters and four dots make 319 characters. Each label is valid by
    // itself, so only the total length can be the reason for the refusal.
    const QString tooLong = QStringList(5, QString(63, u'b')).join(u'.');
    // A dot at the very end passes, while the empty label in "a..b" does not. Empty text has a
    // message of its own, as no character in it is forbidden.
    const Row rows[] = {
        { QStringLiteral("hall-3"), std::nullopt },
        { QStringLiteral("Hall3.example.org."), std::nullopt },
        { label63, std::nullopt },
        { QString(), QStringLiteral("At least one character required") },
        { QStringLiteral("hall_3"), forbidden },
        { QStringLiteral("hall 3"), forbidden },
        { QStringLiteral("-hall"), forbidden },
        { QStringLiteral("hall-"), forbidden },
        { QStringLiteral("a..b"), forbidden },
        { label63 + u'a', forbidden },
        { tooLong, forbidden },
    };
    openEntry(QStringLiteral("RenameHostnameMenuButton"), QStringLiteral("HostnameDialogField"));
    EXPECT_EQ(hostnameField()->text(), registry.get<domain::Quorvane>()->hostname());
    // The button's pixels by whether it can be used: the same for every row of a kind, different between
    // them.
    std::map<bool, QImage> pixels;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed.toStdString());
        type(hostnameField()->lineEdit(), row.typed);
        EXPECT_EQ(hostnameField()->errorText(), row.error);
        EXPECT_EQ(button(QStringLiteral("HostnameDialogApplyButton"))->isEnabled(), !row.error.has_value());
        // Looks as it acts: the kit paints a button that cannot be pressed in its disabled colours.
        EXPECT_EQ(button(QStringLiteral("HostnameDialogApplyButton"))->isPressable(), !row.error.has_value());
        const QImage now = button(QStringLiteral("HostnameDialogApplyButton"))->grab().toImage();
        // try_emplace stores the first picture of each kind and afterwards returns the stored one
        // untouched, so each later row is compared with the first of its kind.
        EXPECT_TRUE(pixels.try_emplace(!row.error, now).first->second == now);
    }
    // Needs at least one accepted and one refused row, since at() throws for a missing key.
    EXPECT_FALSE(pixels.at(true) == pixels.at(false));
    // Apply is never tapped here, so checking names has to work without asking the controller.
    EXPECT_TRUE(takeRequests().isEmpty());
}

TEST_F(RenameAndResetTest, ARenameOverTheNetworkClosesTheDialogAndShowsTheNewName)
{
    openEntry(QStringLiteral("RenameHostnameMenuButton"), QStringLiteral("HostnameDialogField"));
    type(hostnameField()->lineEdit(), QStringLiteral("hall-3"));
    shoot(QStringLiteral("rename_dialog"));
    tap(button(QStringLiteral("HostnameDialogApplyButton")));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("HostnameDialogField")) == nullptr; }));
    // value(0) gives an empty string when no PUT was sent, so the test then fails in the
    // comparison instead of reading past the list.
    EXPECT_EQ(takeRequests().filter(QStringLiteral("PUT ")).value(0),
        QStringLiteral(R"(PUT rest/system/hostname {"hostname":"hall-3"})"));
    // The title may follow the closing of the dialog with a delay, hence a wait of its own.
    EXPECT_TRUE(waitUntil([this] {
        return find<ui::OmLabel>(QStringLiteral("OmAppBarSubTitle"))->text() == QStringLiteral("hall-3");
    }));
}

TEST_F(RenameAndResetTest, AFailedRenameKeepsTheDialogWithItsText)
{
    openEntry(QStringLiteral("RenameHostnameMenuButton"), QStringLiteral("HostnameDialogField"));
    // Set after the login and before the tap, so that the rename is the write that gets refused.
    controller->failFirst("PUT", QStringLiteral("rest/system/hostname"), 500);
    type(hostnameField()->lineEdit(), QStringLiteral("hall-3"));
    tap(button(QStringLiteral("HostnameDialogApplyButton")));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("HostnameDialogFailure")) != nullptr; }));
    EXPECT_EQ(hostnameField()->text(), QStringLiteral("hall-3"));
    // After the failure the dialog has to be usable again: a button still loading or a locked
    // field would keep the user from a second try.
    EXPECT_FALSE(button(QStringLiteral("HostnameDialogApplyButton"))->isLoading());
    EXPECT_TRUE(hostnameField()->isEnabled());
    shoot(QStringLiteral("rename_dialog_failure"));
}

// Needs no fixture, as the shortening is a static function of name and window kind. 17 characters
// stay as they are; with an x in front the name has 18, loses the x and gets three dots, and
// anywhere but on a phone it stays whole.
TEST(DashboardHostname, APhoneShowsTheLast17Characters)
{
    struct Row
    {
        QString hostname;
        bool phone;
        QString shown;
    };
    const QString seventeen = QStringLiteral("abcdefghijklmnopq");
    const Row rows[] = {
        { seventeen, true, seventeen },
        { u'x' + seventeen, true, QStringLiteral("...") + seventeen },
        { u'x' + seventeen, false, u'x' + seventeen },
    };
    for (const Row& row : rows)
        EXPECT_EQ(ui::DashboardPageView::displayedHostname(row.hostname, row.phone), row.shown)
            << row.hostname;
}

TEST_F(RenameAndResetTest, OnAPhoneSizedWindowALongHostNameKeepsItsEnd)
{
    logInToDashboard();
    openMenu();
    tap(find(QStringLiteral("RenameHostnameMenuButton")));
    ASSERT_TRUE(waitUntil([this] { return hostnameField() != nullptr; }));
    // 18 characters, one more than a phone shows.
    type(hostnameField()->lineEdit(), QStringLiteral("xabcdefghijklmnopq"));
    tap(button(QStringLiteral("HostnameDialogApplyButton")));
    ASSERT_TRUE(waitUntil([this] { return hostnameField() == nullptr; }));
    // Resized only after the rename, so the change of width alone has to bring the shortened name.
    root().resize(420, 800);
    EXPECT_TRUE(waitUntil([this] {
        return find<ui::OmLabel>(QStringLiteral("OmAppBarSubTitle"))->text()
            == QStringLiteral("...abcdefghijklmnopq");
    }));
    shoot(QStringLiteral("dashboard_phone"));
}

TEST_F(RenameAndResetTest, ResetTakesOnlyTheLoginPasswordAndShowsWhatFailed)
{
    openEntry(QStringLiteral("ResetMenuButton"), QStringLiteral("PasswordInputField"));
    shoot(QStringLiteral("reset_dialog"));

    // A wrong password is turned away by the dialog itself: the error shows at the field and no
    // request reaches the controller.
    type(passwordField()->lineEdit(), QStringLiteral("pan"));
    tap(button(QStringLiteral("ResetConfirmationButton")));
    ASSERT_TRUE(waitUntil([this] { return passwordField()->errorText().has_value(); }));
    EXPECT_EQ(passwordField()->errorText(), QStringLiteral("User name or password incorrect"));
    EXPECT_TRUE(takeRequests().isEmpty());

    // The field takes 40 characters, the longest password a controller keeps.
    type(passwordField()->lineEdit(), QString(45, u'p'));
    EXPECT_EQ(passwordField()->text().size(), 40);

    controller->failFirst("PUT", QStringLiteral("rest/system/reset"), 500);
    type(passwordField()->lineEdit(), persona.password);
    tap(button(QStringLiteral("ResetConfirmationButton")));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("ResetFailureText")) != nullptr; }));
    // The password was right this time, so the failure belongs in the dialog's own text and the
    // error at the field has to be gone.
    EXPECT_EQ(passwordField()->errorText(), std::nullopt);
    // The whole list is compared, so neither the wrong password nor the longer typing before may
    // have sent anything.
    EXPECT_EQ(
        takeRequests(), QStringList({ QStringLiteral(R"(PUT rest/system/reset {"fullSystemReset":true})") }));
    shoot(QStringLiteral("reset_dialog_failure"));
}

// Uses a password of exactly the length the field takes, to show that its last character is not
// cut off.
class LongPasswordResetTest : public RenameAndResetTest
{
protected:
    // Set in the constructor, before SetUp and login, so that the login and the dialog work with
    // the same password.
    LongPasswordResetTest() { persona.password = QString(40, u'k'); }
};

TEST_F(LongPasswordResetTest, ACorrect40CharacterPasswordResetsAndEndsTheSession)
{
    openEntry(QStringLiteral("ResetMenuButton"), QStringLiteral("PasswordInputField"));
    type(passwordField()->lineEdit(), persona.password);
    tap(button(QStringLiteral("ResetConfirmationButton")));
    // Only the connection page may be left on the stack, which shows that the session has ended.
    ASSERT_TRUE(waitUntil([this] { return rootStack() == QStringList({ renameAndResetConnectionRoute }); }));
    EXPECT_EQ(takeRequests().filter(QStringLiteral("rest/system/reset")),
        QStringList({ QStringLiteral(R"(PUT rest/system/reset {"fullSystemReset":true})") }));
    // The dialog has to go with the session and must not stay above the connection page.
    EXPECT_TRUE(waitUntil([this] { return find(QStringLiteral("PasswordInputField")) == nullptr; }));
}

} // namespace
