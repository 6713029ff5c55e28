#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace ui {

// Track of the colour-temperature slider: warm orange over neutral grey to cool blue, left to right.
class GradientSliderTrackShape
{
public:
    // Where the track lies in the slider's box: centred vertically, `trackHeight` high, inset on both sides
    // by the thumb's radius so that the thumb's centre reaches both ends of the track.
    static QRectF preferredRect(const QRectF& sliderBox, double trackHeight, double thumbRadius);

    // Fills `track` with the gradient, corners rounded by half its height. The gradient's opacity follows
    // the colour between the disabled and the enabled active-track colour at `enableFraction` (0 disabled,
    // 1 enabled), so a disabled slider fades its gradient the way a plain track fades its colour.
    static void paint(QPainter& painter, const QRectF& track, const QColor& disabledActiveTrack,
        const QColor& activeTrack, double enableFraction);
};

} // namespace ui
