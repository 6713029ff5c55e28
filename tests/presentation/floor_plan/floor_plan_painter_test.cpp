/*
 * Checks how the floor plan painter turns devices, positions and rooms into pixels. Slice colours
 * are compared as plain lists, while glyphs and floors are painted into an in-memory image and
 * probed at chosen points, so no window is needed. The glyph helper moves any position to the
 * image centre, which lets the probe tables use fixed pixel distances from (50, 50). The colours
 * handed to the painter are constants of the test, so the expected values do not depend on a
 * theme.
 */
#include "presentation/floor_plan/floor_plan_painter.h"
#include "support/floor_plan/floor_plan_fixture.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

using namespace app;
using namespace test::floor_plan;
using ui::FloorPlanColors;
using ui::FloorPlanPainter;

const FloorPlanColors light { Qt::black, Qt::white, QColor(0xFFE5E5E5u), QColor(0xFF888888u),
    QColor(0xFFE5E5E5u), QColor(0xFF0000FFu) };
const QRgb white = 0xFFFFFFFFu;

// One glyph centred in a 100 x 100 image at 100 pixels per plan unit: the centre is (50, 50), the pie
// reaches 30 px, a ring of radius 0.25 and width 0.1 spans 20..30 px, the disc 21 px, the highlight 30..50
// px.
QImage glyph(const FloorPlanDevicePosition& position, std::optional<QColor> highlight = std::nullopt)
{
    QImage image(100, 100, QImage::Format_ARGB32);
    // An opaque white ground gives the translucent layers a known colour to blend with, and a
    // pixel the glyph leaves alone reads as white.
    image.fill(white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(100, 100);
    // The last argument shifts the glyph from its plan point to the middle of the image: a
    // position at (3, 4) gets (-2.5, -3.5) and lands on (0.5, 0.5), which is pixel (50, 50).
    FloorPlanPainter::paintDevicePosition(
        painter, position, light, highlight, QPointF(0.5, 0.5) - position.position);
    return image;
}

TEST(FloorPlanPainter, SliceColoursAreEveryGroupColourSortedByValue)
{
    // Group colours are signed ints, so opaque ones are negative: blue is -16776961 and red
    // -65536. Blue therefore sorts before red, the same order as for the unsigned values.
    const auto red = group(QStringLiteral("r"), static_cast<int>(0xFFFF0000u));
    const auto blue = group(QStringLiteral("b"), static_cast<int>(0xFF0000FFu));
    const QColor noGroup(0xFF888888u);
    struct Row
    {
        const char* name;
        foundation::OrderedSet<FloorPlanDevice> devices;
        QList<QRgb> expected;
    };
    // The fallback colour comes once however many devices have no group, and not at all once one
    // device has a group. Equal group colours are kept: two lights in one group give two entries.
    const Row rows[] = {
        { "no devices", {}, {} },
        { "devices without groups", { device(QStringLiteral("1")), device(QStringLiteral("2")) },
            { noGroup.rgba() } },
        { "two lights in one group",
            { device(QStringLiteral("1"), { red }), device(QStringLiteral("2"), { red }) },
            { 0xFFFF0000u, 0xFFFF0000u } },
        { "ordered by value, not by device",
            { device(QStringLiteral("1"), { red }), device(QStringLiteral("2"), { blue }) },
            { 0xFF0000FFu, 0xFFFF0000u } },
        { "a device without group beside one with",
            { device(QStringLiteral("1")), device(QStringLiteral("2"), { red }) }, { 0xFFFF0000u } },
    };
    for (const Row& row : rows) {
        QList<QRgb> got;
        for (const QColor& color : FloorPlanPainter::getColors(row.devices, noGroup))
            got.append(color.rgba());
        EXPECT_EQ(got, row.expected) << row.name;
    }
}

TEST(FloorPlanPainter, Glyphs)
{
    const auto red = group(QStringLiteral("r"), static_cast<int>(0xFFFF0000u));
    const auto blue = group(QStringLiteral("b"), static_cast<int>(0xFF0000FFu));
    auto emptyLight = position(QStringLiteral("e"), QPointF(3, 4));
    emptyLight.isFilled = false;
    auto twoColours = position(QStringLiteral("t"), QPointF(1, 1),
        { device(QStringLiteral("1"), { red }), device(QStringLiteral("2"), { blue }) });
    auto switchPosition = position(QStringLiteral("s"), QPointF(2, 2),
        { device(QStringLiteral("s"), {}, std::nullopt) }, domain::DeviceType::basicSwitch);
    // A copy of the switch in which only the opacity differs, so the last row shows the effect of
    // the opacity alone.
    auto faint = switchPosition;
    faint.opacity = OmOpacity::notSelectable;
    struct Probe
    {
        QPoint at;
        QRgb color;
    };
    struct Row
    {
        const char* name;
        FloorPlanDevicePosition position;
        std::optional<QColor> highlight;
        std::vector<Probe> probes;
    };
    // Probes are chosen by their distance from the centre: 25 px lies in the ring, 10 px in the
    // pie, 35 px in the highlight and 40 px outside an unselected glyph. The highlight is blue at
    // about 0.3 over white, 255 * 0.7 = 178. At opacity 0.2 the layers blend one after the other:
    // the grey pie turns 255 into 231 and the black disc turns that into 185, whereas fading the
    // finished glyph as one would give 204.
    const Row rows[] = {
        { "light without devices: no pie, empty ring, outline", emptyLight, std::nullopt,
            { { QPoint(50, 50), white }, { QPoint(50, 25), 0xFFE5E5E5u }, { QPoint(50, 75), 0xFFE5E5E5u } } },
        { "two colours: the smaller value from the top clockwise", twoColours, std::nullopt,
            { { QPoint(60, 50), 0xFF0000FFu }, { QPoint(40, 50), 0xFFFF0000u }, { QPoint(50, 10), white } } },
        { "switch in no group: pie, disc, outline", switchPosition, std::nullopt,
            { { QPoint(50, 50), 0xFF000000u }, { QPoint(50, 25), 0xFF888888u } } },
        { "selected: a faint ring outside the glyph", switchPosition, QColor(0xFF0000FFu),
            { { QPoint(50, 15), qRgb(178, 178, 255) }, { QPoint(50, 50), 0xFF000000u } } },
        { "not selectable: everything at 0.2", faint, std::nullopt,
            { { QPoint(50, 50), qRgb(185, 185, 185) } } },
    };
    for (const Row& row : rows) {
        const QImage image = glyph(row.position, row.highlight);
        for (const Probe& probe : row.probes) {
            const QColor got = image.pixelColor(probe.at);
            const QColor expected = QColor::fromRgb(probe.color);
            // Two levels of tolerance per channel absorb the rounding of the blended colours.
            EXPECT_NEAR(got.red(), expected.red(), 2)
                << row.name << " at " << probe.at.x() << "," << probe.at.y();
            EXPECT_NEAR(got.green(), expected.green(), 2)
                << row.name << " at " << probe.at.x() << "," << probe.at.y();
            EXPECT_NEAR(got.blue(), expected.blue(), 2)
                << row.name << " at " << probe.at.x() << "," << probe.at.y();
        }
    }
}

TEST(FloorPlanPainter, FloorSkipsInvisiblePositionsAndRoomsOutOfView)
{
    auto hidden = position(QStringLiteral("h"), QPointF(1, 1), { device(QStringLiteral("1")) });
    hidden.opacity = OmOpacity::invisible;
    const QList<FloorPlanRoom> rooms { room(QStringLiteral("r"), QPointF(0, 0), 2, 2, { hidden }),
        room(QStringLiteral("far"), QPointF(10, 0), 2, 2,
            { position(QStringLiteral("f"), QPointF(1, 1), { device(QStringLiteral("2")) }) }) };
    // The image is wide enough for the far room, which would cover x from 1000 to 1200, so that
    // room can be missing only because the painter skipped it.
    QImage image(1400, 300, QImage::Format_ARGB32);
    // Green occurs in none of the painter's colours here, so a filled white room can be told from
    // untouched ground.
    image.fill(0xFF00FF00u);
    QPainter painter(&image);
    painter.scale(100, 100);
    // The view spans plan units 0 to 3: the first room, 0 to 2, lies in it, the second, 10 to 12,
    // does not.
    FloorPlanPainter::paintFloor(painter, rooms, light, {}, QRectF(0, 0, 3, 3));
    painter.end();
    EXPECT_EQ(image.pixel(100, 100), white) << "the room is filled, the invisible glyph not drawn";
    EXPECT_EQ(image.pixel(1100, 100), 0xFF00FF00u) << "a room out of view is not drawn";
}

} // namespace
