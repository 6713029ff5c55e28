#include "presentation/quorvane_session/dashboard_page/devices/device_count_row.h"
#include "presentation/quorvane_session/dashboard_page/devices/device_tile.h"
#include "presentation/quorvane_session/dashboard_page/devices/expandable_device_tile.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_shimmer.h"

#include <QLabel>
#include <QTest>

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

} // namespace
