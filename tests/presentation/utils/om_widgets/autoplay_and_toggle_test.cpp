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
};

TEST_F(AutoplayAndToggle, AutoplayButtonsWorkByKeys)
{
    QStringList calls;
    auto note = [&calls](const char* call) { return [&calls, call] { calls << QString::fromLatin1(call); }; };
    auto* buttons
        = add(new OmAutoplayButtons(false, note("play"), note("previous"), note("pause"), note("next")));
    auto* play = buttons->findChild<OmIconButton*>(QStringLiteral("AutoplayButton"));
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->icon(), AppIcons::autoplay);
    play->setFocus();
    QTest::keyClick(play, Qt::Key_Space);
    buttons->setActive(true);
    auto* pause = buttons->findChild<OmIconButton*>(QStringLiteral("AutoplayPauseButton"));
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(QApplication::focusWidget() && buttons->isAncestorOf(QApplication::focusWidget()));
    pause->setFocus();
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

TEST_F(AutoplayAndToggle, AutoplayIconsFollowTheSystemBrightnessWhenBuilt)
{
    ThemeManager::instance().setThemeMode(ThemeMode::dark);
    ThemeManager::instance().finishAnimation();
    auto* buttons = add(new OmAutoplayButtons(
        true, {}, [] {}, [] {}, [] {}));
    EXPECT_EQ(buttons->findChild<OmIconButton*>(QStringLiteral("AutoplayNextButton"))->icon(),
        AppIcons::autoplayNextDarkMode);
    ThemeManager::instance().setThemeMode(ThemeMode::light);
    ThemeManager::instance().finishAnimation();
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
        if (event->type() == StructureFilterNotification::eventType()) {
            received << static_cast<StructureFilterNotification*>(event)->isFloorPlanVisible();
            event->setAccepted(m_stops);
            return true;
        }
        return QWidget::event(event);
    }

private:
    bool m_stops;
};

TEST_F(AutoplayAndToggle, ToggleTellsItsOwnerFirstThenTheTreeUpToTheListenerThatStopsIt)
{
    auto visible = std::make_shared<foundation::ValueNotifier<bool>>(true);
    auto* outer = add(new NotificationListener(false));
    auto* inner = new NotificationListener(true);
    inner->setParent(outer);
    auto* passing = new NotificationListener(false);
    passing->setParent(inner);
    QStringList order;
    auto* toggle = new FloorPlanToggleButton(visible, [&order, visible](bool value) {
        order << (value ? QStringLiteral("owner plan") : QStringLiteral("owner logical"));
        visible->setValue(value);
    });
    toggle->setParent(passing);
    toggle->show();
    EXPECT_EQ(toggle->control()->selectedIndexes(), QSet<int> { 0 });
    toggle->control()->setFocus();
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
    visible->setValue(false);
    EXPECT_EQ(toggle->control()->selectedIndexes(), QSet<int> { 1 });
    EXPECT_EQ(
        toggle->control()->labels(), (QStringList { QStringLiteral("Plan"), QStringLiteral("Logical") }));
}

} // namespace
