/*
 * Opens the kit's dialogs on a window, ends them by button, key, tap or code, and checks the value
 * the waiting caller gets back. The tests also follow what happens around a dialog: which callback
 * runs, when the loading overlay covers the page, where the focus goes and what is logged. Most
 * follow one path: open starts the dialog, dialog() gives the topmost one, some input or pop
 * closes it, and finish must succeed before the outcome is read.
 */
#include "dialog_fixture.h"

#include "domain/quorvane_system/error_handling/error_group.h"
#include "foundation/async/time_source.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/dialogs/om_alert_dialog.h"
#include "presentation/utils/om_widgets/dialogs/om_base_dialog.h"
#include "presentation/utils/om_widgets/dialogs/om_confirmation_dialog.h"
#include "presentation/utils/om_widgets/dialogs/om_connection_error_dialogs.h"
#include "presentation/utils/om_widgets/dialogs/om_dialog_confirm_button.h"
#include "presentation/utils/om_widgets/dialogs/om_hint_dialog.h"
#include "presentation/utils/om_widgets/dialogs/om_progress_dialog.h"
#include "presentation/utils/om_widgets/dialogs/om_selection_dialog.h"
#include "presentation/utils/om_widgets/dialogs/save_reminder_dialog.h"
#include "presentation/utils/om_widgets/om_button.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_loading_indicator.h"
#include "presentation/utils/om_widgets/om_loading_overlay.h"

#include <QLineEdit>
#include <stdexcept>

namespace {

using namespace ui;

// Captures the developer log while alive.
class LogCapture
{
public:
    LogCapture()
    {
        // The captured lines are static because a Qt message handler is a plain function and
        // cannot hold an object. They outlive each capture, so they are emptied when a new one
        // starts.
        lines().clear();
        m_previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
            // Other messages are dropped while the capture is alive; they are not passed on to the
            // previous handler.
            if (message.startsWith(QStringLiteral(">>> ")))
                lines() << message;
        });
    }
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    static QStringList& lines()
    {
        static QStringList captured;
        return captured;
    }

private:
    QtMessageHandler m_previous;
};

OmDialogOptions labelled(const QString& label)
{
    OmDialogOptions options;
    options.logLabel = label;
    return options;
}

OmDialogOptions withoutOverlay()
{
    OmDialogOptions options;
    options.showLoaderOverlay = false;
    return options;
}

OmDialogOptions dismissibleByTap(bool dismissible)
{
    OmDialogOptions options;
    options.barrierDismissible = dismissible;
    return options;
}

// The line edit gives the dialog something that can take the focus, and a child from which a test
// can close exactly this dialog.
QWidget* plainDialog()
{
    return new OmBaseDialog(OmDialogFrame::titled(QStringLiteral("Question")), new QLineEdit);
}

// What the callbacks saw: which ran, with what, and whether the overlay covered them.
struct Seen
{
    QStringList calls;
    QList<bool> overlayShown;
};

// Builds callbacks that note their name and whether the overlay was visible at that moment. They
// keep a reference to seen and the bare context pointer, so seen must outlive the dialog, and
// context must still exist if a callback runs. A callback that is not asked for stays empty, which
// lets the tests see what is chosen in its place.
OmDialogCallbacks<QVariant> recording(Seen& seen, QWidget* context, bool withConfirm, bool withResult)
{
    OmDialogCallbacks<QVariant> callbacks;
    auto note = [&seen, context](const QString& call) {
        seen.calls << call;
        seen.overlayShown << OmLoadingOverlay::isVisibleIn(context);
    };
    if (withConfirm)
        callbacks.onConfirm = [note]() -> QCoro::Task<> {
            note(QStringLiteral("confirm"));
            co_return;
        };
    if (withResult)
        callbacks.onResult = [note](QVariant value) -> QCoro::Task<> {
            note(QStringLiteral("result ") + value.toString());
            co_return;
        };
    callbacks.onCancel = [note]() -> QCoro::Task<> {
        note(QStringLiteral("cancel"));
        co_return;
    };
    return callbacks;
}

// One way of closing a dialog. An empty closeWith means closing without a value, and calls lists
// what the callbacks should have noted.
struct ResultCase
{
    const char* name;
    std::optional<QVariant> closeWith;
    bool withConfirm;
    bool withResult;
    QStringList calls;
};

class ShowOmDialog : public DialogFixture, public testing::WithParamInterface<ResultCase>
{
};

TEST_P(ShowOmDialog, TheResultSelectsTheCallbackUnderTheOverlay)
{
    const ResultCase& c = GetParam();
    auto* page = add(new QWidget);
    // Shown beforehand so that the check after opening proves the dialog takes a visible overlay
    // away.
    OmLoadingOverlay::show(page);
    Seen seen;
    auto outcome = open<QVariant>(page, plainDialog, {}, recording(seen, page, c.withConfirm, c.withResult));
    ASSERT_NE(dialog(), nullptr);
    EXPECT_FALSE(OmLoadingOverlay::isVisibleIn(page));
    ContextExtensions::pop(page, c.closeWith);
    ASSERT_TRUE(finish(outcome));
    EXPECT_EQ(seen.calls, c.calls);
    // Expects one true for each callback that ran. Where no callback is expected, both lists are
    // empty.
    EXPECT_EQ(seen.overlayShown, QList<bool>(c.calls.size(), true));
    EXPECT_FALSE(OmLoadingOverlay::isVisibleIn(page));
    ASSERT_TRUE(outcome->result.has_value());
    // The caller gets the value the dialog was closed with whichever callback ran, and also when
    // none did.
    EXPECT_EQ(*outcome->result, c.closeWith);
}

// False does not confirm, even when onConfirm is the one callback that could take a value. Any
// other value tried here goes to onConfirm if there is one, so 42 reaches onResult in the row
// without onConfirm. Closing without a value runs onCancel.
INSTANTIATE_TEST_SUITE_P(Results, ShowOmDialog,
    testing::Values(ResultCase { "trueConfirms", QVariant(true), true, true, { QStringLiteral("confirm") } },
        ResultCase { "falseNeverConfirms", QVariant(false), true, true, { QStringLiteral("result false") } },
        ResultCase { "falseWithoutOnResultRunsNothing", QVariant(false), true, false, {} },
        ResultCase { "valueConfirms", QVariant(42), true, true, { QStringLiteral("confirm") } },
        ResultCase {
            "valueWithoutOnConfirmIsHandedOn", QVariant(42), false, true, { QStringLiteral("result 42") } },
        ResultCase { "noneCancels", std::nullopt, true, true, { QStringLiteral("cancel") } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogFixture, OpenerGoneRunsNoCallbackButStillAnswersAndLogs)
{
    // Must exist before the dialog is opened, because opening already writes the first line.
    LogCapture log;
    auto* page = add(new QWidget);
    Seen seen;
    auto outcome = open<QVariant>(
        page, plainDialog, labelled(QStringLiteral("Rename")), recording(seen, page, true, true));
    // The page goes while its dialog is still open. The dialog belongs to the window's overlay
    // layer and stays, so it is closed through the window from here on.
    delete page;
    ContextExtensions::pop(window.get(), QVariant(true));
    ASSERT_TRUE(finish(outcome));
    EXPECT_TRUE(seen.calls.isEmpty());
    EXPECT_EQ(*outcome->result, QVariant(true));
    EXPECT_FALSE(OmLoadingOverlay::isVisibleIn(window.get()));
    EXPECT_EQ(LogCapture::lines(),
        (QStringList { QStringLiteral(">>> open Rename"), QStringLiteral(">>> close Rename") }));
}

// A callback that closes the opener's page (a deletion that leaves it) still takes the overlay away, and
// the spinner of an overlay shown in one theme turns in the other after a theme change.
TEST_F(DialogFixture, TheOverlayGoesWhenTheCallbackEndsThoughItClosedTheOpener)
{
    auto* page = add(new QWidget);
    // The dialog is opened from a child of the page, so deleting the page in the callback deletes
    // the opener too. The QPointer turns null when that happens.
    auto* button = new QWidget(page);
    QPointer<QWidget> opener(button);
    OmDialogCallbacks<bool> callbacks;
    bool shownDuringCallback = false;
    // The page pointer is copied, while the other locals are captured by reference. They stay
    // valid because the test waits for the outcome before it returns.
    callbacks.onConfirm = [&, page]() -> QCoro::Task<> {
        // Asked through the window, not the page, because the page is deleted further down in this
        // callback.
        shownDuringCallback = OmLoadingOverlay::isVisibleIn(window.get());
        const QColor before = OmLoadingOverlay::of(window.get())->indicator()->color();
        ThemeManager::instance().setThemeMode(ThemeMode::dark);
        ThemeManager::instance().finishAnimation();
        EXPECT_NE(OmLoadingOverlay::of(window.get())->indicator()->color(), before);
        EXPECT_EQ(OmLoadingOverlay::of(window.get())->indicator()->color(),
            OmThemes::darkTheme().color(OmColorExtension::iconActive));
        delete page;
        // Keeps the callback running for a while after its opener is gone, so hiding the overlay
        // at the end cannot rely on the opener.
        co_await foundation::delay(std::chrono::milliseconds(10));
    };
    auto outcome = open<bool>(button, plainDialog, {}, callbacks);
    ContextExtensions::pop(button, QVariant(true));
    ASSERT_TRUE(finish(outcome));
    EXPECT_TRUE(shownDuringCallback);
    EXPECT_TRUE(opener.isNull());
    EXPECT_FALSE(OmLoadingOverlay::isVisibleIn(window.get()));
}

TEST_F(DialogFixture, WithoutLabelNothingIsLogged)
{
    LogCapture log;
    auto outcome = open<QVariant>(window.get(), plainDialog);
    ContextExtensions::pop(window.get());
    ASSERT_TRUE(finish(outcome));
    EXPECT_TRUE(LogCapture::lines().isEmpty());
}

TEST_F(DialogFixture, ThrowingCallbackHidesTheOverlayAndReachesTheCaller)
{
    auto* page = add(new QWidget);
    OmDialogCallbacks<bool> callbacks;
    callbacks.onConfirm = []() -> QCoro::Task<> {
        throw std::runtime_error("write failed");
        // Not reached, but it makes the lambda a coroutine. The exception then travels through the
        // awaited task instead of leaving the call itself.
        co_return;
    };
    auto outcome = open<bool>(page, plainDialog, {}, callbacks);
    ContextExtensions::pop(page, QVariant(true));
    ASSERT_TRUE(finish(outcome));
    EXPECT_TRUE(outcome->threw);
    EXPECT_FALSE(OmLoadingOverlay::isVisibleIn(page));
}

TEST_F(DialogFixture, WithoutLoaderOverlayAVisibleOverlayIsHiddenAndStaysHidden)
{
    auto* page = add(new QWidget);
    OmLoadingOverlay::show(page);
    // Starts as true so that the check below also fails if the callback does not run at all.
    bool shownDuringCallback = true;
    OmDialogCallbacks<bool> callbacks;
    callbacks.onConfirm = [&shownDuringCallback, page]() -> QCoro::Task<> {
        shownDuringCallback = OmLoadingOverlay::isVisibleIn(page);
        co_return;
    };
    auto outcome = open<bool>(page, plainDialog, withoutOverlay(), callbacks);
    ContextExtensions::pop(page, QVariant(true));
    ASSERT_TRUE(finish(outcome));
    EXPECT_FALSE(shownDuringCallback);
    EXPECT_FALSE(OmLoadingOverlay::isVisibleIn(page));
}

TEST_F(DialogFixture, LoadingOverlayBlocksClicksAndKeysOfThePage)
{
    auto* field = add(new QLineEdit);
    field->setFocus();
    OmLoadingOverlay::show(field);
    // Keys go to whichever widget has the focus, as they would for a user. The overlay must have
    // taken the focus from the field, or the text would arrive there.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
    // The click goes to the topmost widget at that point. Sending it to the field directly would
    // bypass the overlay and prove nothing.
    QTest::mouseClick(window->childAt(field->mapTo(window.get(), QPoint(5, 5))), Qt::LeftButton);
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_EQ(window->childAt(field->mapTo(window.get(), QPoint(5, 5)))->objectName(),
        QStringLiteral("OmLoadingOverlay"));
    // Hiding the overlay has to give the focus back to the field, which then accepts typing again.
    OmLoadingOverlay::hide(field);
    EXPECT_TRUE(field->hasFocus());
    QTest::keyClicks(field, QStringLiteral("abc"));
    EXPECT_EQ(field->text(), QStringLiteral("abc"));
}

TEST_F(DialogFixture, TapOutsideClosesOnlyADismissibleDialog)
{
    for (const bool dismissible : { true, false }) {
        auto outcome = open<QVariant>(window.get(), plainDialog, dismissibleByTap(dismissible));
        // A point in the corner of the layer, outside the dialog's panel.
        QTest::mouseClick(layer(), Qt::LeftButton, {}, QPoint(3, 3));
        QTest::qWait(1);
        EXPECT_EQ(outcome->done(), dismissible);
        // This dialog ignored the tap, so it is closed by code to let the waiting coroutine end
        // before the loop goes on.
        if (!dismissible)
            ContextExtensions::pop(window.get());
        ASSERT_TRUE(finish(outcome));
        EXPECT_FALSE(outcome->result->has_value());
    }
}

TEST_F(DialogFixture, TabStaysInsideTheDialogAndTheFocusReturnsToTheOpener)
{
    auto* opener = add(new QLineEdit);
    // A second field on the page gives the focus somewhere to escape to, if the dialog did not
    // hold it.
    add(new QLineEdit);
    opener->setFocus();
    auto outcome = open<bool>(
        opener, [] { return new OmConfirmationDialog(QStringLiteral("Delete?"), QStringLiteral("Sure")); });
    EXPECT_TRUE(focusInDialog());
    for (int i = 0; i < 6; ++i) {
        // Even steps go forward and odd steps go back, so both directions are tried. The key goes
        // to the current focus widget each time, since the focus may have moved.
        QTest::keyClick(QApplication::focusWidget(), i % 2 ? Qt::Key_Backtab : Qt::Key_Tab);
        EXPECT_TRUE(focusInDialog()) << i;
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(finish(outcome));
    EXPECT_FALSE(outcome->result->has_value());
    EXPECT_TRUE(opener->hasFocus());
}

TEST_F(DialogFixture, EscapeIsIgnoredByAProgressDialogWithoutCancel)
{
    auto outcome = open<bool>(window.get(),
        [] { return new OmProgressDialog(QStringLiteral("Update"), QStringLiteral("Copying")); });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTest::qWait(1);
    EXPECT_FALSE(outcome->done());
    EXPECT_EQ(dialog()->findChildren<OmButton*>().size(), 0);
    // This dialog has no buttons, so the focus may rest on the layer itself. What matters is that
    // it does not stay on the page below.
    EXPECT_TRUE(focusInDialog() || QApplication::focusWidget() == layer());
    ContextExtensions::pop(window.get());
    ASSERT_TRUE(finish(outcome));

    // Passing button data, even empty, adds the cancel button. With no value of its own, the
    // button returns true, which differs from the empty result of a plain close.
    auto cancelable = open<bool>(window.get(), [] {
        return new OmProgressDialog(
            QStringLiteral("Update"), QStringLiteral("Copying"), std::nullopt, OmButtonData<bool> {});
    });
    QTest::mouseClick(dialog()->findChild<QWidget*>(QStringLiteral("OmDialogCancel")), Qt::LeftButton);
    ASSERT_TRUE(finish(cancelable));
    EXPECT_EQ(*cancelable->result, std::optional<bool>(true));
}

TEST_F(DialogFixture, SelectionByArrowsAndSpaceThenEnterReturnsTheValue)
{
    const QList<OmSelectionOption> options { OmSelectionOption::of(QStringLiteral("DALI"), 0),
        OmSelectionOption::of(QStringLiteral("Perceived"), 1),
        OmSelectionOption::of(QStringLiteral("Output"), 2) };
    auto outcome = open<int>(window.get(),
        [options] { return new OmSelectionDialog(QStringLiteral("Brightness"), std::nullopt, options); });
    auto* confirm = dialog()->findChild<OmDialogConfirmButton*>();
    // With nothing chosen yet the confirm button is off, and Return must not get round it by
    // closing the dialog.
    EXPECT_FALSE(confirm->isEnabled());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::qWait(1);
    EXPECT_FALSE(outcome->done());

    QWidget* first = dialog()->findChild<QWidget*>(QStringLiteral("SelectionOption_0"));
    first->setFocus();
    // Two steps down lead from option 0 to option 2, and the focus moves along, so each later key
    // goes to the new focus widget. Space chooses the focused option and switches the confirm
    // button on; Return then closes the dialog with the value 2.
    QTest::keyClick(first, Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("SelectionOption_2"));
    EXPECT_TRUE(confirm->isEnabled());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(finish(outcome));
    EXPECT_EQ(*outcome->result, std::optional<int>(2));
}

TEST_F(DialogFixture, APreselectedOptionIsReturnedUnchanged)
{
    const QList<OmSelectionOption> options { OmSelectionOption::of(QStringLiteral("a"), QStringLiteral("a")),
        OmSelectionOption::of(QStringLiteral("b"), QStringLiteral("b")) };
    auto outcome = open<QString>(window.get(), [options] {
        return new OmSelectionDialog(QStringLiteral("Pick"), QStringLiteral("one"), options,
            OmButtonData<QString> { std::nullopt, QStringLiteral("b") }.toVariant());
    });
    QTest::mouseClick(dialog()->findChild<QWidget*>(QStringLiteral("OmDialogConfirm")), Qt::LeftButton);
    ASSERT_TRUE(finish(outcome));
    EXPECT_EQ(*outcome->result, std::optional<QString>(QStringLiteral("b")));
}

// One way of leaving the hint dialog. An empty result means that no answer was given, which
// differs from false, the answer of an unticked box.
struct HintCase
{
    const char* name;
    bool tick;
    bool byButton;
    std::optional<bool> result;
};

class HintDialog : public DialogFixture, public testing::WithParamInterface<HintCase>
{
};

TEST_P(HintDialog, ReturnsTheBoxOnlyFromItsButton)
{
    const HintCase& c = GetParam();
    auto outcome = open<bool>(window.get(), [] {
        return new OmHintDialog(
            QStringLiteral("Hint"), QStringLiteral("Text"), true, QStringLiteral("Got it"));
    });
    if (c.tick)
        QTest::mouseClick(dialog()->findChild<QWidget*>(QStringLiteral("OmHintDialogDontShowAgainCheckbox")),
            Qt::LeftButton);
    if (c.byButton)
        QTest::mouseClick(
            dialog()->findChild<QWidget*>(QStringLiteral("OmHintDialogCloseButton")), Qt::LeftButton);
    else
        QTest::mouseClick(layer(), Qt::LeftButton, {}, QPoint(3, 3));
    ASSERT_TRUE(finish(outcome));
    EXPECT_EQ(*outcome->result, c.result);
}

// The "tapOutside" row ticks the box first, so it would return true if the tick counted without
// the button.
INSTANTIATE_TEST_SUITE_P(Closings, HintDialog,
    testing::Values(HintCase { "untickedButton", false, true, false },
        HintCase { "tickedButton", true, true, true }, HintCase { "tapOutside", true, false, std::nullopt }),
    [](const auto& info) { return std::string(info.param.name); });

// A dialog that closes itself while another one opened above it closes itself; from outside every dialog
// the topmost one closes.
TEST_F(DialogFixture, ADialogClosesItselfAndNotTheOneAboveIt)
{
    auto lower = open<bool>(window.get(), plainDialog);
    // Must be read before the second dialog opens, because dialog() gives the topmost one.
    QWidget* lowerDialog = dialog();
    auto upper = open<bool>(window.get(), plainDialog);
    QWidget* upperDialog = dialog();
    // The line edit lies inside the lower dialog, and that decides which one closes, although the
    // other is on top.
    OmBaseDialog::closeWithResult(lowerDialog->findChild<QLineEdit*>(), true);
    ASSERT_TRUE(finish(lower));
    EXPECT_EQ(*lower->result, std::optional<bool>(true));
    EXPECT_FALSE(upper->done());
    EXPECT_EQ(dialog(), upperDialog);

    // The window lies outside both dialogs, so this closes the topmost one, here the upper dialog
    // that is still open.
    OmBaseDialog::close(window.get());
    ASSERT_TRUE(finish(upper));
    EXPECT_FALSE(upper->result->has_value());
}

TEST_F(DialogFixture, AlertWithOneButtonShowsItsLabelAndReturnsTrue)
{
    auto outcome = open<bool>(window.get(), [] {
        return new OmAlertDialog(QStringLiteral("Done"), QStringLiteral("Saved"),
            OmButtonData<bool> { QStringLiteral("OK"), std::nullopt });
    });
    const QList<OmButton*> buttons = dialog()->findChildren<OmButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons.first()->text(), QStringLiteral("OK"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(finish(outcome));
    EXPECT_EQ(*outcome->result, std::optional<bool>(true));
}

TEST_F(DialogFixture, SaveReminderDiscardClosesWithoutHandlerAndSaveRunsFirst)
{
    auto discarded = open<bool>(window.get(), [] { return new SaveReminderDialog([] {}); });
    QTest::mouseClick(
        dialog()->findChild<QWidget*>(QStringLiteral("SaveReminderDialogCancelButton")), Qt::LeftButton);
    ASSERT_TRUE(finish(discarded));
    // Discarding and saving both end without a value. The save handler is therefore what tells the
    // caller that the user chose to save.
    EXPECT_FALSE(discarded->result->has_value());

    bool saveSawDialogOpen = false;
    auto saved = open<bool>(window.get(), [this, &saveSawDialogOpen] {
        // Notes whether a dialog is still on the layer while the handler runs, which proves that
        // saving comes before closing.
        return new SaveReminderDialog(
            [this, &saveSawDialogOpen] { saveSawDialogOpen = layer()->topRoute() != nullptr; });
    });
    QTest::mouseClick(
        dialog()->findChild<QWidget*>(QStringLiteral("SaveReminderDialogSaveButton")), Qt::LeftButton);
    ASSERT_TRUE(finish(saved));
    EXPECT_TRUE(saveSawDialogOpen);
    EXPECT_FALSE(saved->result->has_value());
}

TEST_F(DialogFixture, ASecondConnectionErrorReplacesTheFirstAndLaterOtherErrorsShowNothing)
{
    OmConnectionErrorDialogs errors(std::make_shared<OmDialogs>());
    auto run = [this, &errors](domain::ErrorGroup group) {
        auto outcome = std::make_shared<DialogOutcome<bool>>();
        // The lambda captures nothing and gets all it needs as parameters, because those are
        // copied into the coroutine. Captures would live in the temporary lambda, which is gone
        // after this statement while the coroutine still waits.
        tasks.push_back([](OmConnectionErrorDialogs* dialogs, QWidget* context, domain::ErrorGroup g,
                            std::shared_ptr<DialogOutcome<bool>> out) -> QCoro::Task<> {
            out->result = co_await dialogs->showConnectionErrorDialog<bool>(context, plainDialog, g);
        }(&errors, window.get(), group, outcome));
        return outcome;
    };
    auto first = run(domain::ErrorGroup::communication);
    QWidget* firstDialog = dialog();
    auto second = run(domain::ErrorGroup::connection);
    // The connection error takes the place of the communication error and does not stack on top of
    // it. The first caller is answered without a value.
    EXPECT_EQ(layer()->routes().size(), 1);
    EXPECT_NE(dialog(), firstDialog);
    ASSERT_TRUE(finish(first));
    EXPECT_FALSE(first->result->has_value());
    // The tap outside must leave this dialog open, so it is closed through the window afterwards.
    QTest::mouseClick(layer(), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_FALSE(second->done());
    ContextExtensions::pop(window.get(), QVariant(true));
    ASSERT_TRUE(finish(second));
    EXPECT_EQ(errors.openDialogs(), 0);

    // No dialog is open any more, yet a communication error on the same errors object opens
    // nothing after the connection error. The call is done at once, without waiting, and returns
    // no value.
    auto later = run(domain::ErrorGroup::communication);
    EXPECT_TRUE(later->done());
    EXPECT_FALSE(later->result->has_value());
    EXPECT_TRUE(layer()->routes().isEmpty());
}

} // namespace
