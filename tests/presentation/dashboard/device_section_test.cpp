/*
 * Logs in to the dashboard and checks its device tiles: the counts they show, when those are
 * counted again, and how the tiles are laid out at different window widths. Expected counts come
 * from the device repository, while the shown ones are read from the tiles' labels. To see a
 * recount, the tests listen to the state stream of the section's cubit, then cover and uncover the
 * page. Each test first waits until the section exists and its tiles have stopped loading.
 */
#include "dashboard_fixture.h"

#include "application/light_management/device_management/get_device_count_cubit.h"
#include "domain/light_management/physical_device/physical_device_repository.h"
#include "presentation/quorvane_session/dashboard_page/devices/device_count_row.h"
#include "presentation/quorvane_session/dashboard_page/devices/device_section.h"
#include "presentation/quorvane_session/dashboard_page/devices/device_tile.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_shimmer.h"
#include "support/run_task.h"

#include <QPointer>
#include <QSet>

namespace {

// Apart from section() itself, the helpers dereference the section without a check, so they may be
// called only once it is found. The waits after the login therefore test section() before
// loaded().
class DeviceSectionTest : public test::DashboardFixture
{
protected:
    ui::DeviceSection* section() const { return find<ui::DeviceSection>(QStringLiteral("DeviceSection")); }
    // "count kind" of each tile, in the grid's order.
    QStringList shownCounts() const
    {
        QStringList counts;
        for (const ui::DeviceTile* tile : section()->tiles())
            counts.append(tile->row()->countLabel()->text() + u' ' + tile->row()->kindLabel()->text());
        return counts;
    }
    bool loaded() const
    {
        // The check for an empty list is needed because none_of is true for one: a section without
        // tiles would otherwise pass as loaded.
        const auto& tiles = section()->tiles();
        return !tiles.isEmpty() && std::none_of(tiles.begin(), tiles.end(), [](auto* tile) {
            return tile->shimmer()->isLoading();
        });
    }
    // The distinct left edges and top edges of the tiles.
    std::pair<qsizetype, qsizetype> columnsAndRows() const
    {
        // Sets drop equal edges, so their sizes are the numbers of columns and rows in use. Three
        // tiles side by side give three lefts and one top, {3, 1}; with the third tile wrapped
        // below the first, its left edge repeats and the result is {2, 2}.
        QSet<int> lefts;
        QSet<int> tops;
        for (const ui::DeviceTile* tile : section()->tiles()) {
            lefts.insert(tile->geometry().left());
            tops.insert(tile->geometry().top());
        }
        return { lefts.size(), tops.size() };
    }
};

TEST_F(DeviceSectionTest, TheCountsOfTheThreeKindsShowOnceLoadedAndAreCountedAgainOnEachReturn)
{
    logInToDashboard();
    ASSERT_TRUE(waitUntil([this] { return section() && loaded(); }));
    // What the controller's devices add up to, in the tiles' words.
    const auto counted
        = test::runTask(registry.get<domain::PhysicalDeviceRepository>()->count(), std::chrono::seconds(5));
    // Stops the test here if the count failed or timed out, before its value is dereferenced.
    ASSERT_TRUE(counted.finished && !counted.threw());
    const domain::PhysicalDeviceCount expected = *counted.value;
    ASSERT_GT(expected.sensors, 1);
    EXPECT_EQ(shownCounts(),
        QStringList({ QStringLiteral("%1 Luminaires").arg(expected.lights),
            QStringLiteral("%1 Sensors").arg(expected.sensors),
            QStringLiteral("%1 Pushbutton couplers").arg(expected.switches) }));
    shoot(QStringLiteral("dashboard_devices"));

    const auto counts = ui::HolderProvider::read<app::GetDeviceCountCubit>(*section());
    // Declared before the subscription, whose callback holds a reference to it: locals are
    // destroyed in reverse order, so the counter outlives the listener.
    int loadings = 0;
    const auto listening = counts->stream().listen([&loadings](const app::GetDeviceCountState& state) {
        loadings += std::holds_alternative<app::GetDeviceCountLoading>(state) ? 1 : 0;
    });
    coverTopPage();
    QTest::qWait(300);
    EXPECT_EQ(loadings, 0) << "no count while another page covers the dashboard";
    uncoverTopPage();
    // The recount has to be seen starting before loaded() is asked again, since the tiles still
    // count as loaded from the first time.
    ASSERT_TRUE(waitUntil([&loadings] { return loadings == 1; }));
    EXPECT_TRUE(waitUntil([this] { return loaded(); }));
}

// A return to the dashboard counts again in the tiles there are: rebuilt on the loading state and again on
// the counts, they cost the turn that shows the dashboard and the next one.
TEST_F(DeviceSectionTest, ARecountShowsItsCountsInTheTilesThereAre)
{
    logInToDashboard();
    ASSERT_TRUE(waitUntil([this] { return section() && loaded(); }));
    const QStringList before = shownCounts();
    // A QPointer turns null when its tile is destroyed, so a rebuilt tile cannot pass for the old
    // one even if it lands at the same address.
    QList<QPointer<ui::DeviceTile>> tiles;
    for (ui::DeviceTile* tile : section()->tiles())
        tiles.append(tile);
    const auto counts = ui::HolderProvider::read<app::GetDeviceCountCubit>(*section());
    int loadings = 0;
    const auto listening = counts->stream().listen([&loadings](const app::GetDeviceCountState& state) {
        loadings += std::holds_alternative<app::GetDeviceCountLoading>(state) ? 1 : 0;
    });

    coverTopPage();
    uncoverTopPage();

    ASSERT_TRUE(waitUntil([&loadings] { return loadings == 1; }));
    ASSERT_TRUE(waitUntil([this] { return loaded(); }));
    // Leaves time for a rebuild that might follow the new counts with a delay.
    QTest::qWait(50);
    // The loop below indexes both lists by the same position, so unequal sizes must end the test
    // first.
    ASSERT_EQ(section()->tiles().size(), tiles.size());
    for (qsizetype i = 0; i < tiles.size(); ++i)
        EXPECT_EQ(section()->tiles()[i], tiles[i].data()) << "tile " << i << " built again";
    EXPECT_EQ(shownCounts(), before);
}

TEST_F(DeviceSectionTest, TheGridTakesItsColumnsFromTheWindowWidth)
{
    logInToDashboard();
    ASSERT_TRUE(waitUntil([this] { return section() && loaded(); }));
    struct Row
    {
        int width;
        std::pair<qsizetype, qsizetype> columnsAndRows;
    };
    // Four double columns fit into 1280 (all three tiles in a row), two into 700 (three columns), one
    // into 520 (two columns, the third tile below).
    for (const Row& row : { Row { 1280, { 3, 1 } }, Row { 700, { 3, 1 } }, Row { 520, { 2, 2 } } }) {
        resizeWindow({ row.width, 900 });
        // Lets the layout settle at the new width before the tiles' positions are read.
        QTest::qWait(300);
        EXPECT_EQ(columnsAndRows(), row.columnsAndRows) << row.width;
    }
    // Checks the column rule directly, including inputs the widths above do not produce: 0 and 1
    // both give the minimum of two columns, 2 gives three, and 5 stays five.
    EXPECT_EQ(ui::DeviceSection::columnsFor(0), 2);
    EXPECT_EQ(ui::DeviceSection::columnsFor(1), 2);
    EXPECT_EQ(ui::DeviceSection::columnsFor(2), 3);
    EXPECT_EQ(ui::DeviceSection::columnsFor(5), 5);
}

} // namespace
