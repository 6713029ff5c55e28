/*
 * Tests the autoplay buttons and the floor-plan toggle as a user meets them: through key presses,
 * rendered pixels and the events they send up the widget tree. Callbacks write into local lists,
 * which are then compared with the expected calls in order. The theme test switches the shared
 * theme manager and reads colours back from the window. In the toggle tests a shared notifier
 * holds the state, and the callback plays the owner, who decides whether to write it.
 */
#include "kit_fixture.h"

#include "presentation/utils/om_widgets/autoplay/floor_plan_toggle_button.h"
#include "presentation/utils/om_widgets/autoplay/om_autoplay_buttons.h"
#include "presentation/utils/om_widgets/autoplay/structure_filter_notification.h"
#include "presentation/utils/om_widgets/om_icon_button.h"
#include "presentation/utils/om_widgets/om_segmented_button.h"

#include <QApplication>

namespace {

using namespace ui;

class AutoplayAndToggle : public KitFixture
{
protected:
    // The widget as the window shows it, with what lies under it.
    QImage shown(const QWidget* widget) const
    {
        return window->grab(QRect(widget->mapTo(window.get(), QPoint()), widget->size())).toImage();
    }
};

TEST_F(AutoplayAndToggle, AutoplayButtonsWorkByKeys)
{
    QStringList calls;
    // Makes a callback that appends its own label: calling note("play") returns a function that
    // adds "play" to the list. The list is captured by reference, so it must outlive the buttons'
    // use of these callbacks.
    auto note = [&calls](const char* call) { return [&calls, call] { calls << QString::fromLatin1(call); }; };
    auto* buttons
        = add(new OmAutoplayButtons(false, note("play"), note("previous"), note("pause"), note("next")));
    auto* play = buttons->findChild<OmIconButton*>(QStringLiteral("AutoplayButton"));
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->icon(), AppIcons::autoplay);
    play->setFocus();
    QTest::keyClick(play, Qt::Key_Space);
    // The test switches the state itself, as an owner would after the play callback.
    buttons->setActive(true);
    auto* pause = buttons->findChild<OmIconButton*>(QStringLiteral("AutoplayPauseButton"));
    ASSERT_NE(pause, nullptr);
    // The play button had the focus before the switch. It must remain somewhere within the
    // buttons, or a keyboard user would lose their place.
    EXPECT_TRUE(QApplication::focusWidget() && buttons->isAncestorOf(QApplication::focusWidget()));
    pause->setFocus();
    // Right moves from pause to next, and Return triggers it. Two steps Left go back over pause to
    // previous, and Space triggers that. "pause" is missing from the expected calls, which shows
    // that passing over a button with the arrow keys does not press it.
    QTest::keyClick(pause, Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(
        calls, (QStringList { QStringLiteral("play"), QStringLiteral("next"), QStringLiteral("previous") }));
    EXPECT_EQ(buttons->findChild<QWidget*>(QStringLiteral("AutoplayPrevButton"))->parentWidget()->width(),
        OmAutoplayButtons::autoPlayAssemblyWidth);
}

// How many pixels of the image differ from the given colour.
int pixelsOtherThan(const QImage& image, const QColor& colour)
{
    // Each comparison adds 0 or 1, so a 2 by 2 image with one odd pixel gives 1. rgb() leaves out
    // transparency, so only red, green and blue count.
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y).rgb() != colour.rgb();
    return count;
}

// Built in one theme and shown in the other: the disc and the icons take the theme shown, in the middle of
// the blend and after it, so the play button is never a plain disc and the running buttons never vanish
// into the page.
TEST_F(AutoplayAndToggle, AutoplayDiscAndIconsFollowTheThemeShown)
{
    auto* idle = add(new OmAutoplayButtons(false, [] {}, {}, {}, {}));
    auto* running = add(new OmAutoplayButtons(
        true, {}, [] {}, [] {}, [] {}));
    // Going through both modes means that, whichever theme the buttons were built in, one pass
    // shows them in the other.
    for (const ThemeMode mode : { ThemeMode::dark, ThemeMode::light }) {
        ThemeManager::instance().setThemeMode(mode);
        // Lets the event loop run during the blend before it is ended, so the buttons also go
        // through a state between the themes. The second wait handles what the end of the blend
        // has queued.
        QTest::qWait(1);
        ThemeManager::instance().finishAnimation();
        QTest::qWait(1);
        // Read only after the blend has ended, so the expected colours are the final ones.
        const OmTheme& theme = currentTheme();
        const bool dark = mode == ThemeMode::dark;
        auto* play = idle->findChild<OmIconButton*>(QStringLiteral("AutoplayButton"));
        EXPECT_EQ(play->icon(), dark ? AppIcons::autoplayDarkMode : AppIcons::autoplay);
        auto* disc = idle->findChild<QWidget*>(QStringLiteral("AutoplayButtonBox"));
        const QImage discPixels = shown(disc);
        // The middle of the second pixel row lies on the disc near its upper edge, away from the
        // icon at the centre, so it must show the bare disc colour.
        EXPECT_EQ(
            discPixels.pixelColor(discPixels.width() / 2, 1).rgb(), theme.scheme(SchemeColor::primary).rgb());
        EXPECT_GT(pixelsOtherThan(discPixels, theme.scheme(SchemeColor::primary)), 100) << "a plain disc";
        auto* next = running->findChild<OmIconButton*>(QStringLiteral("AutoplayNextButton"));
        EXPECT_EQ(next->icon(), dark ? AppIcons::autoplayNextDarkMode : AppIcons::autoplayNext);
        const QImage nextPixels = shown(next);
        // An icon painted in the page's own colour would leave almost no differing pixels.
        EXPECT_GT(pixelsOtherThan(nextPixels, theme.scheme(SchemeColor::scaffoldBackground)), 100)
            << "an icon lost in the page";
    }
}

// A parent that takes the notification (and stops it) or lets it pass.
class NotificationListener : public QWidget
{
public:
    explicit NotificationListener(bool stops)
        : m_stops(stops)
    {
    }
    QList<bool> received;

protected:
    bool event(QEvent* event) override
    {
        // The type check must come first, as it is what makes the cast below valid.
        if (event->type() == StructureFilterNotification::eventType()) {
            received << static_cast<StructureFilterNotification*>(event)->isFloorPlanVisible();
            // The accepted flag tells the sender whether to go on to the next parent. The return
            // value cannot, since it is true for both kinds of listener.
            event->setAccepted(m_stops);
            return true;
        }
        // Other events, such as painting and layout, still need the normal handling of QWidget.
        return QWidget::event(event);
    }

private:
    bool m_stops;
};

TEST_F(AutoplayAndToggle, ToggleTellsItsOwnerFirstThenTheTreeUpToTheListenerThatStopsIt)
{
    auto visible = std::make_shared<foundation::ValueNotifier<bool>>(true);
    // From the outside in, the tree is outer, inner, passing, toggle. The notification climbs from
    // the toggle: passing records it and lets it go on, inner records it and stops it, and outer
    // must receive nothing.
    auto* outer = add(new NotificationListener(false));
    auto* inner = new NotificationListener(true);
    inner->setParent(outer);
    auto* passing = new NotificationListener(false);
    passing->setParent(inner);
    QStringList order;
    auto* toggle = new FloorPlanToggleButton(visible, [&order, visible](bool value) {
        order << (value ? QStringLiteral("owner plan") : QStringLiteral("owner logical"));
        // The owner writes the notifier itself; the selection checked at the end follows from
        // this.
        visible->setValue(value);
    });
    toggle->setParent(passing);
    toggle->show();
    EXPECT_EQ(toggle->control()->selectedIndexes(), QSet<int> { 0 });
    toggle->control()->setFocus();
    // Right only moves to the second segment and Space selects it. The single entry in the order
    // list shows that moving alone reports nothing.
    QTest::keyClick(toggle->control(), Qt::Key_Right);
    QTest::keyClick(toggle->control(), Qt::Key_Space);
    EXPECT_EQ(order, QStringList { QStringLiteral("owner logical") });
    EXPECT_EQ(passing->received, QList<bool> { false });
    EXPECT_EQ(inner->received, QList<bool> { false });
    EXPECT_TRUE(outer->received.isEmpty());
    EXPECT_EQ(toggle->control()->selectedIndexes(), QSet<int> { 1 });
}

TEST_F(AutoplayAndToggle, ToggleShowsAChangeFromElsewhereAtOnce)
{
    auto visible = std::make_shared<foundation::ValueNotifier<bool>>(true);
    auto* toggle = add(new FloorPlanToggleButton(visible, [](bool) {}));
    EXPECT_EQ(toggle->control()->selectedIndexes(), QSet<int> { 0 });
    // The change does not come from the control, and the event loop does not run before the next
    // check, so the control must update within setValue() itself.
    visible->setValue(false);
    EXPECT_EQ(toggle->control()->selectedIndexes(), QSet<int> { 1 });
    // The order of the labels gives the indexes their meaning: 0 is the plan, 1 the logical view.
    EXPECT_EQ(
        toggle->control()->labels(), (QStringList { QStringLiteral("Plan"), QStringLiteral("Logical") }));
}

} // namespace
