/*
 * Drives the device assignment page through its widgets and compares what the user sees, what the
 * cubit holds and what the simulated controller was told or stores. A test opens the page for a
 * line or from the building tree, marks the request log, acts by a tap, typed text or a press on
 * the plan, and polls for the result. The mark has to be taken before the action, since only
 * requests after it are read back. Checks that something did not happen wait until the controller
 * is quiet, because polling cannot prove an absence.
 */
#include "assignment_screen_test.h"

#include "presentation/quorvane_session/device_management/device_assignments/device_tiles_view.h"
#include "presentation/utils/om_widgets/inputs/om_mac_filter_input_field.h"
#include "presentation/utils/om_widgets/om_info_tile.h"
#include "presentation/utils/om_widgets/tiles/om_device_interface_tile.h"

#include <QTimer>

#include <functional>
#include <vector>

namespace {

// A list tile's object name is "DeviceTile_" plus the physical device id, so this prefix with '1'
// appended names the tile of device 1 on the line `north`.
const QString northLights
    = QStringLiteral("DeviceTile_rest/mods/dali/interfaces/eth_00ab12345601_9001/devices/");
const QString northCoupler = northLights + QStringLiteral("4");

class AssignmentPageTest : public test::AssignmentScreenTest
{
protected:
    // "on" or "off": what the device was last told since `mark`; empty when nothing.
    QString lastOf(qsizetype mark, const QString& device) const
    {
        QString last;
        // Later entries overwrite earlier ones: "lights/al1 on" followed by "lights/al1 off" gives
        // "off". The device part is compared whole, so "lights/al1" does not match an entry for
        // "lights/al10".
        for (const QString& line : identifications(mark)) {
            if (line.section(u' ', 0, 0) == device)
                last = line.section(u' ', 1, 1);
        }
        return last;
    }
    // Empty when there is no info tile, so a caller can poll it without checking for the widget
    // first.
    QString infoTitle() const
    {
        auto* tile = find<ui::OmInfoTile>(QStringLiteral("DeviceAssignmentInfo"));
        return tile ? tile->titleLabel()->text() : QString();
    }
    QList<ui::OmDeviceInterfaceTile*> lineTiles() const
    {
        QList<ui::OmDeviceInterfaceTile*> shown;
        for (auto* tile :
            root().findChildren<ui::OmDeviceInterfaceTile*>(QStringLiteral("OmDeviceInterfaceTile"))) {
            // A tile marked "gone" is left out even while still visible. A tile without that
            // property counts, because an unset property converts to false.
            if (tile->isVisible() && !tile->property("gone").toBool())
                shown.append(tile);
        }
        return shown;
    }
    void typeMac(const QString& text)
    {
        auto* field = find<ui::OmMacFilterInputField>(QStringLiteral("MacSearchTextField"));
        ASSERT_NE(field, nullptr);
        // Without clearing, the new keys would be added to the previous filter text: "56:01" and
        // then "ff:ff" would search for "56:01ff:ff".
        field->lineEdit()->clear();
        QTest::keyClicks(field->lineEdit(), text);
        settle(200);
    }
};

TEST_F(AssignmentPageTest, fromTheTreeTheUserChoosesOneOfTwoLinesNarrowedByMacBeforeAnythingBlinks)
{
    openForStructure(QStringLiteral("gf"));
    ASSERT_TRUE(waitUntil([this] { return infoTitle() == QStringLiteral("Select DALI line"); }));
    EXPECT_NE(find(QStringLiteral("DaliFilterButton")), nullptr);
    // Taken before the first tap, so the final check covers opening the choice, filtering and
    // selecting the line.
    const qsizetype mark = requestMark();

    tapButton(QStringLiteral("InfoTileButton"));
    ASSERT_TRUE(waitUntil([this] { return lineTiles().size() == 2; }));
    typeMac(QStringLiteral("56:01"));
    ASSERT_TRUE(waitUntil([this] { return lineTiles().size() == 1; }));
    EXPECT_EQ(lineTiles().front()->parameters().mac, QStringLiteral("00:AB:12:34:56:01"));
    typeMac(QStringLiteral("ff:ff"));
    EXPECT_TRUE(waitUntil([this] { return lineTiles().isEmpty(); }));
    // The same text after a filter without matches has to bring the tile back: filtering hides
    // lines but does not lose them.
    typeMac(QStringLiteral("56:01"));
    ASSERT_TRUE(waitUntil([this] { return lineTiles().size() == 1; }));

    tap(lineTiles().front());
    ASSERT_TRUE(showsDevices());
    EXPECT_EQ(tileNames(QStringLiteral("LightsSectionTiles")),
        (QStringList { QStringLiteral("DeviceTile_av1"), northLights + u'1', northLights + u'2' }));
    EXPECT_EQ(labelText(QStringLiteral("SensorsSectionTitle")), QStringLiteral("Sensor (1)"));
    EXPECT_EQ(tileNames(QStringLiteral("CouplersSectionTiles")), QStringList { northCoupler });
    EXPECT_EQ(labelText(QStringLiteral("SelectedLineTitle")), QStringLiteral("00:AB:12:34:56:01"));
    EXPECT_EQ(labelText(QStringLiteral("SelectedLineLane")), QStringLiteral("Line 1 (DALI)"));
    // Only " on" entries are ruled out; requests to stop blinking are allowed here.
    EXPECT_EQ(identifications(mark).filter(QStringLiteral(" on")), QStringList {});
}

TEST_F(AssignmentPageTest, onThePlanTheSelectedLightBlinksAndATapOnAnEmptyPositionStoresIt)
{
    openForLine(north);
    ASSERT_TRUE(showsDevices());
    ASSERT_NE(find(QStringLiteral("floorPlanRenderer")), nullptr);
    qsizetype mark = requestMark();
    tap(find(northLights + u'1'));
    ASSERT_TRUE(waitUntil([&] { return identifications(mark).contains(QStringLiteral("lights/al1 on")); }));
    // Compares the full list with its JSON body, so a second identify request or another duration
    // fails as well.
    EXPECT_EQ(requestsLike(mark, QStringLiteral("PUT rest/devices/lights/al1/identify")),
        QStringList {
            QStringLiteral(R"(PUT rest/devices/lights/al1/identify {"identify":true,"identifyTime":30})") });

    // A new mark keeps the "on" sent to al1 above out of the next check.
    mark = requestMark();
    tap(find(northLights + u'2'));
    // The line's other devices may be told to stop as well; A ends stopped and B blinking.
    EXPECT_TRUE(waitUntil([&] {
        return lastOf(mark, QStringLiteral("lights/al1")) == QStringLiteral("off")
            && lastOf(mark, QStringLiteral("lights/al2")) == QStringLiteral("on");
    })) << identifications(mark).join(u',').toStdString();
    // The selection is kept by physical id while the requests name logical ids, hence the lookup
    // through physicalOf.
    EXPECT_TRUE(isSelected(physicalOf(QStringLiteral("al2"))));
    EXPECT_FALSE(isSelected(physicalOf(QStringLiteral("al1"))));

    pressPlan({ QStringLiteral("lp") });
    ASSERT_TRUE(waitUntil([this] {
        return storedDevices(QStringLiteral("lp"))
            == QStringList { QStringLiteral("rest/devices/lights/al2") };
    }));
    // Once al2 is stored in the position, its physical device 2 leaves the list and the selection
    // is emptied.
    EXPECT_TRUE(waitUntil([this] {
        return deviceTile(QStringLiteral("rest/mods/dali/interfaces/eth_00ab12345601_9001/devices/2"))
            == nullptr;
    }));
    EXPECT_TRUE(assignments()->state().selectedDevices.isEmpty());
}

// Opened for a line, the page reads it after its first picture and never tells meanwhile that there is no
// line.
TEST_F(AssignmentPageTest, openedForALineThePageShowsNoInfoTileWhileItReadsTheLine)
{
    QStringList titles;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const QString title = infoTitle();
        // Records changes only: the same title seen over many turns gives one entry, and the empty
        // title is skipped.
        if (!title.isEmpty() && (titles.isEmpty() || titles.last() != title))
            titles.append(title);
    });
    // A zero interval fires on each pass of the event loop, so even a briefly shown title is
    // caught. It starts before the page opens because openForLine runs the event loop itself.
    watch.start(0);

    openForLine(north);

    ASSERT_TRUE(showsDevices());
    watch.stop();
    EXPECT_EQ(titles, QStringList());
}

// The page's body comes after its first frame. Covered before that, whether uncovered at once or after the
// body came, the page shows the line once uncovered, with one body.
TEST_F(AssignmentPageTest, aPageCoveredBeforeItsBodyCameShowsTheLineOnceUncovered)
{
    const struct
    {
        const char* when;
        int coveredMs;
    } cases[] = { { "uncovered in the same turn", 0 }, { "uncovered after the body came", 200 } };
    showLines();
    for (const auto& step : cases) {
        SCOPED_TRACE(step.when);
        // push() would wait for the page and let its body come, so the push without a turn of the
        // event loop is needed to cover it first.
        pushAtOnce(std::make_shared<const ui::DeviceAssignmentsRouteArgs>(true, north));
        coverTopPage();
        // The zero case skips settling altogether, so no wait comes between covering and
        // uncovering.
        if (step.coveredMs > 0)
            settle(step.coveredMs);
        uncoverTopPage();
        ASSERT_TRUE(showsDevices());
        // More than one view would mean that the body was built both while covered and after
        // uncovering.
        EXPECT_EQ(page()->findChildren<ui::DeviceTilesView*>().size(), 1);
        EXPECT_EQ(labelText(QStringLiteral("SelectedLineTitle")), QStringLiteral("00:AB:12:34:56:01"));
        ui::RouterView::around(*page())->pop();
        // The page is looked up by name, so the old one has to be gone before the next case pushes
        // its own.
        ASSERT_TRUE(waitUntil([this] { return page() == nullptr; }));
        waitForQuiet();
    }
}

// Each step tells only the devices whose blinking it changes: opening the page tells none (on a large line a
// stop for every device would be a request per device on each open), and a tap on a filled position of the
// plan or a new list selection stops what the other one started.
TEST_F(AssignmentPageTest, eachStepTellsOnlyTheDevicesWhoseBlinkingItChanges)
{
    storeInPosition(QStringLiteral("desk"), { QStringLiteral("rest/devices/lights/al2") });
    openForLine(north);
    ASSERT_TRUE(showsDevices());
    waitForQuiet();
    // Mark 0 takes in the whole log, so the login and the opening of the page are checked too.
    EXPECT_EQ(identifications(0), QStringList {});

    struct Step
    {
        const char* what;
        std::function<void()> act;
        QStringList told;
    };
    // The steps build on each other and must run in this order: each "off" is for the light that
    // the step before left blinking.
    const std::vector<Step> steps {
        { "a listed light is selected", [this] { tap(find(northLights + u'1')); },
            { QStringLiteral("lights/al1 on") } },
        { "a tap on the position holding the other light", [this] { pressPlan({ QStringLiteral("desk") }); },
            { QStringLiteral("lights/al1 off"), QStringLiteral("lights/al2 on") } },
        { "the listed light is selected again", [this] { tap(find(northLights + u'1')); },
            { QStringLiteral("lights/al1 on"), QStringLiteral("lights/al2 off") } },
    };
    for (const Step& step : steps) {
        const qsizetype mark = requestMark();
        step.act();
        // Waiting for quiet instead of for the expected entries also catches a surplus request
        // that arrives late.
        waitForQuiet();
        EXPECT_EQ(identifications(mark), step.told) << step.what;
    }
}

} // namespace
