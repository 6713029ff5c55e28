#include "misc/logger.h"
#include "presentation/utils/styles/om_responsive.h"
#include "presentation/utils/styles/spacing_scale.h"

#include <gtest/gtest.h>

namespace {

using ui::OmResponsive;

struct DeviceClassCase
{
    QSizeF window;
    bool smallPhone, phone, tablet, desktop;
};

class DeviceClass : public testing::TestWithParam<DeviceClassCase>
{
};

TEST_P(DeviceClass, FollowsTheShortestSide)
{
    const DeviceClassCase& c = GetParam();
    EXPECT_EQ(OmResponsive::isSmallPhone(c.window), c.smallPhone);
    EXPECT_EQ(OmResponsive::isPhone(c.window), c.phone);
    EXPECT_EQ(OmResponsive::isTablet(c.window), c.tablet);
    EXPECT_EQ(OmResponsive::isDesktop(c.window), c.desktop);
    EXPECT_EQ(OmResponsive::isMobileDevice(c.window), c.phone || c.tablet);
}

INSTANTIATE_TEST_SUITE_P(Breakpoints, DeviceClass,
    testing::Values(DeviceClassCase { { 800, 549 }, true, true, false, false },
        DeviceClassCase { { 550, 800 }, false, true, false, false },
        DeviceClassCase { { 1200, 649 }, false, true, false, false },
        DeviceClassCase { { 650, 1200 }, false, false, true, false },
        DeviceClassCase { { 1400, 1049 }, false, false, true, false },
        DeviceClassCase { { 1050, 1400 }, false, false, false, true },
        DeviceClassCase { { 1280, 900 }, false, false, true, false },
        DeviceClassCase { { 640, 480 }, true, true, false, false }));

TEST(Orientation, SquareWindowIsPortraitNotLandscape)
{
    EXPECT_FALSE(OmResponsive::isLandscape(QSizeF(700, 700)));
    EXPECT_TRUE(OmResponsive::isPortrait(QSizeF(700, 700)));
    EXPECT_TRUE(OmResponsive::isLandscape(QSizeF(701, 700)));
}

struct ColumnCase
{
    double width;
    int single, doubleColumns, triple;
};

class Columns : public testing::TestWithParam<ColumnCase>
{
};

// This executable never builds the root wrapper, so the factor stays 1.0 here.
TEST_P(Columns, CountWholeMinimumColumnsOfTheWidth)
{
    const ColumnCase& c = GetParam();
    EXPECT_EQ(OmResponsive::columnsInARow(c.width), c.single);
    EXPECT_EQ(OmResponsive::doubleColumnsInARow(c.width), c.doubleColumns);
    EXPECT_EQ(OmResponsive::tripleColumnsInARow(c.width), c.triple);
    EXPECT_EQ(
        OmResponsive::columnsInARowForTileWidth(c.width, ui::OmGridViewTileWidth::double_), c.doubleColumns);
    EXPECT_EQ(OmResponsive::columnsInARowForTileWidth(c.width, ui::OmGridViewTileWidth::triple), c.triple);
    EXPECT_EQ(OmResponsive::columnsInARowForTileWidth(c.width, ui::OmGridViewTileWidth::single), c.single);
}

INSTANTIATE_TEST_SUITE_P(Widths, Columns,
    testing::Values(ColumnCase { 1280, 8, 4, 3 }, ColumnCase { 640, 4, 2, 1 }, ColumnCase { 539, 2, 1, 1 },
        ColumnCase { 540, 4, 2, 1 }, ColumnCase { 269, 0, 0, 0 }, ColumnCase { 404, 2, 1, 0 }));

TEST(Paddings, PhoneAndOtherClassesDiffer)
{
    EXPECT_EQ(OmResponsive::pageContainerPadding(QSizeF(640, 480)), QMarginsF(12, 2, 12, 12));
    EXPECT_EQ(OmResponsive::pageContainerPadding(QSizeF(1280, 900)), QMarginsF(40, 2, 40, 16));
    EXPECT_EQ(OmResponsive::pageContainerPaddingWithoutRightSide(QSizeF(1280, 900)), QMarginsF(40, 2, 0, 16));
    EXPECT_EQ(OmResponsive::bottomSheetHeightForMenue(QSizeF(640, 480)), 150);
    EXPECT_EQ(OmResponsive::bottomSheetHeightForMenue(QSizeF(1280, 900)), 115);
}

struct ViewportCase
{
    QSizeF window;
    const char* line;
};

class ViewportInfo : public testing::TestWithParam<ViewportCase>
{
};

TEST_P(ViewportInfo, WritesOneLineInThePresentationSection)
{
    QStringList lines;
    auto& logger = foundation::ZaVorovo::instance();
    logger.setSink([&lines](const QString& line) { lines << line; });
    logger.setSectionActive(QStringLiteral("presentation"), true);
    OmResponsive::printDeviceViewportInfo(GetParam().window);
    logger.setSectionActive(QStringLiteral("presentation"), false);
    logger.setSink({});
    EXPECT_EQ(lines, QStringList { QString::fromUtf8(GetParam().line) });
}

INSTANTIATE_TEST_SUITE_P(Windows, ViewportInfo,
    testing::Values(
        ViewportCase { { 1280, 900 },
            "Device info: Recognized tablet with width: 1280.0, height: 900.0 and orientation: landscape" },
        ViewportCase { { 480, 640.5 },
            "Device info: Recognized small phone with width: 480.0, height: 640.5 and orientation: "
            "portrait" },
        ViewportCase { { 1920, 1080 },
            "Device info: Recognized desktop with width: 1920.0, height: 1080.0 and orientation: "
            "landscape" }));

struct ScaleCase
{
    const char* name;
    std::optional<ui::RecordedDeviceClass> first;
    ui::RecordedDeviceClass later;
    double scale;
    double wrapPadding;
};

class FirstRead : public testing::TestWithParam<ScaleCase>
{
};

TEST_P(FirstRead, FixesFactorAndWrapPaddingForTheRun)
{
    const ScaleCase& c = GetParam();
    std::optional<ui::RecordedDeviceClass> recorded = c.first;
    ui::SpacingScale scale([&recorded] { return recorded; });
    const double unrecordedScale = scale.scale();
    const double unrecordedPadding = scale.wrapPadding();
    if (!c.first) {
        // Nothing recorded yet: the desktop values, not kept.
        EXPECT_EQ(unrecordedScale, 1.0);
        EXPECT_EQ(unrecordedPadding, 180);
    }
    recorded = c.first.value_or(c.later);
    scale.scale();
    scale.wrapPadding();
    recorded = ui::RecordedDeviceClass { !recorded->isPhone, !recorded->isLandscape };
    EXPECT_EQ(scale.scale(), c.scale);
    EXPECT_EQ(scale.wrapPadding(), c.wrapPadding);
}

INSTANTIATE_TEST_SUITE_P(Cases, FirstRead,
    testing::Values(ScaleCase { "tabletLandscape", ui::RecordedDeviceClass { false, true }, {}, 1.0, 180 },
        ScaleCase { "tabletPortrait", ui::RecordedDeviceClass { false, false }, {}, 1.0, 150 },
        ScaleCase { "phone", ui::RecordedDeviceClass { true, false }, {}, 0.8, 50 },
        ScaleCase { "readBeforeWrapper", std::nullopt, ui::RecordedDeviceClass { true, true }, 0.8, 50 }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
