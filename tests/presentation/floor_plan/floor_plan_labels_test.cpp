/*
 * Checks how FloorPlanLabels fits a room's name into a width, keeps the result per room and lays
 * the text out for painting. Expected widths are measured with the same font at run time instead
 * of being written down as numbers. The kept layout is judged by painting it and the plain text
 * onto equal images and comparing them. Calls within a test share one `labels` object, so they
 * also meet labels kept from earlier calls, except where it is cleared.
 */
#include "presentation/floor_plan/floor_plan_labels.h"
#include "support/floor_plan/floor_plan_fixture.h"

#include "presentation/utils/styles/font_loader.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

using ui::FloorPlanLabels;

// Works on a copy, so the caller's font keeps its size.
QFont sized(const QFont& font, int pixels)
{
    QFont out = font;
    out.setPixelSize(pixels);
    return out;
}

double advance(const QFont& font, int pixels, const QString& text)
{
    return QFontMetricsF(sized(font, pixels)).horizontalAdvance(text);
}

// A label's text as the plan painted it before its layout was kept: laid out anew at its spot.
QImage drawnAtSpot(const QFont& font, const FloorPlanLabels::Label& label, QPointF topLeft)
{
    QImage image(240, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(sized(font, label.fontSize));
    painter.drawText(
        QRectF(topLeft, label.textSize), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, label.text);
    return image;
}

// Canvas, fill and font match `drawnAtSpot`, so a differing pixel can only come from the draw
// call. The other function centres the text in a box exactly as high as the font, so both start
// from the same top left corner.
QImage drawnLaidOut(const QFont& font, const FloorPlanLabels::Label& label, QPointF topLeft)
{
    QImage image(240, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The painter needs the label's font size, as Qt lays a static text out again when the
    // painter's font differs from the one it was prepared for.
    painter.setFont(sized(font, label.fontSize));
    painter.drawStaticText(topLeft, label.laidOut);
    return image;
}

class FloorPlanLabelsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The font has to be loaded before it is asked for by name, or Qt would substitute another
        // family.
        ASSERT_TRUE(ui::loadInterFont());
        font = QFont(QStringLiteral("Inter"));
    }

    QFont font;
    FloorPlanLabels labels;
};

TEST_F(FloorPlanLabelsTest, TheLargestSizeThatFitsElseTheSmallestElided)
{
    const QString name = QStringLiteral("Conference room");
    // The cases sit on either side of a limit: the exact width at 12 px still fits, while half a
    // pixel less drops the label to 11. Below the smallest size the text is shortened instead.
    const struct
    {
        const char* what;
        double width;
        int fontSize;
        bool elided;
    } cases[] = {
        { "room to spare", advance(font, FloorPlanLabels::maxFont, name) + 40, FloorPlanLabels::maxFont,
            false },
        { "exactly the width at 12 px", advance(font, 12, name), 12, false },
        { "just short of the width at 12 px", advance(font, 12, name) - 0.5, 11, false },
        { "narrower than the smallest size", advance(font, FloorPlanLabels::minFont, name) / 2,
            FloorPlanLabels::minFont, true },
    };
    for (const auto& [what, width, fontSize, elided] : cases) {
        // Each case starts without a kept label, so none can profit from the one before.
        labels.clear();
        const FloorPlanLabels::Label& label
            = labels.of(test::floor_plan::room(name, QPointF(), 4, 4), width, font);
        EXPECT_EQ(label.fontSize, fontSize) << what;
        EXPECT_EQ(label.text != name, elided) << what << ": " << label.text.toStdString();
        EXPECT_LE(label.textSize.width(), width) << what;
        // Measured from the label's own text, which is shorter than the name once it is elided.
        EXPECT_EQ(label.textSize.width(), advance(font, fontSize, label.text)) << what;
        EXPECT_EQ(label.textSize.height(), QFontMetricsF(sized(font, fontSize)).height()) << what;
    }
}

// A label is kept for the width it was measured for: a zoom that changes the width measures it again, and
// rooms are told apart by id even where their names agree.
TEST_F(FloorPlanLabelsTest, KeptPerRoomForItsWidth)
{
    const auto office = test::floor_plan::room(QStringLiteral("Office"), QPointF(), 4, 4);
    // A copy that differs from the office in its id alone.
    auto namesake = office;
    namesake.id = QStringLiteral("another office");
    const double narrow = advance(font, FloorPlanLabels::minFont, office.name) / 2;
    const double wide = advance(font, FloorPlanLabels::maxFont, office.name) + 10;

    // Rooms and widths change from call to call, so a label wrongly reused from the call before
    // would show the wrong size or text.
    EXPECT_EQ(labels.of(office, narrow, font).fontSize, FloorPlanLabels::minFont);
    EXPECT_EQ(labels.of(namesake, wide, font).fontSize, FloorPlanLabels::maxFont);
    EXPECT_NE(labels.of(office, narrow, font).text, office.name);
    const FloorPlanLabels::Label& zoomed = labels.of(office, wide, font);
    EXPECT_EQ(zoomed.fontSize, FloorPlanLabels::maxFont);
    EXPECT_EQ(zoomed.text, office.name);
}

// The layout kept with a label paints what laying out its text at the spot painted, through a zoom that
// changes its size and its text and back; a name that looks like markup shows as its characters.
TEST_F(FloorPlanLabelsTest, ItsLaidOutTextPaintsAsItsText)
{
    // Fractions of a pixel, so that the comparison also covers placement between whole pixels.
    const QPointF spot(3.25, 5.5);
    // With automatic format detection, a static text would take the second name for rich text and
    // swallow its tags.
    for (const QString& name : { QStringLiteral("Conference room"), QStringLiteral("<b>Lab</b> &amp; A") }) {
        const auto room = test::floor_plan::room(name, QPointF(), 4, 4);
        // The labels are not cleared between these widths, so each step replaces the one kept
        // before it. The two elided steps share a font size but not a text, and the last returns
        // to the first size and text at a new width.
        const struct
        {
            const char* what;
            double width;
        } zooms[] = {
            { "room to spare", advance(font, FloorPlanLabels::maxFont, name) + 10 },
            { "12 px", advance(font, 12, name) },
            { "elided", advance(font, FloorPlanLabels::minFont, name) / 2 },
            { "elided shorter", advance(font, FloorPlanLabels::minFont, name) / 3 },
            { "room to spare again", advance(font, FloorPlanLabels::maxFont, name) + 20 },
        };
        for (const auto& [what, width] : zooms) {
            const FloorPlanLabels::Label& label = labels.of(room, width, font);
            EXPECT_EQ(label.laidOut.text(), label.text) << what;
            EXPECT_TRUE(drawnLaidOut(font, label, spot) == drawnAtSpot(font, label, spot))
                << name.toStdString() << ", " << what;
        }
    }
}

} // namespace
