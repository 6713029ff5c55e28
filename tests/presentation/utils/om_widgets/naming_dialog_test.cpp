/*
 * Drives the naming dialog and the error dialog with simulated keys and checks both what the user
 * sees and what the waiting caller receives. The naming tests start from renameKitchen(), which
 * launches a coroutine that waits for the dialog; the test then types into the open dialog and
 * calls finish() before it reads the stored result. A confirmed name arrives in two ways, through
 * the handler that fills received and through the coroutine's result, and a cancelled dialog
 * leaves both without a name.
 */
#include "dialog_fixture.h"

#include "domain/light_management/name_parameter/structure_entity_name.h"
#include "domain/quorvane_system/error_handling/session_error.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/dialogs/om_dialog_confirm_button.h"
#include "presentation/utils/om_widgets/dialogs/om_error_dialog.h"
#include "presentation/utils/om_widgets/dialogs/show_naming_dialog.h"
#include "presentation/utils/om_widgets/inputs/om_text_input_field.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_tonal_button.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

namespace {

using namespace ui;

// The set of existing names holds the room's present name as well as its sibling "Hall".
QCoro::Task<std::optional<QString>> askRename(
    QWidget* context, std::function<QCoro::Task<>(QString)> onResult)
{
    return showNamingDialog(QStringLiteral("Rename"), context, std::move(onResult),
        QStringLiteral("New name of the room"), QStringLiteral("Rename room"),
        [](const QString& name, const QSet<QString>& existing) {
            // The domain's own rule decides here, so a change to that rule can make these tests
            // fail without any change to the dialog.
            return domain::StructureEntityName::validate(name, existing);
        },
        QStringLiteral("Kitchen"), { QStringLiteral("Kitchen"), QStringLiteral("Hall") });
}

class NamingDialog : public DialogFixture
{
protected:
    // Renames the room "Kitchen" beside its siblings, as a page would.
    std::shared_ptr<DialogOutcome<QString>> renameKitchen()
    {
        auto outcome = std::make_shared<DialogOutcome<QString>>();
        // The body never suspends, so the captured fixture is read while the handler still exists.
        std::function<QCoro::Task<>(QString)> onResult = [this](QString name) -> QCoro::Task<> {
            received << name;
            co_return;
        };
        // This coroutine lambda captures nothing and takes everything as parameters: they are
        // copied into the coroutine, while captures would vanish with the temporary lambda at the
        // end of the statement.
        tasks.push_back([](QWidget* context, std::function<QCoro::Task<>(QString)> handler,
                            std::shared_ptr<DialogOutcome<QString>> out) -> QCoro::Task<> {
            // The assignment adds an outer optional: unset while the dialog is open, set but empty
            // inside after a cancel, set with the name after a confirm.
            out->result = co_await askRename(context, handler);
        }(opener, onResult, outcome));
        return outcome;
    }

    // Searches the dialog again at each call, so no pointer outlives a closed dialog. A dialog
    // with the text field must be open, since the results are dereferenced unchecked.
    QLineEdit* edit() const
    {
        return dialog()->findChild<OmTextInputField*>(QStringLiteral("OmDialogTextField"))->lineEdit();
    }
    OmTextInputField* field() const
    {
        return dialog()->findChild<OmTextInputField*>(QStringLiteral("OmDialogTextField"));
    }
    OmDialogConfirmButton* confirm() const { return dialog()->findChild<OmDialogConfirmButton*>(); }

    void SetUp() override
    {
        DialogFixture::SetUp();
        opener = add(new QLineEdit);
        // The focus must be here before the dialog opens, so that a test can see it come back
        // afterwards.
        opener->setFocus();
    }

    QLineEdit* opener = nullptr;
    QStringList received;
};

TEST_F(NamingDialog, TheUserRenamesKitchenByKeyboard)
{
    auto outcome = renameKitchen();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(edit()->hasFocus());
    EXPECT_EQ(edit()->selectedText(), QStringLiteral("Kitchen"));
    EXPECT_FALSE(confirm()->isEnabled());
    // Return must do nothing while the button is disabled. The short wait gives a dialog that
    // closed by mistake the chance to resume its coroutine before done() is read.
    QTest::keyClick(edit(), Qt::Key_Return);
    QTest::qWait(1);
    EXPECT_FALSE(outcome->done());

    // The selected old name is replaced by the first letter, so the field holds "Hall" and not
    // "KitchenHall".
    QTest::keyClicks(edit(), QStringLiteral("Hall"));
    EXPECT_EQ(
        field()->errorText(), std::optional<QString>(QStringLiteral("The name entered already exists")));
    EXPECT_FALSE(confirm()->isEnabled());
    // One Backspace for each of the four letters of "Hall" empties the field, which has an error
    // text of its own.
    QTest::keyClick(edit(), Qt::Key_Backspace);
    QTest::keyClick(edit(), Qt::Key_Backspace);
    QTest::keyClick(edit(), Qt::Key_Backspace);
    QTest::keyClick(edit(), Qt::Key_Backspace);
    EXPECT_EQ(
        field()->errorText(), std::optional<QString>(QStringLiteral("At least one character required")));
    QTest::keyClicks(edit(), QStringLiteral("Pantry"));
    EXPECT_FALSE(field()->errorText().has_value());
    EXPECT_TRUE(confirm()->isEnabled());
    QTest::keyClick(edit(), Qt::Key_Return);
    ASSERT_TRUE(finish(outcome));
    EXPECT_EQ(*outcome->result, std::optional<QString>(QStringLiteral("Pantry")));
    EXPECT_EQ(received, QStringList { QStringLiteral("Pantry") });
    EXPECT_TRUE(opener->hasFocus());
}

TEST_F(NamingDialog, GrowsForItsErrorLineAndKeepsItsButtonsInView)
{
    renameKitchen();
    ASSERT_NE(dialog(), nullptr);
    // The first layout has to be finished, or the height measured here would not be that of the
    // dialog without an error line.
    QTest::qWait(50);
    const int before = dialog()->height();
    QTest::keyClicks(edit(), QStringLiteral("Hall"));
    ASSERT_TRUE(field()->errorText().has_value());
    QTest::qWait(50);
    EXPECT_GT(dialog()->height(), before);
    // Growing alone is not enough: a scroll bar or a clipped button would mean that the dialog
    // grew by less than the error line needs.
    const auto* scroll = dialog()->findChild<QScrollArea*>(QStringLiteral("OmDialogScrollArea"));
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
    EXPECT_EQ(confirm()->visibleRegion().boundingRect(), confirm()->rect());
}

TEST_F(NamingDialog, EscapeCancelsWithoutAName)
{
    auto outcome = renameKitchen();
    // A valid name is typed first, so the empty result must come from Escape and not from a text
    // that could not be confirmed.
    QTest::keyClicks(edit(), QStringLiteral("Pantry"));
    QTest::keyClick(edit(), Qt::Key_Escape);
    ASSERT_TRUE(finish(outcome));
    EXPECT_FALSE(outcome->result->has_value());
    EXPECT_TRUE(received.isEmpty());
}

TEST_F(DialogFixture, ErrorDialogIgnoresEscapeAndShowsTheErrorsTexts)
{
    auto outcome = open<bool>(window.get(), [] {
        return new OmErrorDialog(
            domain::SessionError::fromCommunicationError(domain::CommunicationError::noAnswer),
            new OmTonalButton(QStringLiteral("Log out"), [] {}),
            new OmTonalButton(QStringLiteral("Reload"), [] {}));
    });
    EXPECT_EQ(dialog()->findChild<OmLabel*>(QStringLiteral("OmDialogTitle"))->text(),
        QStringLiteral("Communication with Quorvane failed (C2)"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTest::qWait(1);
    EXPECT_FALSE(outcome->done());
    // Four steps are twice the number of buttons handed over, so the focus has to wrap round
    // instead of leaving the dialog.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(focusInDialog());
    }
    // Escape has no effect here, so the test ends the dialog itself; otherwise the wait would
    // never finish.
    ContextExtensions::pop(window.get(), QVariant(true));
    ASSERT_TRUE(finish(outcome));
}

} // namespace
