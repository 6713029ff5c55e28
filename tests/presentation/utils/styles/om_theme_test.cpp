#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/styles/color_scheme_source.h"
#include "presentation/utils/styles/font_loader.h"
#include "presentation/utils/styles/om_group_colors.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QSvgRenderer>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace ui;

struct GroupColorCase
{
    const char* id;
    unsigned int color;
};

class GroupColor : public testing::TestWithParam<GroupColorCase>
{
};

TEST_P(GroupColor, ComesFromTheLastHexPartOfTheId)
{
    EXPECT_EQ(OmGroupColors::getColorById(QString::fromUtf8(GetParam().id)), argb(GetParam().color));
}

INSTANTIATE_TEST_SUITE_P(Ids, GroupColor,
    testing::Values(GroupColorCase { "123e4567-e89b-12d3-a456-00000000000b", 0xFFD8A69F },
        GroupColorCase { "1a", 0xFFFFCC01 }, GroupColorCase { "group-", 0xFFFD3B31 },
        GroupColorCase { "a-b-zz", 0xFFFD3B31 }, GroupColorCase { "a-B", 0xFFD8A69F },
        GroupColorCase { "x-ffffffffffffffffffff", 0xFF19C758 }, GroupColorCase { "x-0c", 0xFFFD3B31 },
        GroupColorCase { "x-1g", 0xFFFD3B31 }, GroupColorCase { "x-\u0661", 0xFFFD3B31 }));

TEST(GroupColor, OwnColorWinsOverThePalette)
{
    EXPECT_EQ(OmGroupColors::paletteColor(QStringLiteral("1a"), 0xFF112233), argb(0xFF112233));
    EXPECT_EQ(OmGroupColors::paletteColor(QStringLiteral("1a"), 0), argb(0x00000000));
    EXPECT_EQ(OmGroupColors::paletteColor(QStringLiteral("1a"), -1), argb(0xFFFFCC01));
}

TEST(Themes, EveryNamedRoleIsSetInBothThemes)
{
    for (const OmTheme* theme : { &OmThemes::lightTheme(), &OmThemes::darkTheme() }) {
        for (std::size_t i = 0; i < countOf<SchemeColor>(); ++i)
            EXPECT_TRUE(theme->scheme(SchemeColor(i)).isValid()) << "scheme role " << i;
        for (std::size_t i = 0; i < countOf<OmColorExtension>(); ++i)
            EXPECT_TRUE(theme->color(OmColorExtension(i)).isValid()) << "colour role " << i;
        for (std::size_t i = 0; i < countOf<OmTextExtension>(); ++i) {
            const TextStyle style = theme->text(OmTextExtension(i));
            EXPECT_TRUE(style.color.isValid()) << "text role " << i;
            EXPECT_GE(style.size, 8) << "text role " << i;
        }
    }
}

TEST(Themes, BlendRunsFromOneThemeToTheOther)
{
    const OmTheme& light = OmThemes::lightTheme();
    const OmTheme& dark = OmThemes::darkTheme();
    EXPECT_EQ(OmTheme::lerp(light, dark, 0.0), light);
    EXPECT_EQ(OmTheme::lerp(light, dark, 1.0), dark);
    const OmTheme half = OmTheme::lerp(light, dark, 0.5);
    EXPECT_EQ(half.scheme(SchemeColor::background), argb(0xFF898989));
    EXPECT_EQ(half.color(OmColorExtension::success), argb(0xFF73BC0A));
}

TEST(Themes, PaletteCarriesThePageColours)
{
    EXPECT_EQ(OmThemes::lightTheme().palette().color(QPalette::Window), argb(0xFFFFFFFF));
    EXPECT_EQ(OmThemes::darkTheme().palette().color(QPalette::Window), argb(0xFF121212));
    EXPECT_EQ(OmThemes::darkTheme().palette().color(QPalette::WindowText), argb(0xFFFFFFFF));
}

TEST(Fonts, InterIsLoadedInTheThreeWeights)
{
    ASSERT_TRUE(loadInterFont());
    for (int weight : { 400, 500, 600 }) {
        const QFontInfo info(TextStyle { weight, 16, {}, 1.0 }.font());
        EXPECT_EQ(info.family(), QStringLiteral("Inter"));
        EXPECT_EQ(info.weight(), weight);
    }
}

// The faces come from the resources, so the interface looks the same where the system has no Inter: each
// weight the text styles use is drawn with the face compiled in (the same file, told by its header table).
TEST(Fonts, EachWeightIsDrawnWithTheFaceCompiledIn)
{
    ASSERT_TRUE(loadInterFont());
    const std::pair<int, const char*> faces[]
        = { { 400, "Inter-Regular" }, { 500, "Inter-Medium" }, { 600, "Inter-SemiBold" } };
    for (const auto& [weight, face] : faces) {
        SCOPED_TRACE(face);
        QFile file(QStringLiteral(":/assets/fonts/%1.otf").arg(QLatin1String(face)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QRawFont compiledIn(file.readAll(), 16);
        const QRawFont drawn = QRawFont::fromFont(TextStyle { weight, 16, {}, 1.0 }.font());
        ASSERT_TRUE(compiledIn.isValid());
        EXPECT_EQ(drawn.fontTable("head"), compiledIn.fontTable("head"));
    }
}

TEST(Icons, EveryIconIsAShippedValidSvgThatTintsInOneColour)
{
    for (std::size_t i = 0; i < AppIconsPath::count; ++i) {
        const AppIcons icon = AppIcons(i);
        SCOPED_TRACE(AppIconsPath::name(icon));
        const QImage image = OmAppIcon::render(icon, 24, argb(0xFFCF0000)).toImage();
        QSvgRenderer renderer(OmImages::resource(AppIconsPath::path(icon)));
        EXPECT_TRUE(renderer.isValid());
        int painted = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (pixel.alpha() == 0)
                    continue;
                ++painted;
                // Edge pixels are partly covered; their colour is only exact when fully opaque.
                if (pixel.alpha() == 255) {
                    ASSERT_EQ(pixel.rgb(), argb(0xFFCF0000).rgb());
                }
            }
        }
        EXPECT_GT(painted, 10);
    }
}

// The tint replaces every colour of a drawing, so a second colour (a light glyph on a dark ground) vanishes
// into the first; a glyph inside a shape has to be cut out of it. Only translucency survives the tint.
TEST(Icons, EveryIconIsDrawnInOneColour)
{
    for (std::size_t i = 0; i < AppIconsPath::count; ++i) {
        const AppIcons icon = AppIcons(i);
        QImage image(48, 48, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        QSvgRenderer(OmImages::resource(AppIconsPath::path(icon))).render(&painter);
        painter.end();
        std::optional<int> firstGrey;
        int widestGap = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(image.pixel(x, y)) < 255)
                    continue;
                const int grey = qGray(image.pixel(x, y));
                widestGap = std::max(widestGap, std::abs(grey - firstGrey.value_or(grey)));
                firstGrey = firstGrey.value_or(grey);
            }
        }
        EXPECT_LE(widestGap, 8) << AppIconsPath::name(icon);
    }
}

TEST(Icons, TheTintedLogoKeepsItsMarkCutOut)
{
    const QImage logo = OmAppIcon::render(AppIcons::quorvaneLogo, 48, argb(0xFFC00D0D)).toImage();
    struct Spot
    {
        const char* what;
        QPoint at;
        bool painted;
    };
    for (const Spot& spot :
        { Spot { "corner of the square", { 6, 40 }, true }, Spot { "centre dot", { 23, 23 }, false },
            Spot { "between dot and ring", { 29, 23 }, true }, Spot { "ring", { 35, 23 }, false },
            Spot { "handle", { 36, 36 }, false }, Spot { "beside the handle", { 40, 30 }, true } }) {
        EXPECT_EQ(logo.pixelColor(spot.at).alpha() == 255, spot.painted) << spot.what;
        EXPECT_EQ(logo.pixelColor(spot.at).alpha() == 0, !spot.painted) << spot.what;
    }
}

// Grids of tiles paint the same icons over and over: an icon drawn again as before is the pixmap drawn
// before, and one that differs in size, tint or pixel ratio is drawn for itself.
TEST(Icons, AnIconDrawnAgainAsBeforeIsNotDrawnAnew)
{
    const QPixmap first = OmAppIcon::render(AppIcons::groups, 24, argb(0xFFCF0000), 1.0);
    EXPECT_EQ(OmAppIcon::render(AppIcons::groups, 24, argb(0xFFCF0000), 1.0).cacheKey(), first.cacheKey());
    struct Other
    {
        const char* what;
        QPixmap pixmap;
        QSize pixels;
    };
    for (const Other& other :
        { Other { "tint", OmAppIcon::render(AppIcons::groups, 24, argb(0xFF0000CF), 1.0), { 24, 24 } },
            Other { "size", OmAppIcon::render(AppIcons::groups, 32, argb(0xFFCF0000), 1.0), { 32, 32 } },
            Other { "ratio", OmAppIcon::render(AppIcons::groups, 24, argb(0xFFCF0000), 2.0), { 48, 48 } },
            Other {
                "icon", OmAppIcon::render(AppIcons::deleteBin, 24, argb(0xFFCF0000), 1.0), { 24, 24 } } }) {
        EXPECT_NE(other.pixmap.cacheKey(), first.cacheKey()) << other.what;
        EXPECT_EQ(other.pixmap.size(), other.pixels) << other.what;
        EXPECT_NE(other.pixmap.toImage(), first.toImage()) << other.what;
    }
}

TEST(Icons, AssetPathsFollowTheNames)
{
    EXPECT_EQ(
        AppIconsPath::path(AppIcons::wifiWarning), QStringLiteral("assets/images/icons/wifiWarning.svg"));
    EXPECT_EQ(OmImages::productImagePath(QStringLiteral("x")),
        QStringLiteral("assets/images/product_images/x.png"));
    EXPECT_TRUE(AppIconsPath::isSceneIcon(AppIcons::sceneIconSport));
    EXPECT_FALSE(AppIconsPath::isSceneIcon(AppIcons::sceneEdit));
    EXPECT_TRUE(AppIconsPath::isDarkModeVariant(AppIcons::autoplayPrevDarkMode));
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/assets/images/icons/licenses/MaterialDesignIcons.txt")));
}

TEST(ThemeManager, FollowsTheDesktopSchemeAndBlendsOver200Ms)
{
    ColorSchemeSource source;
    source.setPortalValue(2);
    ThemeManager manager(&source);
    ASSERT_FALSE(manager.isDarkMode());
    EXPECT_EQ(manager.theme(), OmThemes::lightTheme());
    int changes = 0;
    QObject::connect(&manager, &ThemeManager::themeChanged, [&changes] { ++changes; });

    source.setPortalValue(1);
    EXPECT_TRUE(manager.isDarkMode());
    QTest::qWait(60);
    EXPECT_NE(manager.theme(), OmThemes::lightTheme());
    EXPECT_NE(manager.theme(), OmThemes::darkTheme());
    QTest::qWait(ThemeManager::animationMs + 100);
    EXPECT_EQ(manager.theme(), OmThemes::darkTheme());
    EXPECT_GT(changes, 1);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), argb(0xFF121212));

    manager.setThemeMode(ThemeMode::light);
    manager.finishAnimation();
    EXPECT_FALSE(manager.isDarkMode());
    EXPECT_EQ(manager.theme(), OmThemes::lightTheme());
}

TEST(ThemeManager, NoPreferenceFallsBackToThePalette)
{
    ColorSchemeSource source;
    const bool paletteDark = QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
    source.setPortalValue(0);
    EXPECT_EQ(source.prefersDark(), paletteDark);
    source.setPortalValue(1);
    EXPECT_TRUE(source.prefersDark());
}

} // namespace
