#include "presentation/quorvane_session/dashboard_page/devices/device_count_row.h"
#include "presentation/quorvane_session/dashboard_page/devices/device_tile.h"
#include "presentation/quorvane_session/dashboard_page/devices/expandable_device_tile.h"
#include "presentation/quorvane_session/device_management/widgets/wrapped_tiles.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_shimmer.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using ui::DeviceTileInfo;

struct CountCase
{
    const char* name;
    DeviceTileInfo kind;
    int count;
    QString kindText;
};

class DeviceTileTexts : public ::testing::TestWithParam<CountCase>
{
protected:
    void SetUp() override { ui::ContextExtensions::setLanguage(QStringLiteral("en")); }
};

TEST_P(DeviceTileTexts, countOverTheKindInTheFormTheCountAsks)
{
    ui::DeviceTile tile(GetParam().kind, GetParam().count, false, true);
    EXPECT_EQ(tile.row()->countLabel()->text(), QString::number(GetParam().count));
    EXPECT_EQ(tile.row()->kindLabel()->text(), GetParam().kindText);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DeviceTileTexts,
    ::testing::Values(CountCase { "noLight", DeviceTileInfo::light, 0, QStringLiteral("Luminaires") },
        CountCase { "oneLight", DeviceTileInfo::light, 1, QStringLiteral("Luminaire") },
        CountCase { "twoSensors", DeviceTileInfo::basicSensor, 2, QStringLiteral("Sensors") },
        CountCase { "oneCoupler", DeviceTileInfo::basicSwitch, 1, QStringLiteral("Pushbutton coupler") },
        CountCase { "noCoupler", DeviceTileInfo::basicSwitch, 0, QStringLiteral("Pushbutton couplers") }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DeviceTile, aLoadingTileShowsItsContentFadedAndALongKindTextStopsAfterTwoLines)
{
    ui::DeviceTile loading(DeviceTileInfo::light, 3, true, false);
    EXPECT_TRUE(loading.shimmer()->isLoading());
    EXPECT_LT(loading.shimmer()->opacity(), 1.0);
    ui::DeviceTile idle(DeviceTileInfo::light, 3, false, false);
    EXPECT_FALSE(idle.shimmer()->isLoading());

    ui::DeviceTile narrow(DeviceTileInfo::basicSwitch, 2, false, true);
    narrow.resize(160, 90);
    narrow.show();
    ui::OmLabel* kind = narrow.row()->kindLabel();
    kind->setText(QStringLiteral("Pushbutton couplers of the north wing and of the south wing and the hall"));
    QTest::qWait(1);
    EXPECT_LE(kind->height(), kind->heightForWidth(kind->width()));
    EXPECT_TRUE(kind->isTruncated());
}

TEST(ExpandableDeviceTile, aTapOnTheHeaderUnfoldsTheCallersListAndFoldsItAgain)
{
    ui::ContextExtensions::setLanguage(QStringLiteral("en"));
    auto* entry = new QLabel(QStringLiteral("Motion hall"));
    ui::ExpandableDeviceTile tile(DeviceTileInfo::basicSensor, 1, { entry });
    tile.show();
    EXPECT_FALSE(tile.isExpanded());
    EXPECT_FALSE(entry->isVisible());
    EXPECT_EQ(tile.header()->height(), ui::ExpandableDeviceTile::headerHeight);
    EXPECT_EQ(tile.row()->kindLabel()->text(), QStringLiteral("Sensor"));
    QTest::mouseClick(tile.header(), Qt::LeftButton);
    EXPECT_TRUE(entry->isVisible());
    QTest::keyClick(tile.header(), Qt::Key_Space);
    EXPECT_FALSE(tile.isExpanded());
}

// A row of tiles 150 to 200 wide and 100 high in a page that scrolls, its window not shown yet.
class WrappedTilesInAPage : public ::testing::Test
{
protected:
    WrappedTilesInAPage()
    {
        scroll.setWidgetResizable(true);
        auto* page = new QWidget;
        auto* rows = new QVBoxLayout(page);
        wrap->setTileSize(150, 200, 100);
        rows->addWidget(wrap);
        scroll.setWidget(page);
        scroll.resize(640, 480);
    }

    QScrollArea scroll;
    ui::WrappedTiles* wrap = new ui::WrappedTiles(10);
};

// A row of hundreds of tiles in a page that scrolls builds the tiles in the window's sight, the others once
// scrolled to, each once and in its cell; tiles given before and not again are hidden.
TEST_F(WrappedTilesInAPage, buildsTheTilesInSightAndTheOthersOnceScrolledTo)
{
    auto* earlier = new QLabel(QStringLiteral("earlier"));
    wrap->setTiles({ earlier });
    scroll.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scroll));

    QList<qsizetype> built;
    wrap->setTilesBuiltWhenSeen(200, [&built](qsizetype index) {
        built.append(index);
        return new QLabel(QString::number(index));
    });
    QTest::qWait(50);
    EXPECT_FALSE(earlier->isVisible());
    EXPECT_EQ(wrap->tileCount(), 200);
    EXPECT_TRUE(built.contains(0));
    EXPECT_LT(built.size(), 40) << "tiles out of sight were built";
    EXPECT_EQ(wrap->tiles().size(), built.size());

    scroll.verticalScrollBar()->setValue(scroll.verticalScrollBar()->maximum());
    QTest::qWait(50);
    ASSERT_TRUE(built.contains(199));
    const auto* last = qobject_cast<const QLabel*>(wrap->tiles().constLast());
    ASSERT_TRUE(last);
    EXPECT_EQ(last->text(), QStringLiteral("199"));
    EXPECT_TRUE(last->isVisible());
    const int columns = (wrap->width() + 10) / 160;
    EXPECT_EQ(last->y(), 199 / columns * 110);
    EXPECT_EQ(QSet<qsizetype>(built.cbegin(), built.cend()).size(), built.size()) << "a tile was built twice";
}

// A row whose first showing a fade hides builds the tiles then in sight a few milliseconds a turn, with a
// timer's turn between (the turn that shows the page stays short); a tile that comes into sight later is
// built at once, or it would flash empty.
TEST_F(WrappedTilesInAPage, firstShownUnderAFadeBuildsTheTilesInSightOverTurnsThatLetTimersRun)
{
    wrap->buildAfterFirstShow();
    int ticks = 0;
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    QObject::connect(&heartbeat, &QTimer::timeout, [&ticks] { ++ticks; });
    heartbeat.start(1);
    // Each tile takes a millisecond and a half to build: the tiles in sight take longer than one turn should.
    QList<int> builtAtTick(200, -1);
    wrap->setTilesBuiltWhenSeen(200, [&builtAtTick, &ticks](qsizetype index) {
        builtAtTick[index] = ticks;
        QElapsedTimer busy;
        busy.start();
        while (busy.nsecsElapsed() < 1'500'000) { }
        return new QLabel(QString::number(index));
    });
    scroll.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scroll));
    QTest::qWait(200);

    const QList<QWidget*> inSight = wrap->tiles();
    ASSERT_GE(inSight.size(), 8);
    EXPECT_LT(inSight.size(), 40) << "tiles out of sight were built";
    QSet<int> turns;
    for (qsizetype index = 0; index < inSight.size(); ++index)
        turns.insert(builtAtTick[index]);
    EXPECT_GE(turns.size(), 3) << "the tiles in sight were built in " << turns.size() << " turn(s)";

    scroll.verticalScrollBar()->setValue(scroll.verticalScrollBar()->maximum());
    EXPECT_NE(builtAtTick[199], -1) << "a tile scrolled to waited for a later turn";
}

} // namespace
