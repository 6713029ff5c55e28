/*
 * Drives the sensors and switches tabs of the inputs page with pushed motion and button events,
 * and checks the tiles, the assign dialog, the requests sent and the routes opened. Most tests
 * start with openSensors or openSwitches, which wait for the tiles and for a live subscription,
 * because the events pushed afterwards depend on it. Conditions that must come true are polled
 * with waitUntil, while settle leaves time for effects that have no condition to poll. A request
 * mark taken before a step separates its requests from earlier ones.
 */
#include "support/ui/screen/input_overview_fixture.h"

#include "application/light_management/device_management/get_logical_devices_cubit.h"
#include "application/light_management/device_management/identify_devices_cubit.h"
#include "application/light_management/event_management/event_management_cubit.h"
#include "application/light_management/selection_cubits/selected_inputs_cubit.h"
#include "application/light_management/structure_filter/structure_filter_cubit.h"
#include "presentation/quorvane_session/input_management/input_overview_page/logical_view/assign_switch_dialog.h"
#include "presentation/quorvane_session/input_management/input_overview_page/logical_view/overview_sensors_tab.h"
#include "presentation/quorvane_session/input_management/input_overview_page/logical_view/overview_switches_tab.h"
#include "presentation/quorvane_session/input_management/input_overview_page/logical_view/pulsing_dot.h"
#include "presentation/quorvane_session/input_management/input_overview_page/logical_view/sensor_tile.h"
#include "presentation/quorvane_session/input_management/input_overview_page/logical_view/switch_tile.h"
#include "presentation/utils/om_widgets/om_button.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"
#include "presentation/utils/om_widgets/om_toggle_switch.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/args/input_details_route_args.h"
#include "presentation/utils/routes/router_view.h"
#include "support/run_task.h"

#include <QTest>

namespace {

using namespace std::chrono_literals;
using ui::InputOverviewLogical;

// A part of the path, used to filter the recorded requests. The unsubscribe text below is instead
// a whole expected entry, with the method in front.
const QString subscribePath = QStringLiteral("/event?subscribe");
const QString unsubscribe = QStringLiteral("POST rest/system/subscriptions?unsubscribe");

// The finders search the page anew at each call, so their result fits the moment of the call. Null
// means that the widget is not there, which the tests use to wait for something to appear or to go
// away.
class LiveInputsTest : public test::InputOverviewFixture
{
protected:
    ui::OverviewSensorsTab* sensorsTab() const
    {
        return find<ui::OverviewSensorsTab>(QStringLiteral("InputOverviewPageSensorSection"));
    }
    ui::OverviewSwitchesTab* switchesTab() const
    {
        return find<ui::OverviewSwitchesTab>(QStringLiteral("InputOverviewPageSwitchesSection"));
    }
    // The sensor tile whose product line or description is `text`.
    ui::SensorTile* sensorTile(const QString& text) const
    {
        // The sensors tab must be open, so waits that can run before that test sensorsTab() first.
        for (ui::SensorTile* tile : sensorsTab()->tiles()) {
            for (const ui::OmLabel* label : tile->findChildren<ui::OmLabel*>()) {
                // Any label of the tile may match, but only with its whole text. The first
                // matching tile wins.
                if (label->text() == text)
                    return tile;
            }
        }
        return nullptr;
    }
    ui::SwitchTile* switchTile(int index) const { return switchesTab()->tiles().value(index); }
    ui::SwitchTile* couplerTile() const
    {
        // Two couplers can be listed, and this returns the first one with that product line. The
        // tests expect it to follow the buttons k1a and k1b.
        for (ui::SwitchTile* tile : switchesTab()->tiles()) {
            if (tile->findChild<ui::OmLabel*>(QStringLiteral("SwitchTileProduct"))->text()
                == QStringLiteral("Quorvane DALI Key 4"))
                return tile;
        }
        return nullptr;
    }
    // The app bar's second line, empty while it is hidden.
    QString appBarSubtitle() const
    {
        const auto* line = find<ui::OmLabel>(QStringLiteral("OmAppBarSubTitle"));
        return line ? line->text() : QString();
    }
    ui::AssignSwitchDialog* assignDialog() const
    {
        return find<ui::AssignSwitchDialog>(QStringLiteral("AssignSwitchDialog"));
    }
    QString dialogTitle() const
    {
        // Needs the open dialog, so callers wait for assignDialog() first.
        return assignDialog()->findChild<ui::OmLabel*>(QStringLiteral("AssignSwitchDialogTitle"))->text();
    }
    int dots(const QString& name) const
    {
        int count = 0;
        // Hidden dots can still be children of the dialog, so only visible ones are counted. The
        // object name tells the green dot of the waiting state from the red ones for too many
        // pressed buttons.
        for (const QWidget* dot : assignDialog()->findChildren<ui::PulsingDot*>(name))
            count += dot->isVisible() ? 1 : 0;
        return count;
    }
    void openSensors()
    {
        openInputs();
        showTab(InputOverviewLogical::sensorsTabKey);
        // The tab can exist before its devices have been read, so both the tab and its first tiles
        // are awaited.
        ASSERT_TRUE(waitUntil([this] { return sensorsTab() && !sensorsTab()->tiles().isEmpty(); }));
        // The presence test pushes its motion to ms2, which must be subscribed by then.
        ASSERT_TRUE(waitSubscribed(QStringLiteral("ms2")));
    }
    void openSwitches()
    {
        openInputs();
        showTab(InputOverviewLogical::switchesTabKey);
        ASSERT_TRUE(waitUntil([this] { return switchesTab() && couplerTile() != nullptr; }));
        // A tile can be shown before its buttons are followed, so a visible coupler alone is not
        // enough to start pushing button states.
        ASSERT_TRUE(waitSubscribed(QStringLiteral("k2d")));
    }
    // The page's live events follow that input.
    bool waitSubscribed(const QString& id)
    {
        // The cubit is read once and captured by value, so each poll asks the same one.
        const auto live = ui::HolderProvider::read<app::EventManagementCubit>(*logical());
        return waitUntil([live, id] { return live->subscribedIds().contains(id); });
    }
    // The identify state each sensor was last told since `mark`: "on" or "off", empty when told nothing.
    QString lastIdentify(qsizetype mark, const QString& sensorId) const
    {
        QString last;
        const auto& log = controller->requests();
        const QString path = QStringLiteral("rest/devices/controls/sensors/%1/identify").arg(sensorId);
        // Goes forward from the mark and lets each match replace the one before, so the newest
        // request decides. With "on" followed by "off" the result is "off".
        for (qsizetype index = mark; index < log.size(); ++index) {
            if (log[index].method == "PUT" && log[index].path == path)
                last = log[index].body.contains(R"("identify":true)") ? QStringLiteral("on")
                                                                      : QStringLiteral("off");
        }
        return last;
    }
    QStringList selectedInputs() const
    {
        QStringList ids;
        const auto inputs = ui::HolderProvider::read<app::SelectedInputsCubit>(*logical());
        // The selection holds physical devices, so these ids differ from the logical ones, such as
        // "s1", that the events and identify requests use.
        for (const domain::PhysicalDeviceValue& device : inputs->selection())
            ids.append(device->id());
        return ids;
    }
    // Every frame pushed before has been handled and the paced events have been published.
    void passEvents()
    {
        // Read before the ping goes out, so that even an immediate answer raises the count above
        // it.
        const int pongs = events->pongCount();
        events->ping();
        ASSERT_TRUE(waitUntil([this, pongs] { return events->pongCount() > pongs; }));
        // The pong only shows that the frames have arrived. The paced events are published a
        // little later, which this pause covers.
        settle(150);
    }
};

TEST_F(LiveInputsTest, theSensorsTabSubscribesEachSensorOnceAndUnsubscribesWhenLeft)
{
    // The first five subscriptions of ms1 are refused, so a page that tried again would show up as
    // repeated entries in the list below. The path is a pattern, hence the escaped question mark.
    controller->failFirst(
        "POST", QStringLiteral("rest/devices/controls/sensors/ms1/event\\?subscribe"), 500, 5);
    openInputs();
    // Taken after the page has opened but before the tab is shown, so that only the tab's own
    // subscriptions are counted.
    const qsizetype mark = requestMark();
    showTab(InputOverviewLogical::sensorsTabKey);
    ASSERT_TRUE(waitUntil([this] { return sensorsTab() && sensorTile(QStringLiteral("Steinel Dual HF")); }));
    settle(400);
    // Overlapping passes and repeated device lists: one subscription each, the refused one tried once.
    showTab(InputOverviewLogical::sensorsTabKey);
    // Leaves time for a surplus subscription to arrive. Without the pause the check could pass
    // before it was sent.
    settle(300);
    QStringList subscriptions = requestsSince(mark, subscribePath);
    // The sensors may be subscribed in any order, so the list is sorted before the comparison.
    subscriptions.sort();
    EXPECT_EQ(subscriptions,
        QStringList({ "POST rest/devices/controls/sensors/ms1/event?subscribe",
            "POST rest/devices/controls/sensors/ms2/event?subscribe",
            "POST rest/devices/controls/sensors/s1/event?subscribe" }));

    // Leaving the tab ends the subscriptions with one request.
    const qsizetype leaving = requestMark();
    // Moving to another tab of the same page is enough to count as leaving.
    showTab(InputOverviewLogical::lightGroupsTabKey);
    settle(300);
    // The exact list demands a single request for all sensors together. The filter does not match
    // the subscribe requests, whose paths lack the word "subscriptions".
    EXPECT_EQ(requestsSince(leaving, QStringLiteral("subscriptions")), QStringList({ unsubscribe }));
}

TEST_F(LiveInputsTest, aSensorShowsPresenceUntilItEnds)
{
    openSensors();
    ui::SensorTile* multiSensor = sensorTile(QStringLiteral("Steinel Dual HF"));
    ASSERT_TRUE(multiSensor);
    // The tile must start without presence, or the wait below would pass without the pushed
    // motion.
    EXPECT_FALSE(multiSensor->presence());
    pushMotion(QStringLiteral("ms2"), true);
    // Each poll looks the tile up again instead of using the earlier pointer, so the check also
    // holds if the tab replaces its tiles.
    ASSERT_TRUE(waitUntil([this] { return sensorTile(QStringLiteral("Steinel Dual HF"))->presence(); }));
    EXPECT_TRUE(sensorTile(QStringLiteral("Steinel Dual HF"))
                    ->findChild<QWidget*>(QStringLiteral("SensorTileActivityMark")));
    shoot(QStringLiteral("inputs_sensors_tab"));
    pushMotion(QStringLiteral("ms2"), false);
    ASSERT_TRUE(waitUntil([this] { return !sensorTile(QStringLiteral("Steinel Dual HF"))->presence(); }));
}

TEST_F(LiveInputsTest, hidingLinkedSensorsRemovesTheSensorOfAGroup)
{
    openSensors();
    ASSERT_TRUE(waitUntil([this] { return sensorTile(QStringLiteral("Door")) != nullptr; }));
    // The filter hides linked sensors, so the door proves something only if it is linked to begin
    // with.
    EXPECT_TRUE(sensorTile(QStringLiteral("Door"))->isLinked());
    const int before = int(sensorsTab()->tiles().size());
    tap(find<ui::OmToggleSwitch>(QStringLiteral("FilterSwitch"))->control());
    ASSERT_TRUE(waitUntil([this] { return sensorTile(QStringLiteral("Door")) == nullptr; }));
    // Exactly one tile fewer: the door goes and the unlinked sensors stay.
    EXPECT_EQ(sensorsTab()->tiles().size(), before - 1);
}

TEST_F(LiveInputsTest, aRoomWithoutSensorsEmptiesTheSensorsTabUntilTheFilterIsReset)
{
    openSensors();
    // Remembered before filtering, so that the reset can be checked against the full list.
    const qsizetype all = sensorsTab()->tiles().size();
    const auto filter = ui::HolderProvider::read<app::StructureFilterCubit>(*sensorsTab());
    // Selecting a structure is a task, which is run to its end here. A failure inside it stops the
    // test at this point instead of as a timeout further down.
    ASSERT_FALSE(test::runTask(filter->selectStructure(QStringLiteral("entrance"))).threw());
    // The button of the empty state is awaited first, since the tab needs time to follow the
    // filter.
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("InputOverviewNoInputsButton")) != nullptr; }));
    EXPECT_TRUE(sensorsTab()->tiles().isEmpty());
    filter->resetFilter();
    ASSERT_TRUE(waitUntil([this, all] { return sensorsTab()->tiles().size() == all; }));
}

TEST_F(LiveInputsTest, inIdentifyModeOnlyTheLastTappedSensorSignalsAndAssignOpensIt)
{
    openSensors();
    ui::SensorTile* door = sensorTile(QStringLiteral("Door"));
    ui::SensorTile* multi = sensorTile(QStringLiteral("Steinel Dual HF"));
    ASSERT_TRUE(door && multi);
    // Starts the identify mode. The mode and the first selection are awaited together, because the
    // selection may follow the change of mode.
    tap(find(QStringLiteral("SectionWidgetButton")));
    ASSERT_TRUE(waitUntil([this] {
        return sensorsTab()->mode() == ui::OverviewSensorsTabMode::identify && !selectedInputs().isEmpty();
    }));
    settle(200);
    // The first sensor, the door, signals already; A is the multi-sensor, B the door.
    ASSERT_TRUE(sensorTile(QStringLiteral("Door"))->isSelected());
    // Set after the door has begun to signal, so that its first "on" is left out. An "off" for s1
    // after this mark must therefore come from the tap on the multi-sensor.
    const qsizetype mark = requestMark();
    tap(sensorTile(QStringLiteral("Steinel Dual HF")));
    ASSERT_TRUE(waitUntil([this] { return sensorTile(QStringLiteral("Steinel Dual HF"))->isSelected(); }));
    settle(200);
    // The multi-sensor signals through its first logical sensor.
    EXPECT_EQ(lastIdentify(mark, QStringLiteral("ms1")), QStringLiteral("on"));
    // Choosing another sensor must also stop the previous one, or two sensors would signal at
    // once.
    EXPECT_EQ(lastIdentify(mark, QStringLiteral("s1")), QStringLiteral("off"));
    // Kept to show that the next tap really changes the selected device and not just the look of
    // the tiles.
    const QString multiDevice = selectedInputs().value(0);
    tap(sensorTile(QStringLiteral("Door")));
    ASSERT_TRUE(waitUntil([this] { return sensorTile(QStringLiteral("Door"))->isSelected(); }));
    settle(200);
    EXPECT_EQ(lastIdentify(mark, QStringLiteral("ms1")), QStringLiteral("off"));
    EXPECT_EQ(lastIdentify(mark, QStringLiteral("s1")), QStringLiteral("on"));
    // The new choice replaces the old one instead of adding to it.
    EXPECT_EQ(selectedInputs().size(), 1);
    EXPECT_NE(selectedInputs().value(0), multiDevice);
    EXPECT_FALSE(sensorTile(QStringLiteral("Steinel Dual HF"))->isSelected());

    // Opens the input details of the selected sensor, which is the door after the second tap.
    tap(find(QStringLiteral("SectionWidgetSelectionButton")));
    ASSERT_TRUE(waitUntil([this] { return opened.size() == 1; }));
    EXPECT_EQ(opened[0].name(), ui::routes::inputDetails);
    const auto* args = dynamic_cast<const ui::InputDetailsRouteArgs*>(opened[0].args().get());
    ASSERT_TRUE(args);
    EXPECT_TRUE(args->physicalDevice()->logicalDeviceIds().contains(QStringLiteral("s1")));
    // Leaving the tab ends the signalling.
    EXPECT_TRUE(waitUntil(
        [this, mark] { return lastIdentify(mark, QStringLiteral("s1")) == QStringLiteral("off"); }));

    inputsRouter()->pop();
    ASSERT_TRUE(waitUntil([this] { return sensorsTab() && sensorTile(QStringLiteral("Steinel Dual HF")); }));
    settle(300);
    // Coming back starts afresh: the tab is in select mode again, no device is selected and no
    // tile is marked.
    EXPECT_EQ(sensorsTab()->mode(), ui::OverviewSensorsTabMode::select);
    EXPECT_EQ(selectedInputs(), QStringList());
    for (ui::SensorTile* tile : sensorsTab()->tiles())
        EXPECT_FALSE(tile->isSelected());
    // With nothing selected there is no device to open, so the button must be disabled.
    EXPECT_FALSE(find(QStringLiteral("SectionWidgetSelectionButton"))->isEnabled());
}

TEST_F(LiveInputsTest, aCouplerTileLightsWhileAnyOfItsButtonsIsHeld)
{
    openSwitches();
    EXPECT_FALSE(couplerTile()->isActive());
    pushButtonState(QStringLiteral("k1a"), QStringLiteral("Pressed"));
    ASSERT_TRUE(waitUntil([this] { return couplerTile()->isActive(); }));
    // The second button goes down before the first goes up, so at least one is held throughout:
    // k1a, then both, then k1b alone.
    pushButtonState(QStringLiteral("k1b"), QStringLiteral("Pressed"));
    pushButtonState(QStringLiteral("k1a"), QStringLiteral("Released"));
    // The tile is expected to stay lit, so polling would pass at once on the old state. Both
    // events must have been handled before the check means anything.
    passEvents();
    EXPECT_TRUE(couplerTile()->isActive());
    shoot(QStringLiteral("inputs_switches_tab"));
    // Releasing the last held button is what turns the tile off.
    pushButtonState(QStringLiteral("k1b"), QStringLiteral("Released"));
    ASSERT_TRUE(waitUntil([this] { return !couplerTile()->isActive(); }));
}

TEST_F(LiveInputsTest, oneHeldButtonClosesTheAssignDialogAndOpensItsDeviceWithTheButtonSelected)
{
    openSwitches();
    settle(300);
    const auto logical = ui::HolderProvider::read<app::GetLogicalDevicesCubit>(*switchesTab());
    int reads = 0;
    // Counts loading states, each marking the start of a read of the logical devices. Listening
    // starts after the page has settled, so its own reads are left out.
    const auto counting = logical->stream().listen([&reads](const app::GetLogicalDevicesState& state) {
        reads += std::holds_alternative<app::GetLogicalDevicesLoading>(state) ? 1 : 0;
    });
    tap(find(QStringLiteral("SectionWidgetButton")));
    ASSERT_TRUE(waitUntil([this] { return assignDialog() != nullptr; }));
    settle(300);
    // Opening the dialog must read the devices once, neither reusing the list unread nor reading
    // it twice.
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(dialogTitle(), QStringLiteral("Assign pushbutton via Press"));
    // One green dot stands for waiting while no button is held.
    EXPECT_EQ(dots(QStringLiteral("GreenPulsingDot")), 1);
    shoot(QStringLiteral("inputs_assign_dialog"));
    pushButtonState(QStringLiteral("k2c"), QStringLiteral("Pressed"));
    ASSERT_TRUE(waitUntil([this] { return opened.size() == 1; }));
    EXPECT_TRUE(waitUntil([this] { return assignDialog() == nullptr; }));
    const auto* args = dynamic_cast<const ui::InputDetailsRouteArgs*>(opened[0].args().get());
    ASSERT_TRUE(args && args->selectedDevice());
    // The pressed button is passed along as the selected device, while the physical device is its
    // whole coupler and so also contains k2a.
    EXPECT_EQ(args->selectedDevice()->id(), QStringLiteral("k2c"));
    EXPECT_TRUE(args->physicalDevice()->logicalDeviceIds().contains(QStringLiteral("k2a")));
}

TEST_F(LiveInputsTest, twoHeldButtonsAskForOneAndReleasingOneAssignsTheOther)
{
    openSwitches();
    pushButtonState(QStringLiteral("k1a"), QStringLiteral("Pressed"));
    pushButtonState(QStringLiteral("k2b"), QStringLiteral("Pressed"));
    // Both presses are handled before the dialog opens, so it has to start from buttons already
    // held and not only from new events.
    passEvents();
    tap(find(QStringLiteral("SectionWidgetButton")));
    ASSERT_TRUE(waitUntil([this] { return assignDialog() != nullptr; }));
    ASSERT_TRUE(waitUntil([this] { return assignDialog()->pressed().size() == 2; }));
    settle(200);
    // One red dot for each held button.
    EXPECT_EQ(dots(QStringLiteral("RedPulsingDot")), 2);
    EXPECT_EQ(dialogTitle(), QStringLiteral("More than one pushbutton was pressed"));
    shoot(QStringLiteral("inputs_assign_dialog_two_pressed"));
    // Leaves k2b as the only held button. That alone assigns it, with no further press.
    pushButtonState(QStringLiteral("k1a"), QStringLiteral("Released"));
    ASSERT_TRUE(waitUntil([this] { return opened.size() == 1; }));
    const auto* args = dynamic_cast<const ui::InputDetailsRouteArgs*>(opened[0].args().get());
    ASSERT_TRUE(args && args->selectedDevice());
    EXPECT_EQ(args->selectedDevice()->id(), QStringLiteral("k2b"));
}

// A user who waits for a press can always give up with the mouse or the keyboard, as the input reaches
// the window; afterwards a press opens nothing and the tab still follows the buttons.
TEST_F(LiveInputsTest, theWaitForAPressEndsByAClickOutsideOrEscape)
{
    struct Case
    {
        const char* name;
        // Gets the window and gives up the wait in the way of its case.
        std::function<void(QWidget& window)> cancel;
    };
    const std::vector<Case> cases {
        { "click outside",
            [](QWidget& window) {
                // A point near the window's corner, outside the dialog. The click goes to
                // whichever widget lies there, with the point mapped into that widget's
                // coordinates, as a real pointer would reach it.
                const QPoint corner(8, 8);
                QWidget* target = window.childAt(corner);
                ASSERT_TRUE(target);
                QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&window, corner));
            } },
        { "escape",
            [](QWidget& window) {
                // Keys go to the widget with the focus, and to the window itself when none has it.
                QWidget* focused = QApplication::focusWidget();
                QTest::keyClick(focused ? focused : &window, Qt::Key_Escape);
            } },
    };
    openSwitches();
    // Both cases run on the same open page, so each ends with the button released and the dialog
    // closed, ready for the next.
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        tap(find(QStringLiteral("SectionWidgetButton")));
        ASSERT_TRUE(waitUntil([this] { return assignDialog() != nullptr; }));
        settle(200);
        row.cancel(root());
        ASSERT_TRUE(waitUntil([this] { return assignDialog() == nullptr; }));
        // The tile lighting up proves that the press has arrived, so the check for opened routes
        // below is not made too early.
        pushButtonState(QStringLiteral("k1a"), QStringLiteral("Pressed"));
        ASSERT_TRUE(waitUntil([this] { return couplerTile()->isActive(); }));
        pushButtonState(QStringLiteral("k1a"), QStringLiteral("Released"));
        ASSERT_TRUE(waitUntil([this] { return !couplerTile()->isActive(); }));
        EXPECT_TRUE(opened.isEmpty());
        // Only the overview itself is left on the stack.
        EXPECT_EQ(inputsStack().size(), 1);
    }
}

TEST_F(LiveInputsTest, theStructureFilterHidesCouplersOutsideTheRoomAndTheAssignDialogStillKnowsThem)
{
    openSwitches();
    // Taken without a filter, to be compared after the reset.
    const qsizetype all = switchesTab()->tiles().size();
    const auto filter = ui::HolderProvider::read<app::StructureFilterCubit>(*switchesTab());
    // Only the first coupler stands in the office; the second is placed nowhere.
    ASSERT_FALSE(test::runTask(filter->selectStructure(QStringLiteral("office"))).threw());
    ASSERT_TRUE(waitUntil([this] { return switchesTab()->tiles().size() == 1; }));
    ASSERT_TRUE(couplerTile());
    // The app bar follows the filter on its own path, which may come after the tab's.
    waitUntil([this] { return appBarSubtitle() == QStringLiteral("Office"); });
    // The result of the wait is not used. If the time runs out, this comparison fails and shows
    // the text that is there.
    EXPECT_EQ(appBarSubtitle(), QStringLiteral("Office"));
    pushButtonState(QStringLiteral("k1a"), QStringLiteral("Pressed"));
    ASSERT_TRUE(waitUntil([this] { return couplerTile()->isActive(); }));
    pushButtonState(QStringLiteral("k1a"), QStringLiteral("Released"));
    ASSERT_TRUE(waitUntil([this] { return !couplerTile()->isActive(); }));
    shoot(QStringLiteral("inputs_switches_tab_office"));

    tap(find(QStringLiteral("SectionWidgetButton")));
    ASSERT_TRUE(waitUntil([this] { return assignDialog() != nullptr; }));
    settle(200);
    // The coupler of k2b has no tile under this filter, yet its press must still open its details.
    pushButtonState(QStringLiteral("k2b"), QStringLiteral("Pressed"));
    ASSERT_TRUE(waitUntil([this] { return opened.size() == 1; }));
    const auto* args = dynamic_cast<const ui::InputDetailsRouteArgs*>(opened[0].args().get());
    ASSERT_TRUE(args && args->selectedDevice());
    EXPECT_EQ(args->selectedDevice()->id(), QStringLiteral("k2b"));
    EXPECT_TRUE(args->physicalDevice()->logicalDeviceIds().contains(QStringLiteral("k2a")));

    // The filter is reset while the details are open, so the overview must show all tiles again
    // once it returns.
    filter->resetFilter();
    inputsRouter()->pop();
    ASSERT_TRUE(waitUntil([this, all] { return switchesTab() && switchesTab()->tiles().size() == all; }));
    // Without a chosen room the second line is hidden, which the helper reports as an empty text.
    EXPECT_EQ(appBarSubtitle(), QString());
}

} // namespace
