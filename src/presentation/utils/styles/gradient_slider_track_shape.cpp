/*
 * Computes where a slider's track lies and fills it with a fixed three-stop gradient. The two
 * functions share no state: the caller passes the rectangle from preferredRect on to paint.
 */
#include "presentation/utils/styles/gradient_slider_track_shape.h"

#include "presentation/utils/styles/text_style.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace ui {

QRectF GradientSliderTrackShape::preferredRect(
    const QRectF& sliderBox, double trackHeight, double thumbRadius)
{
    // Capped at half the width so that the track never gets a negative width: a box 10 wide with a
    // thumb radius of 8 gives an inset of 5 and a width of 0, which paint skips.
    const double inset = std::min(thumbRadius, sliderBox.width() / 2);
    const double top = sliderBox.center().y() - trackHeight / 2;
    return { sliderBox.left() + inset, top, sliderBox.width() - 2 * inset, trackHeight };
}

void GradientSliderTrackShape::paint(QPainter& painter, const QRectF& track,
    const QColor& disabledActiveTrack, const QColor& activeTrack, double enableFraction)
{
    if (track.isEmpty())
        return;
    QLinearGradient gradient(track.topLeft(), track.topRight());
    gradient.setSpread(QGradient::PadSpread);
    gradient.setColorAt(0.0, QColor::fromRgba(0xFFFC9027));
    gradient.setColorAt(0.5, QColor::fromRgba(0xFFE1E1E1));
    gradient.setColorAt(1.0, QColor::fromRgba(0xFF209FFF));

    // Only the alpha of this colour is used; it multiplies the opacity the painter already has.
    const QColor paintColor
        = lerpColor(disabledActiveTrack, activeTrack, std::clamp(enableFraction, 0.0, 1.0));
    QPainterPath path;
    const double radius = track.height() / 2;
    path.addRoundedRect(track, radius, radius);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(painter.opacity() * paintColor.alphaF());
    painter.fillPath(path, gradient);
    painter.restore();
}

} // namespace ui
