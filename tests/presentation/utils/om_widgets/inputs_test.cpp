/*
 * Checks the text inputs from the inside out: first the bare formatters against tables of typed
 * and kept text, then whole fields driven by key and mouse events, and last the colours and pixels
 * they draw. The field tests put their widgets into the fixture's window and pass callbacks that
 * append to local string lists. Comparing those lists shows what was reported as well as how
 * often, so a doubled or missing notice fails. Theme tests switch the shared ThemeManager and
 * finish its animation before they read a colour.
 */
#include "kit_fixture.h"

#include "presentation/utils/om_widgets/inputs/input_formatters.h"
#include "presentation/utils/om_widgets/inputs/limit_range_text_input_formatter.h"
#include "presentation/utils/om_widgets/inputs/om_auto_complete_panel.h"
#include "presentation/utils/om_widgets/inputs/om_auto_complete_text_field.h"
#include "presentation/utils/om_widgets/inputs/om_mac_filter_input_field.h"
#include "presentation/utils/om_widgets/inputs/om_number_input_field.h"
#include "presentation/utils/om_widgets/inputs/om_password_input_field.h"
#include "presentation/utils/om_widgets/inputs/om_text_input_form_field.h"
#include "presentation/utils/om_widgets/om_label.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>

namespace {

using namespace ui;

// The filter is kept as a pointer to a factory function, so the table stays plain data and the
// test makes the formatter when it runs.
struct FilterCase
{
    // Becomes the end of the test's name, so it has to be unique in the table and made of letters
    // and digits only.
    const char* name;
    TextInputFormatter (*filter)();
    QString typed;
    QString kept;
};

class Filters : public testing::TestWithParam<FilterCase>
{
};

TEST_P(Filters, KeepOnlyWhatMatches)
{
    const FilterCase& c = GetParam();
    // The old value is empty and the new one holds the whole text with the cursor behind it, as
    // after a paste into an empty field. The cursor must then stand behind whatever was kept.
    const TextEditValue kept = c.filter()({}, { c.typed, static_cast<int>(c.typed.size()) });
    EXPECT_EQ(kept.text, c.kept);
    EXPECT_EQ(kept.cursor, kept.text.size());
}

// Two ways of filtering show here. The username and digit filters drop unfit characters wherever
// they stand, so "-1a2" gives "12". The address filters keep only the fitting start: "00-1A" ends
// at the dash as "00" and does not pick up "1A" again, and a bad first character leaves nothing.
// They look at characters and length, not at meaning, as fifteen plain digits pass the IP filter.
INSTANTIATE_TEST_SUITE_P(Cases, Filters,
    testing::Values(FilterCase { "usernameDropsCapitalsAndDigits", usernameFormatter, "Ab1c", "bc" },
        FilterCase { "ipCutsAfterTheAddress", ipFormatter, "192.168.1.10/24", "192.168.1.10" },
        FilterCase { "ipKeepsAtMostFifteen", ipFormatter, "1234567890123456789", "123456789012345" },
        FilterCase { "ipBadFirstCharacterLeavesNothing", ipFormatter, "x192.168.1.1", "" },
        FilterCase { "macKeepsSeventeen", macFormatter, "00:1A:2B:3C:4D:5E:6F", "00:1A:2B:3C:4D:5E" },
        FilterCase { "macStopsAtAForeignCharacter", macFormatter, "00-1A", "00" },
        FilterCase { "digitsDropMinusAndLetters", digitsOnly, "-1a2", "12" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Filters, CursorStaysAfterWhatItFollowed)
{
    // "ab|C1d" keeps "ab|d".
    const TextEditValue kept = usernameFormatter()({}, { QStringLiteral("abC1d"), 2 });
    // The dropped "C" stands behind the cursor, so the position stays 2; a cursor simply sent to
    // the end would be at 3.
    EXPECT_EQ(kept, (TextEditValue { QStringLiteral("abd"), 2 }));
}

// One edit: before is the text already in the field, and typed is the whole text after the key,
// not the key alone.
struct RangeCase
{
    const char* name;
    double min;
    int max;
    QString before;
    QString typed;
    QString kept;
};

class LimitRange : public testing::TestWithParam<RangeCase>
{
};

TEST_P(LimitRange, ReplacesByTheNearerBoundOrRefuses)
{
    const RangeCase& c = GetParam();
    const LimitRangeTextInputFormatter formatter(c.min, c.max, 0);
    // Both the old and the new value are needed, because a refused edit goes back to the old text.
    const TextEditValue kept = formatter.formatEditUpdate(
        { c.before, static_cast<int>(c.before.size()) }, { c.typed, static_cast<int>(c.typed.size()) });
    EXPECT_EQ(kept.text, c.kept);
}

// A number outside the range is replaced by the nearer bound: 0 becomes 1, 75 becomes 60 and 256
// becomes 255. A comma or point is refused, which leaves the "1" from before. "07" is kept as
// typed since its value 7 is in range, and an empty text is not raised to the minimum, so that a
// user can clear the field and start again.
INSTANTIATE_TEST_SUITE_P(Cases, LimitRange,
    testing::Values(RangeCase { "zeroBecomesMin", 1, 60, "", "0", "1" },
        RangeCase { "aboveBecomesMax", 1, 60, "7", "75", "60" },
        RangeCase { "leadingZeroStays", 1, 60, "0", "07", "07" },
        RangeCase { "clearedStaysEmpty", 1, 60, "7", "", "" },
        RangeCase { "byteLimit", 0, 255, "25", "256", "255" },
        RangeCase { "commaRefused", 0, 255, "1", "1,5", "1" },
        RangeCase { "pointRefused", 0, 255, "1", "1.5", "1" }),
    [](const auto& info) { return std::string(info.param.name); });

class Inputs : public KitFixture
{
};

TEST_F(Inputs, NumberFieldTypedAsAUserWould)
{
    QStringList changes;
    QStringList submits;
    auto* field = add(OmNumberInputField::withInteger(
        true, 3, [&changes](const QString& text) { changes << text; },
        [&submits](const QString& text) { submits << text; }, 0, 255));
    // Gives Tab a place to go, so that the number field really loses the focus.
    auto* next = add(new QLineEdit);
    field->lineEdit()->setFocus();
    // The letter, the minus and the comma are dropped on the way, so the text grows from "2" to
    // "25" and then "256", which the upper bound turns into "255".
    QTest::keyClicks(field->lineEdit(), QStringLiteral("2a-,56"));
    EXPECT_EQ(field->text(), QStringLiteral("255"));
    EXPECT_EQ(changes.last(), QStringLiteral("255"));
    QTest::keyClick(field->lineEdit(), Qt::Key_Tab);
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(submits, QStringList { QStringLiteral("255") });
    // Leaving the field submits each time, even if the text has not changed since the last
    // submission.
    field->lineEdit()->setFocus();
    next->setFocus();
    EXPECT_EQ(submits.size(), 2);
}

TEST_F(Inputs, MacFieldClearsThroughItsButtonAndSubmitsOnceWhenLeft)
{
    QStringList changes;
    QStringList submits;
    auto* field = add(new OmMacFilterInputField(
        QStringLiteral("MAC"), [&submits](const QString& text) { submits << text; },
        [&changes](const QString& text) { changes << text; }));
    auto* other = add(new QLineEdit);
    // A single action at the end of the field serves as search icon while it is empty and as clear
    // button once it holds text; its object name tells which one it is now.
    EXPECT_EQ(field->suffixAction()->objectName(), QStringLiteral("MacSearchTextFieldSearchIcon"));
    field->lineEdit()->setFocus();
    QTest::keyClicks(field->lineEdit(), QStringLiteral("00:1a"));
    EXPECT_EQ(field->suffixAction()->objectName(), QStringLiteral("MacSearchTextFieldClearButton"));
    field->suffixAction()->trigger();
    EXPECT_TRUE(field->text().isEmpty());
    // Clearing by the button is reported as a change to an empty text, just as typing is reported.
    EXPECT_EQ(changes.last(), QString());
    QTest::mouseClick(other, Qt::LeftButton);
    // Does nothing if the click has already moved the focus, and moves it otherwise. The field is
    // left once either way, and typing, clearing and leaving together must come to one submission.
    other->setFocus();
    EXPECT_EQ(submits.size(), 1);
}

TEST_F(Inputs, PasswordStartsHiddenAndTheEyeShowsIt)
{
    auto* field = add(new OmPasswordInputField(32, QStringLiteral("Password")));
    // Both are checked because isObscured is the field's own account, while the echo mode is what
    // makes the line edit hide the characters.
    EXPECT_TRUE(field->isObscured());
    EXPECT_EQ(field->lineEdit()->echoMode(), QLineEdit::Password);
    field->visibilityAction()->trigger();
    EXPECT_FALSE(field->isObscured());
    EXPECT_EQ(field->lineEdit()->echoMode(), QLineEdit::Normal);
}

TEST_F(Inputs, ErrorTextShowsUnderTheFieldAsPlainText)
{
    auto* field = add(new OmTextInputField(32, QStringLiteral("Name")));
    // The tags make any stripping or escaping on the way to the label show up in its text.
    field->setErrorText(QStringLiteral("<b>bad</b>"));
    QTest::qWait(1);
    EXPECT_TRUE(field->errorLabel()->isVisible());
    EXPECT_EQ(field->errorLabel()->text(), QStringLiteral("<b>bad</b>"));
    // No error text hides the label at once, without a turn of the event loop in between.
    field->setErrorText(std::nullopt);
    EXPECT_FALSE(field->errorLabel()->isVisible());
}

TEST_F(Inputs, SuggestionPanelListsEveryOptionAndPicksByKeys)
{
    const QStringList options { QStringLiteral("192.168.193.1"), QStringLiteral("192.168.42.10"),
        QStringLiteral("10.0.0.7") };
    QStringList changes;
    auto* field = add(new OmAutoCompleteTextField(
        QStringLiteral("Address"), options, [&changes](const QString& text) { changes << text; }));
    // Lets the field take the focus by itself, which the next check depends on.
    QTest::qWait(1);
    ASSERT_TRUE(field->lineEdit()->hasFocus());
    EXPECT_FALSE(field->panel()->isVisible())
        << "the focus it takes by itself leaves the fields below visible";
    QTest::mouseClick(field->lineEdit(), Qt::LeftButton);
    ASSERT_TRUE(field->panel()->isVisible());
    // None of the options contains "172", yet the panel opened next lists them all: the options
    // are not filtered by what is typed.
    QTest::keyClicks(field->lineEdit(), QStringLiteral("172"));
    EXPECT_FALSE(field->panel()->isVisible()) << "typing an address of one's own closes it";
    QTest::keyClick(field->lineEdit(), Qt::Key_Down);
    ASSERT_TRUE(field->panel()->isVisible());
    EXPECT_EQ(field->panel()->options(), options);
    // Two addresses are known by name and get a label; any other, such as the third, gets an empty
    // one.
    EXPECT_EQ(OmAutoCompletePanel::defaultAddressLabel(options[0]),
        QStringLiteral("Standard IP address Quorvane WiFi"));
    EXPECT_EQ(OmAutoCompletePanel::defaultAddressLabel(options[1]),
        QStringLiteral("Standard IP address Quorvane Apex"));
    EXPECT_TRUE(OmAutoCompletePanel::defaultAddressLabel(options[2]).isEmpty());

    // Forgets the changes from typing "172", so that the list afterwards holds only the pick.
    changes.clear();
    // The Down that opened the panel marked no row, so these two go to row 0 and then row 1, and
    // Return takes options[1]. The pick replaces the typed text and is reported as one change.
    QTest::keyClick(field->lineEdit(), Qt::Key_Down);
    QTest::keyClick(field->lineEdit(), Qt::Key_Down);
    QTest::keyClick(field->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(field->text(), options[1]);
    EXPECT_EQ(changes, QStringList { options[1] });
    EXPECT_FALSE(field->panel()->isVisible());
}

TEST_F(Inputs, EscapeClosesOnlyThePanelAndAClickPicksOnce)
{
    QStringList changes;
    QWidget* page = add(new QWidget);
    auto* field = new OmAutoCompleteTextField(
        QStringLiteral("Address"), { QStringLiteral("a"), QStringLiteral("b") },
        [&changes](const QString& text) { changes << text; }, page);
    page->setMinimumHeight(60);
    QTest::qWait(1);
    QTest::mouseClick(field->lineEdit(), Qt::LeftButton);
    ASSERT_TRUE(field->panel()->isVisible());
    // Escape is used up by the panel: it closes, and the field keeps the focus, so the next Down
    // can open it again.
    QTest::keyClick(field->lineEdit(), Qt::Key_Escape);
    EXPECT_FALSE(field->panel()->isVisible());
    EXPECT_TRUE(field->lineEdit()->hasFocus());

    QTest::keyClick(field->lineEdit(), Qt::Key_Down);
    OmAutoCompletePanel* panel = field->panel();
    ASSERT_TRUE(panel->isVisible());
    // The click is sent to the panel itself, so the row's rectangle is used in the panel's own
    // coordinates. Row 1 is the second option, "b", and a press with its release must report it
    // just once.
    QTest::mouseClick(panel, Qt::LeftButton, {}, panel->rowRect(1).center());
    EXPECT_EQ(field->text(), QStringLiteral("b"));
    EXPECT_EQ(changes, QStringList { QStringLiteral("b") });
}

TEST_F(Inputs, FormFieldsSubmitOneLineAndKeepSeveralInTheArea)
{
    QStringList changes;
    QStringList submits;
    auto* object = add(new OmTextInputFormField(QStringLiteral("Object")));
    object->setOnChanged([&changes](const QString& text) { changes << text; });
    object->setOnFieldSubmitted([&submits](const QString& text) { submits << text; });
    object->editor()->setFocus();
    QTest::keyClicks(object->editor(), QStringLiteral("Hall 3"));
    QTest::keyClick(object->editor(), Qt::Key_Return);
    // "Hall 3" has six characters and each is one change; Return submits and adds neither a change
    // nor a line break.
    EXPECT_EQ(changes.size(), 6);
    EXPECT_EQ(submits, QStringList { QStringLiteral("Hall 3") });

    // With 5 lines the field becomes an area: Return now breaks the line instead of submitting,
    // and the editor must be at least five lines high.
    auto* comment = add(new OmTextInputFormField(QStringLiteral("Comment"), std::nullopt, 5));
    ASSERT_TRUE(comment->isMultiLine());
    comment->editor()->setFocus();
    QTest::keyClicks(comment->editor(), QStringLiteral("first"));
    QTest::keyClick(comment->editor(), Qt::Key_Return);
    QTest::keyClicks(comment->editor(), QStringLiteral("second"));
    EXPECT_EQ(comment->text(), QStringLiteral("first\nsecond"));
    const int line = QFontMetrics(comment->editor()->font()).lineSpacing();
    EXPECT_GE(comment->editor()->height(), 5 * line);
}

TEST_F(Inputs, FormFieldsTypeInTheColourOfTheThemeShown)
{
    const QList<OmTextInputFormField*> fields { add(new OmTextInputFormField(QStringLiteral("Object"))),
        add(new OmTextInputFormField(QStringLiteral("Comment"), std::nullopt, 5)) };
    for (const ThemeMode mode : { ThemeMode::dark, ThemeMode::light }) {
        ThemeManager::instance().setThemeMode(mode);
        // Ends the change of theme at once; otherwise the colours read next could still lie
        // between the two themes.
        ThemeManager::instance().finishAnimation();
        const QColor typed = currentTheme().text(OmTextExtension::formFieldText).color;
        for (OmTextInputFormField* field : fields) {
            // Makes sure the style has been applied before the palette is read, without waiting
            // for the widget to be shown or painted.
            field->editor()->ensurePolished();
            EXPECT_EQ(field->editor()->palette().color(QPalette::Text), typed) << field->isMultiLine();
        }
    }
}

// The filled box of a form field with its one-pixel edge, pixel for pixel as a stroke of its rounded outline
// draws it: in both themes, on boxes wide and narrow, at the smallest size with corners apart and below it.
TEST_F(Inputs, FormFieldsDrawTheEdgeOfTheirBoxAsAStrokeWould)
{
    auto* field = add(new OmTextInputFormField(QStringLiteral("Object")));
    field->setMinimumSize(0, 0);
    const QColor below(0x40, 0x80, 0xc0);
    const QSize sizes[] = { { 1200, 96 }, { 331, 57 }, { 16, 16 }, { 15, 40 } };
    for (const ThemeMode mode : { ThemeMode::light, ThemeMode::dark }) {
        ThemeManager::instance().setThemeMode(mode);
        ThemeManager::instance().finishAnimation();
        const QColor box = currentTheme().scheme(SchemeColor::secondaryHeader);
        for (const QSize& size : sizes) {
            field->setFixedSize(size);
            // Leaves a margin of 3 pixels on every side, so anything drawn beyond the box differs
            // from the expected picture too.
            QImage drawn(size + QSize(6, 6), QImage::Format_ARGB32_Premultiplied);
            drawn.fill(below);
            QImage expected = drawn;
            // The empty flags leave out the window background and the child widgets, so only what
            // the field paints itself is compared.
            field->render(&drawn, QPoint(3, 3), QRegion(), {});
            QPainter painter(&expected);
            painter.translate(3, 3);
            painter.setRenderHint(QPainter::Antialiasing);
            QPainterPath outline;
            // A one-pixel pen is centred on its path, so the outline is moved in by half a pixel.
            // For a width of 16 it runs from 0.5 to 15.5, and the stroke fills exactly 0 to 16.
            outline.addRoundedRect(QRectF(QPoint(), size).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
            painter.fillPath(outline, box);
            // Fill and stroke have the same colour but are drawn one after the other, so
            // half-covered pixels at the corners are blended twice. One fill of the full box would
            // come out lighter there.
            painter.setPen(QPen(box, 1));
            painter.drawPath(outline);
            painter.end();
            // The images are compared exactly, with no tolerance, so a single pixel that is
            // blended differently fails the case.
            EXPECT_TRUE(drawn == expected)
                << size.width() << "x" << size.height() << " dark " << (mode == ThemeMode::dark);
        }
    }
}

} // namespace
