/*
 * Drives the page that configures a scene for one of its groups and checks both what its widgets
 * show and what the test controller has stored afterwards. A test opens the scenes tab, reaches
 * the page through configure(), picks a tab with showTab() and then acts through switches,
 * sliders, keys or the back step. A request mark taken just before an action limits the later
 * check to the writes that action caused. Live values of the light groups and the memory kept for
 * the scene are read separately, because a preview changes the first and a save the second. Work
 * on the controller is asynchronous, so results are waited for before they are compared.
 */
#include "scenes_screen_fixture.h"

#include "application/light_management/scene_management/scene_configuration.h"
#include "presentation/scenes/configuration/hcl_curve_picture.h"
#include "presentation/scenes/configuration/scene_configuration_page.h"
#include "presentation/scenes/configuration/tab_brightness.h"
#include "presentation/scenes/configuration/tab_color_temperature.h"
#include "presentation/scenes/configuration/tab_presence_detection.h"
#include "presentation/scenes/scene_details_page.h"
#include "presentation/utils/om_widgets/centered_tab_bar.h"
#include "presentation/utils/om_widgets/enabled_area.h"
#include "presentation/utils/om_widgets/inputs/om_number_input_field.h"
#include "presentation/utils/om_widgets/om_badge.h"
#include "presentation/utils/om_widgets/om_check_box.h"
#include "presentation/utils/om_widgets/om_tab.h"
#include "presentation/utils/om_widgets/om_toggle_switch.h"
#include "presentation/utils/om_widgets/om_tonal_button.h"
#include "presentation/utils/om_widgets/slider/om_light_parameter_slider.h"
#include "presentation/utils/om_widgets/slider/om_slider_track.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>

#include <array>
#include <limits>

namespace {

using Json = test::ResourceStore::Json;

// Groups of Morning, as the details page sorts them.
enum GroupAt { corridor = 0, meetingRoom = 1, office = 2 };

// Shared steps for these tests. Widgets are looked up by key at the moment of use, since pages,
// dialogs and tabs come and go between steps.
class SceneConfigurationTest : public test::ScenesScreenFixture
{
protected:
    ui::SceneConfigurationPage* page() const
    {
        // Null while no configuration page is open; tests wait for that to learn that the page has
        // been left.
        return find<ui::SceneConfigurationPage>(QStringLiteral("SceneConfigurationRoute"));
    }
    // Opens Morning's configuration for one of its groups.
    void configure(GroupAt group)
    {
        tapGroup(group);
        ASSERT_TRUE(waitUntil([this] { return page() != nullptr; }));
        settle();
    }
    // A tap on one of Morning's groups on its details page.
    void tapGroup(GroupAt group)
    {
        // The way through the scene tile is needed only when the details page is not there yet.
        // Leaving the configuration leads back to the details page, so a second configure() taps
        // its group tile directly. The wait for tile 2, the last of Morning's three groups, makes
        // sure that each index of GroupAt can be tapped.
        if (!find(QStringLiteral("SceneDetailsRoute"))) {
            tap(find(QStringLiteral("SceneTile_2")));
            ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("GroupTileScenes_2")) != nullptr; }));
            settle();
        }
        // The enum value is the tile's index: office gives GroupTileScenes_2.
        tap(find(QStringLiteral("GroupTileScenes_%1").arg(group)));
    }
    void showTab(int index)
    {
        // Sets the index on the bar without a click: 0 is presence detection, 1 brightness, 2
        // colour temperature.
        page()->tabBar()->bar()->setCurrentIndex(index);
        settle();
    }
    bool badgeShown(const QString& tab) const
    {
        // A tab without a badge widget counts as one whose badge is not shown. The tab itself has
        // to exist, as the lookup result is used at once.
        auto* badge = find<ui::OmTab>(tab)->findChild<ui::OmBadge*>(QStringLiteral("OmTabErrorBadge"));
        return badge && badge->isVisible();
    }
    bool saveUsable() const
    {
        // Whether saving is possible is read from the area around the button, so this relies on
        // the button's direct parent being an EnabledArea; the cast does not check it.
        return static_cast<ui::EnabledArea*>(page()->saveButton()->parentWidget())->isActive();
    }
    void flip(const QString& key)
    {
        // The click goes to the control inside the switch, not to the switch widget around it.
        QTest::mouseClick(find<ui::OmToggleSwitch>(key)->control(), Qt::LeftButton);
    }
    void slide(const QString& key, int value)
    {
        // Calls the drag and its release on the slider itself, without mouse events;
        // SliderInputTest covers the way through the mouse.
        auto* slider = find<ui::OmLightParameterSlider>(key);
        slider->dragTo(value);
        slider->endDrag();
        settle(100);
    }
    // Tells only that some hint is open, not which one, as the lookup uses nothing but the close
    // button's key.
    bool hintShown() const { return find(QStringLiteral("OmHintDialogCloseButton")) != nullptr; }
    void closeHint(bool dontShowAgain)
    {
        // The hint may come a little after its tab, so it is waited for. This makes closeHint() a
        // check as well: it fails when no hint appears.
        ASSERT_TRUE(waitUntil([this] { return hintShown(); }));
        if (dontShowAgain)
            tap(find(QStringLiteral("OmHintDialogDontShowAgainCheckbox")));
        // The box has to be ticked before this tap, which takes the dialog and its box away.
        tap(find(QStringLiteral("OmHintDialogCloseButton")));
        ASSERT_TRUE(waitUntil([this] { return !hintShown(); }));
    }
    void back()
    {
        // The page may stay open behind the save reminder, so callers wait themselves for the page
        // to go or for the reminder to come.
        page()->back();
        settle(100);
    }
    // The path has to exist on the controller, since the value is taken without asking first.
    Json stored(const QString& path) const { return controller->resources().get(path).value(); }
    // What that group or automatic function keeps for Morning.
    Json morningMemory(const QString& path) const
    {
        const Json object = stored(path);
        // Each entry pairs a scene's id with the values kept for it; sc1 is Morning.
        for (const auto& entry : object["scenes"]) {
            if (entry["id"] == "sc1")
                return entry["sceneMemory"];
        }
        // A null value when the object keeps nothing for Morning, so a comparison with an expected
        // number fails.
        return {};
    }
    // Save, and the wait until the holder has written the scene.
    void save()
    {
        // Taken before the tap so that the first write of the save already counts.
        const qsizetype mark = requestMark();
        tap(page()->saveButton());
        // Both conditions are needed: the first write alone may come while the save is still
        // running, and the button turning unusable shows that the page holds no unsaved change any
        // more.
        ASSERT_TRUE(waitUntil([this, mark] { return !sceneWrites(mark).isEmpty() && !saveUsable(); }));
        // Lets remaining writes arrive before a test reads the stored resources.
        ASSERT_TRUE(waitUntilQuiet(std::chrono::milliseconds(300)));
    }
    // Drawn at full strength and taking input: no area around the control is switched off.
    bool usable(const QString& key) const
    {
        QWidget* control = find(key);
        // Starts at the control and climbs to its window, so an inactive area at whatever depth is
        // found. With no such control the loop does not run and the result is false.
        for (QWidget* parent = control; parent; parent = parent->parentWidget()) {
            if (auto* area = qobject_cast<ui::EnabledArea*>(parent); area && !area->isActive())
                return false;
        }
        return control && control->isEnabled();
    }
    // The changes since `mark` as "METHOD path", with the parts of batch requests each on its own.
    QStringList changesSince(qsizetype mark) const
    {
        QStringList changes;
        const auto& requests = controller->requests();
        // A mark is an index into the controller's request log, so reading starts with the first
        // request made after it.
        for (qsizetype index = mark; index < requests.size(); ++index) {
            const auto& request = requests[index];
            if (request.method == "GET")
                continue;
            // A request to plain "rest" is a batch. Its parts are listed in its place, so a batch
            // with one PUT and one GET adds a single line, the PUT.
            if (request.path != QStringLiteral("rest")) {
                changes.append(QString::fromLatin1(request.method) + u' ' + request.path);
                continue;
            }
            const Json batch = Json::parse(request.body.toStdString());
            for (const auto& part : batch["messages"]) {
                if (part["action"] != "GET")
                    changes.append(QString::fromStdString(
                        part["action"].get<std::string>() + ' ' + part["url"].get<std::string>()));
            }
        }
        return changes;
    }
    QStringList sceneWrites(qsizetype mark) const
    {
        QStringList writes;
        // Previews write to paths such as rest/devices/lights/groups/g1/levelcontrol, which hold
        // neither word, so they do not count as writes of the scene.
        for (const QString& write : writesSince(mark)) {
            if (write.contains(QStringLiteral("taskmodules")) || write.contains(QStringLiteral("scenes")))
                writes.append(write);
        }
        return writes;
    }
};

// Two visits: the first changes nothing and leaves without a reminder, the second flips a switch
// and is asked.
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
    // Taken after the flip has settled, so only writes caused by leaving the page are counted.
    const qsizetype mark = requestMark();
    back();
    ASSERT_TRUE(waitUntil(
        [this] { return find(QStringLiteral("SceneConfigurationPageSaveReminderDialog")) != nullptr; }));
    // Cancel in this reminder drops the change and still leaves the page; it does not return to
    // it.
    tap(find(QStringLiteral("SaveReminderDialogCancelButton")));
    ASSERT_TRUE(waitUntil([this] { return page() == nullptr; }));
    // Gives a late write the time to show up, without which the empty list below would prove
    // little.
    settle();
    EXPECT_EQ(sceneWrites(mark), QStringList());
}

// The first tab's controls come in the turn after the page's first paint: made in the turn of the tap, they
// held it up past a frame.
TEST_F(SceneConfigurationTest, aTabsControlsAreMadeOnceWhenTheTabIsFirstShown)
{
    openScenesTab();
    // Counts the tab contents in the order of the tabs, so { 1, 0, 1 } means that the brightness
    // tab has not been built.
    const auto made = [this] {
        return std::array { page()->findChildren<ui::TabPresenceDetection*>().size(),
            page()->findChildren<ui::TabBrightness*>().size(),
            page()->findChildren<ui::TabColorTemperature*>().size() };
    };
    // Not configure(), whose waiting and settling would already run the turn in which the first
    // tab's controls are made.
    tapGroup(office);
    ASSERT_NE(page(), nullptr);
    // What the tap left queued: the page's layouts and its first paint.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(made(), (std::array<qsizetype, 3> { 0, 0, 0 })) << "made in the turn that showed the page";
    settle();
    EXPECT_EQ(made(), (std::array<qsizetype, 3> { 1, 0, 0 }));
    // Tabs 0 and 2 are both shown again here, yet their counts have to stay at 1. Tab 1 is never
    // shown and stays at 0.
    showTab(2);
    showTab(0);
    showTab(2);
    EXPECT_EQ(made(), (std::array<qsizetype, 3> { 1, 0, 1 }));
}

// The same change as in the discard test, but kept: the reminder's Save closes the page and the
// write may end later.
TEST_F(SceneConfigurationTest, saveInTheReminderLeavesAndStoresTheChangeAfterThePageIsGone)
{
    openScenesTab();
    configure(office);
    showTab(1);
    flip(QStringLiteral("LightControlOnOffSwitch"));
    settle();
    back();
    ASSERT_TRUE(waitUntil(
        [this] { return find(QStringLiteral("SceneConfigurationPageSaveReminderDialog")) != nullptr; }));
    tap(find(QStringLiteral("SaveReminderDialogSaveButton")));
    ASSERT_TRUE(waitUntil([this] { return page() == nullptr; }));
    // The page and its save button are gone, so the stored memory is the only sign that the save
    // has finished. The flip had turned the light off, hence false.
    EXPECT_TRUE(waitUntil([this] {
        return morningMemory(QStringLiteral("rest/devices/lights/groups/g1"))["onoff"]["on"] == false;
    }));
}

// Corridor suits this test because both its presence tab and its colour tab raise a hint.
TEST_F(SceneConfigurationTest, eachHintComesOncePerVisitAndATickedBoxKeepsItAway)
{
    openScenesTab();
    configure(corridor);
    EXPECT_TRUE(badgeShown(QStringLiteral("SceneConfigurationTabPresenceDetection")));
    EXPECT_TRUE(badgeShown(QStringLiteral("SceneConfigurationTabBrightness")));
    EXPECT_TRUE(badgeShown(QStringLiteral("SceneConfigurationTabColorTemp")));
    // This is the presence hint, as the page opens on tab 0. Its box is ticked, so it has to stay
    // away on the next visit too.
    closeHint(true);
    EXPECT_FALSE(find<ui::OmToggleSwitch>(QStringLiteral("PresenceDetectionOnOffSwitch"))->value());
    showTab(2);
    closeHint(false);
    // Leaves the colour tab and returns within the same visit; the pause gives a repeated hint
    // time to appear before its absence is checked.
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
    // The call waits for the hint, so it also proves that the colour hint, closed without a tick,
    // has come back.
    closeHint(false);
}

// The badges are read from the tab bar right after opening, without visiting the tabs.
TEST_F(SceneConfigurationTest, eachTabCarriesABadgeWhenOneOfTheGroupsLacksWhatItNeeds)
{
    openScenesTab();
    const struct
    {
        GroupAt group;
        bool presence;
        bool brightness;
        bool colour;
    } rows[] = {
        { office, false, false, true },
        { meetingRoom, true, true, false },
        { corridor, true, true, true },
    };
    for (const auto& row : rows) {
        configure(row.group);
        EXPECT_EQ(badgeShown(QStringLiteral("SceneConfigurationTabPresenceDetection")), row.presence)
            << row.group;
        EXPECT_EQ(badgeShown(QStringLiteral("SceneConfigurationTabBrightness")), row.brightness) << row.group;
        EXPECT_EQ(badgeShown(QStringLiteral("SceneConfigurationTabColorTemp")), row.colour) << row.group;
        // Clears whatever hints the group raised, so that none lies over the page when it is left.
        while (hintShown())
            closeHint(false);
        back();
        ASSERT_TRUE(waitUntil([this] { return page() == nullptr; }));
    }
}

// Follows one value through both stages: the release changes the live level, and only Save changes
// the scene's memory.
TEST_F(SceneConfigurationTest, aSliderReleasePreviewsOnTheGroupAndSaveStoresOnlyTheChangedPart)
{
    openScenesTab();
    configure(office);
    showTab(1);
    // Both automatic functions' memories are copied before the drag, to show after the save that
    // they were left as they were.
    const Json presence = morningMemory(QStringLiteral("rest/devices/taskmodules/msc1"));
    const Json daylight = morningMemory(QStringLiteral("rest/devices/taskmodules/alc1"));
    qsizetype mark = requestMark();
    slide(QStringLiteral("BrightnessSlider"), 150);
    // The first write is awaited before the quiet, since a wait for quiet alone could end before
    // the preview has started.
    ASSERT_TRUE(waitUntil([this, mark] { return !writesSince(mark).isEmpty(); }));
    ASSERT_TRUE(waitUntilQuiet(std::chrono::milliseconds(300)));
    // The luminaires show it at once; the automatic functions and the scene stay as they are.
    EXPECT_EQ(changesSince(mark),
        QStringList({ QStringLiteral("PUT rest/devices/lights/groups/g1/onoff"),
            QStringLiteral("PUT rest/devices/lights/groups/g1/levelcontrol") }));
    // At this point the group is at 150 while Morning still remembers 254; the difference is what
    // makes saving possible.
    EXPECT_EQ(stored(QStringLiteral("rest/devices/lights/groups/g1/levelcontrol"))["level"], 150);
    EXPECT_EQ(morningMemory(QStringLiteral("rest/devices/lights/groups/g1"))["levelcontrol"]["level"], 254);
    EXPECT_TRUE(saveUsable());

    snackBarsTakenIn();
    save();
    EXPECT_TRUE(
        waitUntil([this] { return snackBarsTakenIn().contains(QStringLiteral("Changes saved: Morning")); }));
    EXPECT_EQ(morningMemory(QStringLiteral("rest/devices/lights/groups/g1"))["levelcontrol"]["level"], 150);
    EXPECT_EQ(morningMemory(QStringLiteral("rest/devices/taskmodules/msc1")), presence);
    EXPECT_EQ(morningMemory(QStringLiteral("rest/devices/taskmodules/alc1")), daylight);
    // Saving with the page's own button keeps the page open, unlike Save in the reminder.
    EXPECT_NE(page(), nullptr);
}

// Keys move the slider at once but reach the scene only after a pause; a Save the user turns to within that
// pause stores the value the slider shows.
TEST_F(SceneConfigurationTest, aSaveRightAfterTheKeysStoresTheValueTheSliderShows)
{
    openScenesTab();
    configure(office);
    showTab(1);
    const qsizetype mark = requestMark();
    // Puts 150 into the configuration before the key is pressed. End then moves the slider to 254,
    // so a save that missed the waiting key would store 150 and be noticed.
    slide(QStringLiteral("BrightnessSlider"), 150);
    ASSERT_TRUE(waitUntil([this, mark] { return !writesSince(mark).isEmpty(); }));
    ASSERT_TRUE(waitUntilQuiet(std::chrono::milliseconds(300)));
    auto* slider = find<ui::OmLightParameterSlider>(QStringLiteral("BrightnessSlider"));
    slider->track()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(slider->track(), Qt::Key_End);
    ASSERT_EQ(slider->sliderValue(), 254);

    // No wait may come between the key and this save: it would let the pause run out, and the case
    // would no longer be tested.
    save();

    EXPECT_EQ(morningMemory(QStringLiteral("rest/devices/lights/groups/g1"))["levelcontrol"]["level"], 254);
}

// The allowed range is 1 to 60 minutes: 0 becomes 1, 75 becomes 60, and an empty field becomes 1.
TEST_F(SceneConfigurationTest, theDelayFieldKeepsItsRangeShowsOneWhenLeftEmptyAndIsStoredInSeconds)
{
    openScenesTab();
    configure(office);
    auto* delay = find<ui::OmNumberInputField>(QStringLiteral("PresenceDetectionFollowUpTime"));
    ASSERT_TRUE(delay);
    ASSERT_TRUE(usable(QStringLiteral("PresenceDetectionOnOffSwitch")));
    EXPECT_EQ(delay->text(), QStringLiteral("2"));
    const struct
    {
        QString typed;
        QString shown;
        int stored;
    } rows[] = {
        { QStringLiteral("0"), QStringLiteral("1"), 1 },
        { QStringLiteral("75"), QStringLiteral("60"), 60 },
        { QString(), QStringLiteral("1"), 1 },
        { QStringLiteral("5"), QStringLiteral("5"), 5 },
    };
    // The order of the rows matters, because the last one leaves the 5 minutes that are saved
    // below.
    for (const auto& row : rows) {
        typeInto(delay, row.typed);
        // Tab leaves the field; the text and the configuration are compared only after that.
        QTest::keyClick(delay->lineEdit(), Qt::Key_Tab);
        settle(50);
        EXPECT_EQ(delay->text(), row.shown) << row.typed;
        EXPECT_EQ(page()->configuration()->motionControlShutOffDelayInMinutes(), row.stored) << row.typed;
    }
    shoot(QStringLiteral("scene_configuration_presence"));
    const Json light = morningMemory(QStringLiteral("rest/devices/lights/groups/g1"));
    save();
    // The 5 minutes of the last row, times 60.
    EXPECT_EQ(
        morningMemory(QStringLiteral("rest/devices/taskmodules/msc1"))["generalParameters"]["shutOffDelay"],
        300);
    // Only the delay was changed, so the group's light values for Morning have to be the same as
    // before the save.
    EXPECT_EQ(morningMemory(QStringLiteral("rest/devices/lights/groups/g1")), light);
}

// One slider serves two values, the fixed brightness and the target of the automatic one. Each
// flip of the switch hands the current value on: 150 goes to the automatic side, is moved to 254
// there, and 254 comes back as the fixed value.
TEST_F(SceneConfigurationTest, daylightHarvestingTakesOverTheFixedValueAndHandsItsOwnBack)
{
    openScenesTab();
    configure(office);
    showTab(1);
    while (hintShown())
        closeHint(false);
    auto* slider = find<ui::OmLightParameterSlider>(QStringLiteral("BrightnessSlider"));
    slide(QStringLiteral("BrightnessSlider"), 150);
    flip(QStringLiteral("LightControlNoFixedValueSwitch"));
    settle(100);
    ASSERT_TRUE(page()->configuration()->enableAutomaticBrightness());
    EXPECT_EQ(slider->sliderValue(), 150);
    const qsizetype mark = requestMark();
    slide(QStringLiteral("BrightnessSlider"), 254);
    // Once the live level is 254 the preview has arrived, so the list of changes read next
    // contains it.
    ASSERT_TRUE(waitUntil([this] {
        return stored(QStringLiteral("rest/devices/lights/groups/g1/levelcontrol"))["level"] == 254;
    }));
    // The preview goes to the luminaires alone, even while the slider stands for the automatic
    // function's value.
    EXPECT_EQ(changesSince(mark).filter(QStringLiteral("taskmodules")), QStringList());
    EXPECT_EQ(page()->configuration()->automaticBrightness().daliValue(), 254);
    shoot(QStringLiteral("scene_configuration_brightness"));

    flip(QStringLiteral("LightControlNoFixedValueSwitch"));
    settle(100);
    EXPECT_FALSE(page()->configuration()->enableAutomaticBrightness());
    // 254 and not the earlier 150: the fixed value takes over what was set while daylight
    // harvesting was on.
    EXPECT_EQ(page()->configuration()->brightness().daliValue(), 254);
    EXPECT_EQ(slider->sliderValue(), 254);

    // Switched off, the scene leaves daylight harvesting and the slider alone.
    flip(QStringLiteral("LightControlOnOffSwitch"));
    settle(100);
    EXPECT_FALSE(usable(QStringLiteral("LightControlNoFixedValueSwitch")));
    EXPECT_FALSE(usable(QStringLiteral("BrightnessSlider")));
}

// One run of SliderInputTest: the group and tab to open and the key of the slider to move.
struct SliderCase
{
    // Becomes the end of the test's name, so it has to be unique within the suite and made of
    // letters, digits or underscores.
    const char* name;
    GroupAt group;
    int tab;
    const char* slider;
    // The tab opens with a hint over the page.
    bool hint = false;
};

class SliderInputTest : public SceneConfigurationTest, public ::testing::WithParamInterface<SliderCase>
{
protected:
    // What a user's press at `point` of `widget` reaches: the widget the window finds there.
    static std::pair<QWidget*, QPoint> reachedAt(QWidget* widget, QPoint point)
    {
        // The point is mapped to the window, the widget there is looked up, and the point is
        // mapped back into that widget's own coordinates. A leftover layer over the slider would
        // be found here instead of the track.
        QWidget* window = widget->window();
        const QPoint inWindow = widget->mapTo(window, point);
        QWidget* target = window->childAt(inWindow);
        // childAt() gives null where no child lies; the window itself then takes the event.
        target = target ? target : window;
        return { target, target->mapFrom(window, inWindow) };
    }
};

// Each slider of the page follows the mouse where the window sends it, and the arrow keys once clicked; the
// brightness slider also where the tab's hints stood before they were closed.
TEST_P(SliderInputTest, aSliderFollowsTheMouseAndTheKeys)
{
    openScenesTab();
    configure(GetParam().group);
    showTab(GetParam().tab);
    if (GetParam().hint) {
        // Without a hint there would be nothing to close, and the case would be the same as a
        // plain one.
        ASSERT_TRUE(waitUntil([this] { return hintShown(); }));
    }
    // A hint may follow the one closed before it, over the same place.
    while (hintShown()) {
        // closeHint() is not used, as it expects no hint to be left after the tap, while here a
        // second one may follow.
        tap(find(QStringLiteral("OmHintDialogCloseButton")));
        settle(300);
    }
    auto* slider = find<ui::OmLightParameterSlider>(QString::fromLatin1(GetParam().slider));
    ASSERT_NE(slider, nullptr);
    ASSERT_TRUE(usable(QString::fromLatin1(GetParam().slider)));
    ui::OmSliderTrack* track = slider->track();
    const int y = track->height() / 2;
    const auto [pressed, from] = reachedAt(track, QPoint(track->width() / 4, y));
    EXPECT_EQ(pressed, track) << (pressed ? pressed->metaObject()->className() : "nothing");
    QTest::mousePress(pressed, Qt::LeftButton, {}, from);
    // Looked up anew, as another widget could lie over the track at three quarters of its width
    // than at one quarter.
    const auto [moved, to] = reachedAt(track, QPoint(track->width() * 3 / 4, y));
    QTest::mouseMove(moved, to);
    QTest::mouseRelease(moved, Qt::LeftButton, {}, to);
    // Rounding the smallest and the largest int yields the two ends of the slider's range, so the
    // test needs no numbers of its own for brightness and colour temperature.
    const int lowest = slider->roundedValue(std::numeric_limits<int>::min());
    const int highest = slider->roundedValue(std::numeric_limits<int>::max());
    // The mouse ends at three quarters of the track, so the value has to lie in the upper half of
    // the range.
    EXPECT_GT(slider->sliderValue(), (lowest + highest) / 2);

    // The key goes to whichever widget has the focus, so this also checks that the press gave the
    // focus to the slider.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    EXPECT_EQ(slider->sliderValue(), lowest);
}

// The meeting room's brightness tab opens with a hint, Office's does not. The colour slider is
// tried on the meeting room, the group whose colour tab has no badge.
INSTANTIATE_TEST_SUITE_P(Sliders, SliderInputTest,
    ::testing::Values(SliderCase { "brightness", office, 1, "BrightnessSlider" },
        SliderCase { "brightnessAfterItsHint", meetingRoom, 1, "BrightnessSlider", true },
        SliderCase { "colourTemperature", meetingRoom, 2, "ColorTemperatureSlider" }),
    [](const auto& info) { return std::string(info.param.name); });

// Starts with the curve unused, moves the fixed colour temperature, then switches the curve on and
// off again to see that the fixed value survives.
TEST_F(SceneConfigurationTest, theColourSliderMovesInFiftyKelvinStepsAndTheCurvePictureShowsWhetherItIsUsed)
{
    openScenesTab();
    configure(meetingRoom);
    showTab(2);
    while (hintShown())
        closeHint(false);
    auto* picture = find<ui::HclCurvePicture>(QStringLiteral("HclCurvePicture"));
    auto* slider = find<ui::OmLightParameterSlider>(QStringLiteral("ColorTemperatureSlider"));
    ASSERT_FALSE(page()->configuration()->useHclCurve());
    EXPECT_LT(picture->opacity(), 1.0);
    ASSERT_TRUE(usable(QStringLiteral("ColorTemperatureSlider")));
    const int shown = slider->sliderValue();
    slider->track()->setFocus();
    QTest::keyClick(slider->track(), Qt::Key_Right);
    // Waited for because a key reaches the configuration only after a pause.
    ASSERT_TRUE(
        waitUntil([this, shown] { return page()->configuration()->colorTemperatureValue() == shown + 50; }));
    const qsizetype mark = requestMark();
    slide(QStringLiteral("ColorTemperatureSlider"), 4020);
    // 4020 lies between the steps 4000 and 4050 and goes to the nearer one.
    EXPECT_EQ(page()->configuration()->colorTemperatureValue(), 4000);
    ASSERT_TRUE(waitUntil([this] {
        return stored(
                   QStringLiteral("rest/devices/lights/groups/g2/colorcontrol"))["colorTemperature"]["value"]
            == 4000;
    }));

    // The curve in use: its picture at full strength, the fixed value out of reach but kept.
    flip(QStringLiteral("ColorControlOnOffSwitch"));
    settle(100);
    EXPECT_TRUE(page()->configuration()->useHclCurve());
    EXPECT_DOUBLE_EQ(picture->opacity(), 1.0);
    EXPECT_FALSE(usable(QStringLiteral("ColorTemperatureSlider")));
    shoot(QStringLiteral("scene_configuration_colour"));
    flip(QStringLiteral("ColorControlOnOffSwitch"));
    settle(100);
    EXPECT_TRUE(usable(QStringLiteral("ColorTemperatureSlider")));
    EXPECT_EQ(slider->sliderValue(), 4000);
    // Covers the drag and both flips: none of them may write to an automatic function before a
    // save.
    EXPECT_EQ(changesSince(mark).filter(QStringLiteral("taskmodules")), QStringList());

    // Each theme draws its own variant of the curve.
    auto& themes = ui::ThemeManager::instance();
    // The theme belongs to one shared manager, so the mode found here is put back at the end;
    // otherwise later tests would run in dark mode.
    const ui::ThemeMode before = themes.themeMode();
    for (const auto& [mode, asset] :
        { std::pair { ui::ThemeMode::light, QStringLiteral("hcl-kurve-bright.png") },
            std::pair { ui::ThemeMode::dark, QStringLiteral("hcl-kurve-dark.png") } }) {
        themes.setThemeMode(mode);
        EXPECT_TRUE(ui::HclCurvePicture::assetPath().endsWith(u'/' + asset)) << asset.toStdString();
        // A null pixmap means that the picture is absent or cannot be read, which the check of the
        // file name alone would not notice.
        EXPECT_FALSE(QPixmap(ui::HclCurvePicture::assetPath()).isNull()) << asset.toStdString();
    }
    themes.setThemeMode(before);
}

} // namespace
