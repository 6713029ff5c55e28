#include "scenes_screen_fixture.h"

#include "application/light_management/scene_management/scene_configuration.h"
#include "presentation/scenes/centered_tab_bar.h"
#include "presentation/scenes/configuration/enabled_area.h"
#include "presentation/scenes/configuration/hcl_curve_picture.h"
#include "presentation/scenes/configuration/scene_configuration_page.h"
#include "presentation/scenes/configuration/tab_color_temperature.h"
#include "presentation/scenes/configuration/tab_presence_detection.h"
#include "presentation/scenes/scene_details_page.h"
#include "presentation/utils/om_widgets/inputs/om_number_input_field.h"
#include "presentation/utils/om_widgets/om_badge.h"
#include "presentation/utils/om_widgets/om_check_box.h"
#include "presentation/utils/om_widgets/om_tab.h"
#include "presentation/utils/om_widgets/om_toggle_switch.h"
#include "presentation/utils/om_widgets/om_tonal_button.h"
#include "presentation/utils/om_widgets/slider/om_light_parameter_slider.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QLineEdit>
#include <QTest>

namespace {

using Json = test::ResourceStore::Json;

// Groups of Morning, as the details page sorts them.
enum GroupAt { corridor = 0, meetingRoom = 1, office = 2 };

class SceneConfigurationTest : public test::ScenesScreenFixture
{
protected:
    ui::SceneConfigurationPage* page() const
    {
        return find<ui::SceneConfigurationPage>(QStringLiteral("SceneConfigurationRoute"));
    }
    // Opens Morning's configuration for one of its groups.
    void configure(GroupAt group)
    {
        if (!find(QStringLiteral("SceneDetailsRoute"))) {
            tap(find(QStringLiteral("SceneTile_2")));
            ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("GroupTileScenes_2")) != nullptr; }));
            settle();
        }
        tap(find(QStringLiteral("GroupTileScenes_%1").arg(group)));
        ASSERT_TRUE(waitUntil([this] { return page() != nullptr; }));
        settle();
    }
    void showTab(int index)
    {
        page()->tabBar()->bar()->setCurrentIndex(index);
        settle();
    }
    bool badgeShown(const QString& tab) const
    {
        auto* badge = find<ui::OmTab>(tab)->findChild<ui::OmBadge*>(QStringLiteral("OmTabErrorBadge"));
        return badge && badge->isVisible();
    }
    bool saveUsable() const
    {
        return static_cast<ui::EnabledArea*>(page()->saveButton()->parentWidget())->isActive();
    }
    void flip(const QString& key)
    {
        QTest::mouseClick(find<ui::OmToggleSwitch>(key)->control(), Qt::LeftButton);
    }
    void slide(const QString& key, int value)
    {
        auto* slider = find<ui::OmLightParameterSlider>(key);
        slider->dragTo(value);
        slider->endDrag();
        settle(100);
    }
    bool hintShown() const { return find(QStringLiteral("OmHintDialogCloseButton")) != nullptr; }
    void closeHint(bool dontShowAgain)
    {
        ASSERT_TRUE(waitUntil([this] { return hintShown(); }));
        if (dontShowAgain)
            tap(find(QStringLiteral("OmHintDialogDontShowAgainCheckbox")));
        tap(find(QStringLiteral("OmHintDialogCloseButton")));
        ASSERT_TRUE(waitUntil([this] { return !hintShown(); }));
    }
    void back()
    {
        page()->back();
        settle(100);
    }
    QStringList sceneWrites(qsizetype mark) const
    {
        QStringList writes;
        for (const QString& write : writesSince(mark)) {
            if (write.contains(QStringLiteral("taskmodules")) || write.contains(QStringLiteral("scenes")))
                writes.append(write);
        }
        return writes;
    }
};

TEST_F(SceneConfigurationTest, backLeavesAtOnceWithoutChangesAndAsksAfterOneDiscardWritingNothing)
{
    openScenesTab();
    configure(office);
    back();
    ASSERT_TRUE(waitUntil([this] { return page() == nullptr; }));
    EXPECT_EQ(find(QStringLiteral("SceneConfigurationPageSaveReminderDialog")), nullptr);

    configure(office);
    showTab(1);
    flip(QStringLiteral("LightControlOnOffSwitch"));
    settle();
    const qsizetype mark = requestMark();
    back();
    ASSERT_TRUE(waitUntil(
        [this] { return find(QStringLiteral("SceneConfigurationPageSaveReminderDialog")) != nullptr; }));
    tap(find(QStringLiteral("SaveReminderDialogCancelButton")));
    ASSERT_TRUE(waitUntil([this] { return page() == nullptr; }));
    settle();
    EXPECT_EQ(sceneWrites(mark), QStringList());
}

TEST_F(SceneConfigurationTest, eachHintComesOncePerVisitAndATickedBoxKeepsItAway)
{
    openScenesTab();
    configure(corridor);
    EXPECT_TRUE(badgeShown(QStringLiteral("SceneConfigurationTabPresenceDetection")));
    EXPECT_TRUE(badgeShown(QStringLiteral("SceneConfigurationTabBrightness")));
    EXPECT_TRUE(badgeShown(QStringLiteral("SceneConfigurationTabColorTemp")));
    closeHint(true);
    EXPECT_FALSE(find<ui::OmToggleSwitch>(QStringLiteral("PresenceDetectionOnOffSwitch"))->value());
    showTab(2);
    closeHint(false);
    showTab(0);
    showTab(2);
    settle(300);
    EXPECT_FALSE(hintShown());
    back();
    ASSERT_TRUE(waitUntil([this] { return page() == nullptr; }));

    // Next visit: the colour hint again, the presence hint no more.
    configure(corridor);
    settle(300);
    EXPECT_FALSE(hintShown());
    showTab(2);
    closeHint(false);
}

} // namespace
