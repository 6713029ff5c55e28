/*
 * Times how long large grids of group tiles and device tiles take to build, lay out and paint, and
 * prints the figures instead of holding them to a limit. A generator turns an index into a varied
 * but repeatable group, a shared routine fills a grid through a callback and clocks three phases
 * one after another, and the test runs it for 500 group tiles and then 1000 device tiles. Font and
 * theme are settled before the first run, so both runs start from the same styling.
 */
#include "domain/light_management/group/group.h"
#include "domain/light_management/light_parameter/brightness.h"
#include "presentation/utils/om_widgets/tiles/om_group_tile.h"
#include "presentation/utils/om_widgets/tiles/om_light_device_tile.h"
#include "presentation/utils/styles/font_loader.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QElapsedTimer>
#include <QGridLayout>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <memory>

namespace {

using namespace ui;

domain::Group groupNumber(int i)
{
    using State = domain::LightFunctionState;
    using Type = domain::LightFunctionType;
    domain::Group::Ids lights;
    // Gives 1 to 12 lights: group 0 has one, group 11 has twelve, group 12 has one again. The
    // group's index in the id keeps lights of different groups apart.
    for (int light = 0; light < 1 + i % 12; ++light)
        lights.insert(QStringLiteral("l%1_%2").arg(i).arg(light));
    // The remainders keep the values in range for any index from 0 up: the DALI level runs from 85
    // to 254, the colour temperature from 2700 to 6400, and every third group is off.
    return domain::Group({ .id = QStringLiteral("g%1").arg(i),
        .name
        = domain::GroupName::withoutValidation(QStringLiteral("Group %1 of floor %2").arg(i).arg(i / 50)),
        .lightIds = lights,
        .sensorIds = { QStringLiteral("s%1").arg(i) },
        .supportedFeatures = { domain::DeviceFeature::dimmable, domain::DeviceFeature::wwcw,
            domain::DeviceFeature::lightSensing, domain::DeviceFeature::motionSensing },
        .lightParameter = domain::LightParameter(domain::Brightness::fromDali(85 + i % 170),
            domain::ColorTemperature { 2700 + (i % 38) * 100, 6500, 2700 }, domain::OnState { i % 3 != 0 }),
        .lightFunctionStates = { { Type::automaticLightControl, i % 2 ? State::active : State::configured },
            { Type::motionSensorControl, State::configured } } });
}

struct Figures
{
    qint64 buildMs;
    qint64 layoutMs;
    qint64 paintMs;
};

// Builds `count` tiles into a grid of `columns`, lays the grid out at its natural size and paints it into a
// software image.
Figures measure(int count, int columns, const std::function<QWidget*(int)>& build)
{
    QElapsedTimer clock;
    auto page = std::make_unique<QWidget>();
    // The layout belongs to the page and hands its tiles to it, so destroying the page frees all
    // of them.
    auto* grid = new QGridLayout(page.get());
    grid->setSpacing(12);
    clock.start();
    for (int i = 0; i < count; ++i)
        grid->addWidget(build(i), i / columns, i % columns);
    // restart() returns the elapsed time and starts again from zero, so each phase is measured
    // without the one before.
    const qint64 built = clock.restart();
    // Has to be set before show(), which then polishes and lays out the widgets without putting a
    // window on the screen.
    page->setAttribute(Qt::WA_DontShowOnScreen);
    page->show();
    page->resize(page->sizeHint());
    // Forces the layout now; left to a posted event, its cost would slip into the paint figure.
    grid->activate();
    const qint64 laidOut = clock.restart();
    QImage image(page->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    page->render(&painter);
    painter.end();
    const qint64 painted = clock.restart();
    // Guards against timing a collapsed grid: 500 tiles in 5 columns must be taller than 4000 px,
    // 1000 in 25 columns taller than 1600 px.
    EXPECT_GT(page->height(), count / columns * 40);
    return { built, laidOut, painted };
}

void print(const char* what, const Figures& figures)
{
    std::cout << what << ": build " << figures.buildMs << " ms, layout " << figures.layoutMs << " ms, paint "
              << figures.paintMs << " ms" << std::endl;
}

TEST(SessionTilesBenchmark, GridsOfGroupAndDeviceTiles)
{
    ASSERT_TRUE(loadInterFont());
    ThemeManager::instance().setThemeMode(ThemeMode::light);
    // Ends a running theme transition, so that the tiles are measured with final colours.
    ThemeManager::instance().finishAnimation();
    const Figures groups = measure(500, 5, [](int i) {
        auto* tile = new OmGroupTile(
            groupNumber(i), i % 7 == 0, OmGroupTileLoadingState::loaded, [] {}, [](bool) {});
        return tile;
    });
    print("500 group tiles", groups);
    const Figures devices = measure(1000, 25, [](int i) {
        return new OmLightDeviceTile(i % 9 == 0, false, static_cast<DeviceTileType>(i % 7), [] {});
    });
    print("1000 device tiles", devices);
}

} // namespace
