#include "presentation/utils/styles/gradient_slider_track_shape.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

using ui::GradientSliderTrackShape;

QImage paintTrack(const QColor& disabled, const QColor& active, double enableFraction)
{
    QImage image(200, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    GradientSliderTrackShape::paint(painter, QRectF(0, 0, 200, 20), disabled, active, enableFraction);
    return image;
}

void expectNear(QRgb actual, QRgb expected)
{
    EXPECT_NEAR(qRed(actual), qRed(expected), 6);
    EXPECT_NEAR(qGreen(actual), qGreen(expected), 6);
    EXPECT_NEAR(qBlue(actual), qBlue(expected), 6);
    EXPECT_NEAR(qAlpha(actual), qAlpha(expected), 6);
}

TEST(GradientSliderTrackShape, RunsFromOrangeOverGreyToBlueWithRoundEnds)
{
    const QImage image = paintTrack(QColor::fromRgba(0x61000000), QColor::fromRgba(0xFF1565C0), 1.0);

    expectNear(image.pixel(1, 10), 0xFFFC9027);
    expectNear(image.pixel(100, 10), 0xFFE1E1E1);
    expectNear(image.pixel(198, 10), 0xFF209FFF);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "corners are rounded by half the height";
    EXPECT_EQ(qAlpha(image.pixel(199, 19)), 0);
}

TEST(GradientSliderTrackShape, FadesWithTheDisabledTrackColour)
{
    const QColor disabled = QColor::fromRgba(0x61000000);
    const QColor active = QColor::fromRgba(0xFF1565C0);

    EXPECT_NEAR(qAlpha(paintTrack(disabled, active, 0.0).pixel(100, 10)), 0x61, 2);
    EXPECT_NEAR(qAlpha(paintTrack(disabled, active, 0.5).pixel(100, 10)), (0x61 + 0xFF) / 2, 2);
    EXPECT_EQ(qAlpha(paintTrack(disabled, active, 1.0).pixel(100, 10)), 0xFF);
}

TEST(GradientSliderTrackShape, TrackSpansTheThumbCentresAndIsCentredVertically)
{
    EXPECT_EQ(GradientSliderTrackShape::preferredRect(QRectF(10, 0, 300, 40), 4, 10), QRectF(20, 18, 280, 4));
    EXPECT_EQ(GradientSliderTrackShape::preferredRect(QRectF(0, 0, 8, 40), 4, 10), QRectF(4, 18, 0, 4))
        << "a box narrower than the thumb gives an empty track, not a negative one";
}

} // namespace
