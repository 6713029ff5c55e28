/*
 * Operates the commissioning report page the way a logged-in administrator would, with key presses
 * and mouse clicks, and checks the form, the progress dialog and the file handed over at the end.
 * The fixture sends reports into a temporary folder and swaps the platform's share adapter for one
 * that records its calls; both must happen before the page is opened. Since pages, dialogs and
 * runs appear asynchronously, the tests poll with waitUntil before they touch a widget. The
 * finished PDF is read back with pdftotext.
 */
#include "application/light_management/acceptance_protocol/acceptance_protocol_cubit.h"
#include "domain/platform/share.h"
#include "presentation/administration/dashboard_tab.h"
#include "presentation/administration/report_folder.h"
#include "presentation/quorvane_session/dashboard_page/acceptance_protocol/acceptance_protocol_dialog.h"
#include "presentation/quorvane_session/root_page/quorvane_session_root_page.h"
#include "presentation/utils/om_widgets/inputs/om_text_input_form_field.h"
#include "presentation/utils/om_widgets/om_button.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/route_node.h"
#include "presentation/utils/routes/router_view.h"
#include "presentation/utils/routes/tabs_router_view.h"
#include "support/ui/screen/screen_fixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>

namespace {

using namespace std::chrono_literals;

// What a single share request carried: the files and the screen area it came from.
struct ShareCall
{
    QStringList paths;
    QRect origin;
};

// Records what the page hands over instead of opening the platform's share sheet.
class RecordingShare : public domain::Share
{
public:
    // The list is shared with the fixture, so the recorded calls outlast the adapter that made
    // them.
    explicit RecordingShare(std::shared_ptr<QList<ShareCall>> calls)
        : m_calls(std::move(calls))
    {
    }

    // Records the call before it completes with success and never suspends, so a recorded call
    // means that the page really asked for a share.
    QCoro::Task<bool> shareFiles(QStringList paths, QRect origin) override
    {
        m_calls->append({ paths, origin });
        co_return true;
    }

private:
    std::shared_ptr<QList<ShareCall>> m_calls;
};

// The text of the pages `pages` (e.g. {"-f", "1", "-l", "1"}; none: all) as pdftotext reads it.
QString pdfText(const QString& pdf, QStringList pages = {})
{
    // The options are passed by value because the file and the "-" for standard output are
    // appended to them.
    QProcess process;
    process.start(QStringLiteral("pdftotext"), pages << pdf << QStringLiteral("-"));
    // As a failure is only recorded, the function still returns what the tool has printed up to
    // then.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        ADD_FAILURE() << "pdftotext failed: " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

// The commissioning report page of a logged-in administrator; the report is written into a folder of the
// test and handed to a recording share adapter.
class AcceptanceProtocolPageTest : public test::ScreenFixture
{
protected:
    void SetUp() override
    {
        // Comes first, because the lines below change the registry of the base fixture.
        ScreenFixture::SetUp();
        const QString folder = dir.filePath(QStringLiteral("documents"));
        test::writeReportsInto(registry, folder);
        // The present adapter is taken out before the recording one is registered for the same
        // type.
        registry.unregister<domain::Share>();
        // The lambda holds its own copy of the shared pointer, so every adapter the factory makes
        // adds to the same list.
        registry.registerFactory<domain::Share>(
            [calls = shared] { return std::make_shared<RecordingShare>(calls); });
        // The folder is new for each test, so its first report carries no number.
        report = folder + QStringLiteral("/QuorvaneAcceptanceProtocol.pdf");
    }

    // Dereferences the session root, so it can be used only after the login.
    ui::RouterView& dashboardTab() const { return test::dashboardTab(*sessionRoot()); }

    // Log in, wait for the dashboard, push the page, wait for its form: each step needs the one
    // before. A failing ASSERT leaves only this method, and the test itself then goes on without
    // the page.
    void openPage()
    {
        logInToSessionRoot();
        // The dashboard's loading overlay covers the pages until its preload has read the lists.
        ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("DashboardPage")) != nullptr; }, 20s));
        dashboardTab().push(ui::PageRouteInfo(ui::routes::acceptanceProtocol));
        // The form follows the page's first frame; its layout is applied after it is built.
        ASSERT_TRUE(waitUntil([this] { return fields().size() == 4; }));
        // Gives the layout time to be applied, so that clicks and geometry checks meet the final
        // positions.
        QTest::qWait(50);
    }
    // Returns an empty list while the page doesn't exist, which lets openPage() poll it from the
    // start.
    QList<ui::OmTextInputFormField*> fields() const
    {
        QWidget* page = find(QStringLiteral("AcceptanceProtocolContainer"));
        return page ? page->findChildren<ui::OmTextInputFormField*>() : QList<ui::OmTextInputFormField*>();
    }
    ui::OmTextInputFormField* field(const QString& key) const { return find<ui::OmTextInputFormField>(key); }
    // Adds to the text already in the field, since nothing is cleared first. The focus is set
    // because the keys are meant for the editor and not for the field around it.
    void type(const QString& key, const QString& text) const
    {
        ui::OmTextInputFormField* target = field(key);
        ASSERT_TRUE(target) << key.toStdString();
        target->editor()->setFocus();
        QTest::keyClicks(target->editor(), text);
    }
    // Works on fields whose editor is a QLineEdit. The text is removed by a key press, so the form
    // sees the same editing as from a user.
    void erase(const QString& key) const
    {
        auto* edit = qobject_cast<QLineEdit*>(field(key)->editor());
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
    }
    // The error label is there even without an error, so its visibility decides and not its text.
    // A widget counts as visible only if its parents are too, so the page must be on screen.
    QString errorOf(const QString& key) const
    {
        auto* label = field(key)->findChild<ui::OmLabel*>(QStringLiteral("OmTextInputFormFieldError"));
        return label->isVisible() ? label->text() : QString();
    }
    ui::OmButton* button(const QString& key) const { return find<ui::OmButton>(key); }
    void press(const QString& key) const
    {
        ASSERT_TRUE(button(key)) << key.toStdString();
        QTest::mouseClick(button(key), Qt::LeftButton);
    }
    // Empty while no dialog is open, so it can be polled before the dialog appears.
    QString progressText() const
    {
        auto* label = find<ui::OmLabel>(QStringLiteral("AcceptanceProtocolDialogProgressText"));
        return label ? label->text() : QString();
    }
    // Leaves the comment out, because Create has to be enabled without it.
    void fillRequired()
    {
        type(QStringLiteral("AcceptanceProtocolReferenceNumber"), QStringLiteral("Site 4711"));
        type(QStringLiteral("AcceptanceProtocolEngineerName"), QStringLiteral("Erika Engineer"));
        type(QStringLiteral("AcceptanceProtocolAccepterName"), QStringLiteral("Bernd Buyer"));
    }

    std::shared_ptr<QList<ShareCall>> shared = std::make_shared<QList<ShareCall>>();
    QString report;
};

TEST_F(AcceptanceProtocolPageTest, theRequiredFieldsSayWhenTheyAreEmptyAndEnableCreate)
{
    openPage();
    const QStringList required { QStringLiteral("AcceptanceProtocolReferenceNumber"),
        QStringLiteral("AcceptanceProtocolEngineerName"), QStringLiteral("AcceptanceProtocolAccepterName") };
    // Fields that nobody has touched show no error although they are empty; only the disabled
    // button tells that something is missing.
    for (const QString& key : required)
        EXPECT_EQ(errorOf(key), QString()) << key.toStdString();
    EXPECT_FALSE(button(QStringLiteral("AcceptanceProtocolCreateButton"))->isEnabled());
    // Typing and erasing leaves the field as empty as before, but now it has been edited, and that
    // brings up the message. The second field stays without one.
    type(required[0], QStringLiteral("7"));
    erase(required[0]);
    EXPECT_EQ(errorOf(required[0]), QStringLiteral("This is a mandatory field"));
    EXPECT_EQ(errorOf(required[1]), QString());
    fillRequired();
    for (const QString& key : required)
        EXPECT_EQ(errorOf(key), QString()) << key.toStdString();
    EXPECT_TRUE(button(QStringLiteral("AcceptanceProtocolCreateButton"))->isEnabled());
    shoot(QStringLiteral("acceptance_protocol_page"));
}

// The whole filled box of a field takes the focus, its label at the top as well as its editor below.
TEST_F(AcceptanceProtocolPageTest, aClickOnAFieldsLabelPutsTheCursorIntoIt)
{
    openPage();
    for (const char* key : { "AcceptanceProtocolReferenceNumber", "AcceptanceProtocolEngineerName",
             "AcceptanceProtocolAccepterName", "AcceptanceProtocolComment" }) {
        ui::OmTextInputFormField* target = field(QLatin1String(key));
        ASSERT_TRUE(target) << key;
        // Clicks the field widget itself, 4 pixels below its top edge and halfway across, which is
        // on the label and not on the editor.
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(target->width() / 2, 4));
        EXPECT_TRUE(target->editor()->hasFocus()) << key;
    }
}

// Shown again after a page above it closed, the page keeps its one form: what is typed into it then
// counts.
TEST_F(AcceptanceProtocolPageTest, theFormIsBuiltOnceAndStillWorksWhenThePageShowsAgain)
{
    openPage();
    coverTopPage();
    uncoverTopPage();
    QTest::qWait(50);
    // A form built a second time would bring the number of fields to 8.
    EXPECT_EQ(fields().size(), 4);
    fillRequired();
    EXPECT_TRUE(button(QStringLiteral("AcceptanceProtocolCreateButton"))->isEnabled());
}

TEST_F(AcceptanceProtocolPageTest, theNamesStandSideBySideFrom750Wide)
{
    openPage();
    // 750 is the first width that puts the names side by side and 749 the last that stacks them.
    // Ending with 1280 also checks the way back from the stacked form.
    const std::pair<int, bool> rows[] = { { 750, true }, { 749, false }, { 1280, true } };
    for (const auto& [width, sideBySide] : rows) {
        root().window()->resize(width, 900);
        QTest::qWait(50);
        const QRect engineer = field(QStringLiteral("AcceptanceProtocolEngineerName"))->geometry();
        const QRect accepter = field(QStringLiteral("AcceptanceProtocolAccepterName"))->geometry();
        // Equal tops mean side by side. The second check asks for the lower field to start beneath
        // the upper one, so fields that merely shift or overlap don't pass as stacked.
        EXPECT_EQ(engineer.top() == accepter.top(), sideBySide) << width;
        EXPECT_EQ(accepter.top() > engineer.bottom(), !sideBySide) << width;
    }
    // The loop ended at 1280, so the narrow width is set again for the screenshot.
    root().window()->resize(749, 900);
    shoot(QStringLiteral("acceptance_protocol_page_narrow"));
}

TEST_F(AcceptanceProtocolPageTest, createWritesTheReportShowsItsProgressAndShareHandsItOver)
{
    openPage();
    fillRequired();
    press(QStringLiteral("AcceptanceProtocolCreateButton"));
    ASSERT_TRUE(waitUntil(
        [this] { return find(QStringLiteral("AcceptanceProtocolDialogCancelButton")) != nullptr; }));
    // While the run lasts, the label shows a percentage; the word "Completed" takes its place at
    // the end.
    EXPECT_TRUE(progressText().endsWith(QStringLiteral(" %"))) << progressText().toStdString();
    ASSERT_TRUE(waitUntil([this] { return progressText() == QStringLiteral("Completed"); }, 30s))
        << progressText().toStdString();
    EXPECT_TRUE(button(QStringLiteral("AcceptanceProtocolDialogOpenPdfButton"))->isEnabled());
    // Done: nothing says any longer that the PDF is being made.
    EXPECT_EQ(
        find<ui::OmLabel>(QStringLiteral("OmDialogTitle"))->text(), QStringLiteral("Commissioning protocol"));
    EXPECT_EQ(find<ui::OmLabel>(QStringLiteral("OmDialogSubitle")), nullptr);
    shoot(QStringLiteral("acceptance_protocol_dialog"));
    // Finishing the report must not share it; that waits for the button.
    EXPECT_TRUE(shared->isEmpty());

    press(QStringLiteral("AcceptanceProtocolDialogOpenPdfButton"));
    ASSERT_TRUE(waitUntil([this] { return !shared->isEmpty(); }));
    EXPECT_TRUE(waitUntil([this] { return !find(QStringLiteral("AcceptanceProtocolDialogCancelButton")); }));
    // Asserted before first() is used below, which needs a list with an entry.
    ASSERT_EQ(shared->size(), 1);
    EXPECT_EQ(shared->first().paths, QStringList({ report }));
    // The page has to pass a real area along with the files, not an empty rectangle.
    EXPECT_FALSE(shared->first().origin.isEmpty());
    // The general data on the first page; the buyer signs at the end.
    const QString first = pdfText(
        report, { QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1") });
    for (const char* header : { "Site 4711", "Erika Engineer" })
        EXPECT_TRUE(first.contains(QLatin1String(header))) << header << " in " << first.toStdString();
    // The accepting person's name is searched in the whole document, as it needn't stand on the
    // first page.
    EXPECT_TRUE(pdfText(report).contains(QLatin1String("Bernd Buyer")));
}

// The dialog opens a turn after the tap: a second tap before that opens no second dialog.
TEST_F(AcceptanceProtocolPageTest, aSecondTapBeforeTheDialogOpensStartsNoSecondReport)
{
    openPage();
    fillRequired();
    press(QStringLiteral("AcceptanceProtocolCreateButton"));
    press(QStringLiteral("AcceptanceProtocolCreateButton"));
    ASSERT_TRUE(waitUntil([this] { return progressText() == QStringLiteral("Completed"); }, 30s))
        << progressText().toStdString();
    // Counts the cancel buttons in the whole window, since a look-up of a single widget would not
    // notice a second dialog.
    EXPECT_EQ(root()
                  .window()
                  ->findChildren<QWidget*>(QStringLiteral("AcceptanceProtocolDialogCancelButton"))
                  .size(),
        1);
}

// The run belongs to the dialog on screen: one that is built but never shown (its page closed before it
// opened) reads nothing.
TEST_F(AcceptanceProtocolPageTest, theDialogStartsItsRunWhenItFirstShows)
{
    openPage();
    // Counts only requests made after the mark. Opening the page has already caused traffic, which
    // must not be mistaken for a read by the dialog.
    const auto systemReadsSince
        = [this](qsizetype mark) { return requestsSince(mark).filter(QStringLiteral("rest/system")); };
    const qsizetype mark = requestMark();
    ui::AcceptanceProtocolDialog dialog(
        { QStringLiteral("Site 4711"), QStringLiteral("Erika Engineer"), QStringLiteral("Bernd Buyer") },
        registry.get<app::AcceptanceProtocolCubit>());
    // Leaves time for a run started too early to send its first request.
    QTest::qWait(300);
    EXPECT_TRUE(systemReadsSince(mark).isEmpty()) << systemReadsSince(mark).join(u'\n').toStdString();
    dialog.show();
    auto* progress = dialog.findChild<ui::OmLabel*>(QStringLiteral("AcceptanceProtocolDialogProgressText"));
    ASSERT_TRUE(waitUntil([progress] { return progress->text() == QStringLiteral("Completed"); }, 30s))
        << progress->text().toStdString();
    // The counterpart of the check before show(): the same filter does find reads once the run has
    // taken place, so its empty result earlier means something.
    EXPECT_FALSE(systemReadsSince(mark).isEmpty());
}

TEST_F(AcceptanceProtocolPageTest, cancelOrAFailedRunSharesNothing)
{
    openPage();
    fillRequired();
    // Slow answers keep the run busy long enough for the cancel to arrive in the middle of it.
    controller->setAnswerDelay(200ms);
    press(QStringLiteral("AcceptanceProtocolCreateButton"));
    ASSERT_TRUE(waitUntil(
        [this] { return find(QStringLiteral("AcceptanceProtocolDialogCancelButton")) != nullptr; }));
    EXPECT_FALSE(button(QStringLiteral("AcceptanceProtocolDialogOpenPdfButton"))->isEnabled());
    press(QStringLiteral("AcceptanceProtocolDialogCancelButton"));
    ASSERT_TRUE(waitUntil([this] { return !find(QStringLiteral("AcceptanceProtocolDialogCancelButton")); }));
    controller->setAnswerDelay(0ms);
    // With quick answers restored, a run that had survived the cancel would get the chance to
    // finish and share within this time.
    QTest::qWait(300);
    EXPECT_TRUE(shared->isEmpty());

    // The texts stay; a second run that fails shows why and offers no share.
    EXPECT_EQ(
        field(QStringLiteral("AcceptanceProtocolReferenceNumber"))->text(), QStringLiteral("Site 4711"));
    // Makes reads of rest/system fail with status 500, so the second run ends in the failure text
    // instead of a report.
    controller->failFirst("GET", QStringLiteral("rest/system"), 500, 20);
    press(QStringLiteral("AcceptanceProtocolCreateButton"));
    ASSERT_TRUE(waitUntil(
        [this] { return find(QStringLiteral("AcceptanceProtocolDialogFailure")) != nullptr; }, 30s));
    // The button stays in the dialog after a failure but can't be pressed, as there is no file to
    // hand over.
    EXPECT_FALSE(button(QStringLiteral("AcceptanceProtocolDialogOpenPdfButton"))->isEnabled());
    shoot(QStringLiteral("acceptance_protocol_dialog_failed"));
    press(QStringLiteral("AcceptanceProtocolDialogCancelButton"));
    ASSERT_TRUE(waitUntil([this] { return !find(QStringLiteral("AcceptanceProtocolDialogCancelButton")); }));
    EXPECT_TRUE(shared->isEmpty());
}

} // namespace
