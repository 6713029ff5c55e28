/*
 * Renders the fixture floor in a real window once per theme, selects a position and a room through
 * the event bus, saves the result as a picture and probes a few of its pixels. The theme has to be
 * set and its animation finished before the window takes its palette, and the floor registered
 * before the renderer is made. The probes rely on the fitted scale, which is checked first.
 */
#include "application/floor_plan/floor_plan_event.h"
#include "presentation/floor_plan/floor_plan_renderer.h"
#include "support/floor_plan/floor_plan_fixture.h"
#include "support/floor_plan/renderer_registry.h"
#include "support/ui/screenshot_path.h"

#include "presentation/utils/styles/font_loader.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using namespace app;
using namespace ui;

// The colours are the expected opaque pixel values of the theme. The name goes into the picture's
// file name and the test's name, so it must be unique and made of letters and digits.
struct ThemeCase
{
    const char* name;
    ThemeMode mode;
    QRgb background;
    QRgb foreground;
};

// The fixture floor (3 rooms, 10 positions, 2 groups) in a 640 x 420 renderer: scale 32, the plan from
// (0, 114) to (640, 306). A glyph and the kitchen are shown selected. Written as PNG next to the test.
class FloorPlanScreenshot : public testing::TestWithParam<ThemeCase>
{
};

// The plan is 20 x 6 units, so at scale 32 it fills the width and leaves (420 - 192) / 2 = 114 px
// above. Display (2, 4) is pixel (64, 242).
QPoint at(QPointF display)
{
    return (QPointF(0, 114) + display * 32).toPoint();
}

TEST_P(FloorPlanScreenshot, FixtureFloor)
{
    ASSERT_TRUE(loadInterFont());
    ThemeManager::instance().setThemeMode(GetParam().mode);
    ThemeManager::instance().finishAnimation();
    auto service = test::floor_plan::registerRenderer();
    service->setValue(test::floor_plan::fixtureFloor());

    QWidget window;
    window.setAutoFillBackground(true);
    window.setPalette(currentTheme().palette());
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout gives the renderer to the window as a child, and the window deletes it.
    auto* renderer = new FloorPlanRenderer({}, FloorPlanRenderMode::normal);
    layout->addWidget(renderer);
    window.resize(640, 420);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return renderer->hasPicture(); }));
    ASSERT_DOUBLE_EQ(renderer->cubit()->state().scale, 32);

    foundation::getIt().get<foundation::EventBus>()->fire(
        SetSelectionFloorPlanEvent({ QStringLiteral("p3"), QStringLiteral("Kitchen") }));
    // The selection holds position and room ids in one set, so both together make two.
    ASSERT_TRUE(QTest::qWaitFor([&] { return renderer->cubit()->state().selectedIds.size() == 2u; }, 2000));

    const QImage image = window.grab().toImage();
    const QString path
        = test::screenshotPath(QStringLiteral("floor_plan_%1.png").arg(QString::fromLatin1(GetParam().name)));
    EXPECT_TRUE(image.save(path)) << path;

    EXPECT_EQ(image.pixel(at(QPointF(2, 4))), QColor(0xFF1E88E5u).rgb()) << "p1's pie in group A's colour";
    EXPECT_EQ(image.pixel(at(QPointF(4, 1))), GetParam().background)
        << "a room is filled with the background";
    EXPECT_EQ(image.pixel(at(QPointF(14.5, 5.5))), GetParam().foreground)
        << "the selected kitchen is inverted";
    // The ring is translucent, so its pixel is a blend with the background and cannot equal the
    // primary colour. Blending with black or white changes the lightness but hardly the hue, which
    // is why the hue is compared.
    const QColor ring = image.pixelColor(at(QPointF(2, 2.38)));
    const QColor primary = currentTheme().scheme(SchemeColor::primary);
    EXPECT_NE(ring.rgb(), GetParam().background) << "p3 has its selection ring";
    EXPECT_LT(std::abs(ring.hue() - primary.hue()) % 360, 20) << "in the primary colour";
}

INSTANTIATE_TEST_SUITE_P(Themes, FloorPlanScreenshot,
    testing::Values(ThemeCase { "light", ThemeMode::light, 0xFFFFFFFFu, 0xFF000000u },
        ThemeCase { "dark", ThemeMode::dark, 0xFF000000u, 0xFFFFFFFFu }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
