/*
 * Drives the kit's buttons, switches, check boxes, segments, dropdowns and radio buttons with
 * simulated input and checks their colours, their enabled state and what they report. Tables of
 * cases cover the state combinations, and each row holds the expected colours or callback values.
 * Callbacks write into local variables of the test, which are compared after the input. Some
 * widgets change their own value when used, while the toggle waits for its owner, and the tests
 * pin down that difference. Theme tests switch the shared ThemeManager and finish its animation
 * before they read a colour.
 */
#include "kit_fixture.h"

#include "presentation/utils/om_widgets/dialogs/om_base_dialog.h"
#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/om_widgets/om_check_box.h"
#include "presentation/utils/om_widgets/om_check_box_view.h"
#include "presentation/utils/om_widgets/om_dropdown_button.h"
#include "presentation/utils/om_widgets/om_filled_button.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_outline_button.h"
#include "presentation/utils/om_widgets/om_primary_svg_icon_button.h"
#include "presentation/utils/om_widgets/om_radio_button.h"
#include "presentation/utils/om_widgets/om_segmented_button.h"
#include "presentation/utils/om_widgets/om_shimmer.h"
#include "presentation/utils/om_widgets/om_text_icon_button.h"
#include "presentation/utils/om_widgets/om_toggle_switch.h"
#include "presentation/utils/om_widgets/om_tonal_button.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QAbstractItemView>

namespace {

using namespace ui;

enum class Kind { filled, outline, tonal };

// One row of the button table. The two colours are ARGB values, and pressable covers the mouse and
// the keyboard together.
struct ButtonCase
{
    const char* name;
    Kind kind;
    bool active;
    bool loading;
    bool withCallback;
    unsigned int background;
    unsigned int label;
    bool pressable;
};

class TextButton : public KitFixture, public testing::WithParamInterface<ButtonCase>
{
};

// Filled leaves the switch and is built by the last return, so every path hands back a button. The
// caller passes the new button to add.
OmButton* makeButton(Kind kind, std::function<void()> onPressed, bool loading, bool active)
{
    const QString label = QStringLiteral("Save");
    switch (kind) {
    case Kind::outline:
        return new OmOutlineButton(label, std::move(onPressed), loading, active);
    case Kind::tonal:
        return new OmTonalButton(label, std::move(onPressed), loading, active);
    case Kind::filled:
        break;
    }
    return new OmFilledButton(label, std::move(onPressed), loading, active);
}

TEST_P(TextButton, ColoursPressingAndBusyLookFollowTheState)
{
    const ButtonCase& c = GetParam();
    int presses = 0;
    // Stays an empty function in rows without a callback. The button has to notice that and look
    // and act switched off.
    std::function<void()> onPressed;
    if (c.withCallback)
        onPressed = [&presses] { ++presses; };
    OmButton* button = add(makeButton(c.kind, onPressed, c.loading, c.active));

    EXPECT_EQ(button->backgroundColor(), argb(c.background));
    EXPECT_EQ(button->labelColor(), argb(c.label));
    auto* text = find<OmLabel>("OmButtonText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), QStringLiteral("Save"));
    EXPECT_EQ(text->resolvedStyle().color, argb(c.label));
    // The label sits in a shimmer that is present in every state. Its opacity shows the busy look:
    // 0.5 while loading, 1.0 otherwise.
    EXPECT_EQ(button->findChild<OmShimmer*>()->opacity(), c.loading ? 0.5 : 1.0);

    QTest::mouseClick(button, Qt::LeftButton);
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Return);
    // One click and one Return make two presses. A button that is not pressable must ignore both,
    // so a single press would fail in either case.
    EXPECT_EQ(presses, c.pressable ? 2 : 0);
}

// Loading and a missing callback give the filled button the same grey background, and loading wins
// over active in "tonalActiveLoading". The outline button keeps a transparent background in all
// its rows: being active changes nothing, and loading shows in the label colour alone.
INSTANTIATE_TEST_SUITE_P(States, TextButton,
    testing::Values(ButtonCase { "filled", Kind::filled, false, false, true, 0xFF000000, 0xFFFFFFFF, true },
        ButtonCase { "filledLoading", Kind::filled, false, true, true, 0xFF888888, 0xFFFFFFFF, false },
        ButtonCase {
            "filledWithoutAction", Kind::filled, false, false, false, 0xFF888888, 0xFFFFFFFF, false },
        ButtonCase { "filledActive", Kind::filled, true, false, true, 0xFFCF0000, 0xFF000000, true },
        ButtonCase { "tonalActive", Kind::tonal, true, false, true, 0xFFCF0000, 0xFFFFFFFF, true },
        ButtonCase { "tonalActiveLoading", Kind::tonal, true, true, true, 0xFF888888, 0xFFFFFFFF, false },
        ButtonCase { "outline", Kind::outline, false, false, true, 0x00000000, 0xFF000000, true },
        ButtonCase {
            "outlineActiveLooksNormal", Kind::outline, true, false, true, 0x00000000, 0xFF000000, true },
        ButtonCase { "outlineLoading", Kind::outline, false, true, true, 0x00000000, 0xFFE5E5E5, false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KitFixture, BusyButtonTurnsPressableAgainWhenWorkEnds)
{
    int presses = 0;
    // The last argument starts the button in its busy state.
    auto* button = add(new OmFilledButton(
        QStringLiteral("Go"), [&presses] { ++presses; }, true));
    // This click falls into the busy time and is dropped, not saved up for later, so the total
    // after both clicks is 1 and not 2.
    QTest::mouseClick(button, Qt::LeftButton);
    button->setLoading(false);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(button->backgroundColor(), argb(0xFF000000));
}

// A button its caller switched off looks and acts off, whether it holds a callback or not, and the end of
// its busy state leaves it off.
TEST_F(KitFixture, SwitchedOffButtonLooksOffAndStaysOffThroughBusy)
{
    int presses = 0;
    auto* button = add(new OmTonalButton(QStringLiteral("Save"), [&presses] { ++presses; }));
    // Taken while the button is on, as the reference for the picture comparison in each step
    // below.
    const QImage on = button->grab().toImage();
    // The steps run in order on the same button, so each row builds on the state left by the ones
    // before. Being switched off and being busy are separate states: "work ended" ends the busy
    // state but the button is still off, while "work ended again" finds it switched on and makes
    // it pressable.
    const struct
    {
        const char* step;
        std::function<void()> act;
        bool pressable;
    } rows[] = {
        { "switched off", [button] { button->setEnabled(false); }, false },
        { "busy while off", [button] { button->setLoading(true); }, false },
        { "work ended", [button] { button->setLoading(false); }, false },
        { "switched on", [button] { button->setEnabled(true); }, true },
        { "busy while on", [button] { button->setLoading(true); }, false },
        { "work ended again", [button] { button->setLoading(false); }, true },
        { "callback removed", [button] { button->setOnPressed({}); }, false },
    };
    for (const auto& row : rows) {
        row.act();
        // Set back for each step, so the count shows this step's click alone.
        presses = 0;
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(presses, row.pressable ? 1 : 0) << row.step;
        EXPECT_EQ(button->isPressable(), row.pressable) << row.step;
        const bool off = button->backgroundColor() == argb(0xFF888888);
        EXPECT_EQ(off, !row.pressable) << row.step;
        // A pressable step must match the first picture pixel for pixel, so no trace of the grey
        // or busy look may remain. Any other step must differ from it.
        EXPECT_EQ(button->grab().toImage() == on, row.pressable) << row.step;
    }
}

TEST_F(KitFixture, DarkThemeButtonIsWhiteWithDarkLabel)
{
    auto* button = add(new OmFilledButton(QStringLiteral("Go"), [] {}));
    // The button already exists when the theme changes, so it has to pick up the new colours by
    // itself. Finishing the animation makes sure the colours read below are the final ones and not
    // a mix of both themes.
    ThemeManager::instance().setThemeMode(ThemeMode::dark);
    ThemeManager::instance().finishAnimation();
    EXPECT_EQ(button->backgroundColor(), argb(0xFFFFFFFF));
    EXPECT_EQ(button->labelColor(), argb(0xFF2C2C2C));
}

// A dialog open while the theme changes shows its close symbol in the new theme's primary colour.
TEST_F(KitFixture, DialogCloseSymbolFollowsTheTheme)
{
    OmDialogFrame frame = OmDialogFrame::titled(QStringLiteral("News"));
    frame.showCloseButton = true;
    add(new OmBaseDialog(frame, new QWidget));
    auto* close = find<OmPrimarySvgIconButton>("DialogCloseButton");
    ASSERT_NE(close, nullptr);
    // Going to dark and then back to light checks the change in both directions on the same open
    // dialog.
    for (const ThemeMode mode : { ThemeMode::dark, ThemeMode::light }) {
        ThemeManager::instance().setThemeMode(mode);
        ThemeManager::instance().finishAnimation();
        EXPECT_EQ(close->iconColor(), currentTheme().scheme(SchemeColor::primary));
    }
    // If both themes had the same primary colour, the loop above would pass even for a symbol that
    // ignores the theme.
    EXPECT_NE(OmThemes::darkTheme().scheme(SchemeColor::primary),
        OmThemes::lightTheme().scheme(SchemeColor::primary));
}

TEST_F(KitFixture, TextIconButtonWithoutActionIsInactiveInIconAndLabel)
{
    // The empty callback is what switches the button off, and icon and label must then share one
    // inactive colour.
    auto* button = add(new OmTextIconButton(QStringLiteral("Filter"), AppIcons::filter, {}));
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->iconWidget()->effectiveColor(), argb(0xFFE5E5E5));
    EXPECT_EQ(find<OmLabel>("OmTextIconButtonTitle")->resolvedStyle().color, argb(0xFFE5E5E5));
    // The gap depends on having both an icon and a label, not on the button being active. The next
    // test drops the icon and expects no gap.
    EXPECT_TRUE(button->hasGapBeforeLabel());
}

TEST_F(KitFixture, TextIconButtonWithOnlyALabelHasNoGap)
{
    int presses = 0;
    auto* button
        = add(new OmTextIconButton(QStringLiteral("Filter"), std::nullopt, [&presses] { ++presses; }));
    EXPECT_FALSE(button->hasGapBeforeLabel());
    EXPECT_EQ(button->labelWidget()->resolvedStyle().color, argb(0xFF000000));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(presses, 1);
}

// One row of the toggle table. The reported field lists the values the callback receives for one
// click followed by one press of Space.
struct ToggleCase
{
    const char* name;
    bool value;
    bool loading;
    bool withCallback;
    std::vector<bool> reported;
};

class Toggle : public KitFixture, public testing::WithParamInterface<ToggleCase>
{
};

TEST_P(Toggle, ReportsTheFlipUnlessBusyOrWithoutAction)
{
    const ToggleCase& c = GetParam();
    std::vector<bool> reported;
    std::function<void(bool)> onChanged;
    if (c.withCallback)
        onChanged = [&reported](bool value) { reported.push_back(value); };
    auto* toggle = add(new OmToggleSwitch(c.value, c.loading, onChanged));
    // The input goes to the inner control and not to the OmToggleSwitch around it, since that is
    // the part that takes clicks and keys.
    QWidget* control = find("OmToggleSwitchControl");
    ASSERT_NE(control, nullptr);
    QTest::mouseClick(control, Qt::LeftButton);
    control->setFocus();
    QTest::keyClick(control, Qt::Key_Space);
    EXPECT_EQ(reported, c.reported);
    // The switch shows what its owner says, not its own guess.
    EXPECT_EQ(toggle->value(), c.value);
    EXPECT_EQ(toggle->shimmer()->opacity(), c.loading ? 0.5 : 1.0);
}

// The "off" row expects true twice, not true and then false. Nobody hands the new value back to
// the switch, so it stays off and both presses ask for the same flip.
INSTANTIATE_TEST_SUITE_P(States, Toggle,
    testing::Values(ToggleCase { "off", false, false, true, { true, true } },
        ToggleCase { "on", true, false, true, { false, false } },
        ToggleCase { "loading", false, true, true, {} },
        ToggleCase { "withoutAction", true, false, false, {} }),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike the toggle switch, the check box changes its own state on a click. The second click
// therefore starts from checked and reports false, and the inner view has to follow each time.
TEST_F(KitFixture, CheckBoxFlipsItselfThenReports)
{
    std::vector<bool> reported;
    auto* box = add(new OmCheckBox(false, [&reported](bool value) { reported.push_back(value); }));
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(box->view()->state(), CheckBoxState::checked);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(reported, (std::vector<bool> { true, false }));
    EXPECT_EQ(box->view()->state(), CheckBoxState::unchecked);
}

struct CheckLookCase
{
    CheckBoxState state;
    CheckBoxShape shape;
    bool dark;
    unsigned int fill, icon, border;
};

// Needs no window: lookOf is a static function that works out the colours from state, shape and
// theme alone.
class CheckLook : public testing::TestWithParam<CheckLookCase>
{
};

TEST_P(CheckLook, FollowsStateShapeAndBrightness)
{
    const CheckLookCase& c = GetParam();
    const auto look
        = OmCheckBoxView::lookOf(c.state, c.shape, c.dark ? OmThemes::darkTheme() : OmThemes::lightTheme());
    EXPECT_EQ(look.background, argb(c.fill));
    EXPECT_EQ(look.iconColor, argb(c.icon));
    EXPECT_EQ(look.borderColor, argb(c.border));
}

// Unchecked boxes have a fully transparent icon colour. In the light theme a checked or mixed mark
// differs by shape: the mixed rectangle is filled black with a white mark, while the checked
// circle stays white with a black mark. The dark rows share one fill.
INSTANTIATE_TEST_SUITE_P(Looks, CheckLook,
    testing::Values(CheckLookCase { CheckBoxState::unchecked, CheckBoxShape::rectangle, false, 0xFFFFFFFF,
                        0x00000000, 0xFFE5E5E5 },
        CheckLookCase {
            CheckBoxState::unchecked, CheckBoxShape::circle, true, 0xFF2C2C2C, 0x00000000, 0xFF3C3C3C },
        CheckLookCase {
            CheckBoxState::mixed, CheckBoxShape::rectangle, false, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF },
        CheckLookCase {
            CheckBoxState::checked, CheckBoxShape::rectangle, true, 0xFF2C2C2C, 0xFFFFFFFF, 0xFFFFFFFF },
        CheckLookCase {
            CheckBoxState::checked, CheckBoxShape::circle, false, 0xFFFFFFFF, 0xFF000000, 0xFF000000 },
        CheckLookCase {
            CheckBoxState::checked, CheckBoxShape::circle, true, 0xFF2C2C2C, 0xFFFFFFFF, 0xFFFFFFFF }));

TEST_F(KitFixture, SegmentedButtonKeepsItsSelectionAndReportsChanges)
{
    QList<QList<int>> reported;
    auto* segments
        = add(new OmSegmentedButton<int>({ { QStringLiteral("Day"), 1 }, { QStringLiteral("Week"), 7 } },
            { 1 }, [&reported](QList<int> selection) { reported << selection; }));
    // The first click selects Week and reports 7. The second hits the segment already selected, so
    // it reports nothing and does not clear the selection. Left then moves to Day and Return
    // selects it, which reports 1.
    QTest::mouseClick(segments, Qt::LeftButton, {}, segments->segmentRect(1).center());
    QTest::mouseClick(segments, Qt::LeftButton, {}, segments->segmentRect(1).center());
    segments->setFocus();
    QTest::keyClick(segments, Qt::Key_Left);
    QTest::keyClick(segments, Qt::Key_Return);
    EXPECT_EQ(reported, (QList<QList<int>> { { 7 }, { 1 } }));
    EXPECT_EQ(segments->selection(), QList<int> { 1 });
}

TEST_F(KitFixture, DropdownReportsEvenTheSameChoiceAndTheOwnerValueWins)
{
    QList<QString> reported;
    using Dropdown = OmDropdownButton<QString>;
    auto* dropdown = add(new Dropdown(
        QStringLiteral("b"), [&reported](QString value) { reported << value; },
        Dropdown::Items { { QStringLiteral("Alpha"), QStringLiteral("a") },
            { QStringLiteral("Beta"), QStringLiteral("b") } }));
    EXPECT_EQ(dropdown->currentText(), QStringLiteral("Beta"));
    // Emitting activated stands in for the user picking a row, without opening the popup. Row 1 is
    // Beta, the current value, and must be reported all the same; row 0 then changes the value to
    // "a".
    Q_EMIT dropdown->activated(1);
    Q_EMIT dropdown->activated(0);
    EXPECT_EQ(reported, (QList<QString> { QStringLiteral("b"), QStringLiteral("a") }));
    EXPECT_EQ(dropdown->value(), QStringLiteral("a"));
    // A value set by the owner replaces the user's choice, and the text shown follows it.
    dropdown->setValue(QStringLiteral("b"));
    EXPECT_EQ(dropdown->currentText(), QStringLiteral("Beta"));
}

// The popup list is made when the dropdown first opens (a page paid for the lists of dropdowns nobody
// opened), and it opens in the kit's look.
TEST_F(KitFixture, DropdownMakesItsListInTheKitsLookWhenFirstOpened)
{
    using Dropdown = OmDropdownButton<int>;
    auto* dropdown = add(
        new Dropdown(1, {}, Dropdown::Items { { QStringLiteral("One"), 1 }, { QStringLiteral("Two"), 2 } }));
    // Before the first opening there must be no item view anywhere below the dropdown.
    EXPECT_EQ(dropdown->findChild<QAbstractItemView*>(), nullptr);

    dropdown->showPopup();

    const QAbstractItemView* list = dropdown->findChild<QAbstractItemView*>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->font(), dropdown->font());
    // The outline colour of the current theme must appear in the list's style sheet, which shows
    // that the list was styled by the kit and not left with the platform's look.
    EXPECT_TRUE(list->styleSheet().contains(currentTheme().scheme(SchemeColor::outline).name()));
    dropdown->hidePopup();
}

TEST_F(KitFixture, RadioButtonReportsItsValueFromMarkAndLabel)
{
    QList<int> reported;
    // The button's own value is 3 and the group's value is 1, so it starts unselected. It counts
    // as selected once the two are equal.
    auto* radio
        = add(new OmRadioButton<int>(3, 1, QStringLiteral("Three"), [&reported](int v) { reported << v; }));
    EXPECT_FALSE(radio->isSelected());
    // Ten pixels from the left edge lands on the mark, and the next click lands on the label. Both
    // must report 3, the button's own value.
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(10, radio->height() / 2));
    QTest::mouseClick(radio, Qt::LeftButton, {}, radio->label()->geometry().center());
    radio->setGroupValue(3);
    EXPECT_TRUE(radio->isSelected());
    EXPECT_EQ(reported, (QList<int> { 3, 3 }));
}

} // namespace
