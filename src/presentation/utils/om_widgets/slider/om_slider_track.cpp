/*
 * Draws the slider bar and translates between pixels and values. Pointer positions go through
 * valueAt() to the owner, which decides the value and returns it through setPosition(); painting
 * then places the thumb with xOf(). The track itself never changes its position on input, and both
 * conversions share trackRect() so that pointer and thumb agree.
 */
#include "presentation/utils/om_widgets/slider/om_slider_track.h"

#include "presentation/utils/styles/gradient_slider_track_shape.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace ui {

namespace {

constexpr double thumbRadius = 10;
constexpr double trackHeight = 4;

} // namespace

OmSliderTrack::OmSliderTrack(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("OmSliderTrack"));
    // Takes the focus by click as well as by Tab, so the keys work right after a drag.
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(48);
}

void OmSliderTrack::setRange(int min, int max)
{
    m_min = min;
    // Keeps the range from being reversed: a maximum below the minimum gives an empty range at the
    // minimum.
    m_max = std::max(min, max);
    update();
}

void OmSliderTrack::setPosition(int value)
{
    // Stored as given, and xOf() does not clamp either, so the owner has to keep it within the
    // range.
    m_position = value;
    update();
}

void OmSliderTrack::setGradient(bool gradient)
{
    m_gradient = gradient;
    update();
}

QRectF OmSliderTrack::trackRect() const
{
    return GradientSliderTrackShape::preferredRect(QRectF(rect()), trackHeight, thumbRadius);
}

double OmSliderTrack::valueAt(double x) const
{
    const QRectF track = trackRect();
    const double fraction = track.width() > 0 ? (x - track.left()) / track.width() : 0;
    // Points beyond the ends count as the ends. With a track from x 10, 280 wide, and range 0 to
    // 100, x 150 gives 0.5 and so 50, while x 5 gives 0.
    return m_min + std::clamp(fraction, 0.0, 1.0) * (m_max - m_min);
}

double OmSliderTrack::xOf(double value) const
{
    const QRectF track = trackRect();
    const double span = m_max - m_min;
    // An empty range would divide by zero; the thumb then stands at the left end.
    return track.left() + (span > 0 ? (value - m_min) / span : 0) * track.width();
}

void OmSliderTrack::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const OmTheme& theme = currentTheme();
    const QRectF track = trackRect();
    const double thumb = xOf(m_position);
    const QColor active = theme.scheme(SchemeColor::primary);
    if (m_gradient) {
        GradientSliderTrackShape::paint(
            painter, track, theme.color(OmColorExtension::iconInactive), active, 1.0);
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.color(OmColorExtension::iconInactive));
        painter.drawRoundedRect(track, trackHeight / 2, trackHeight / 2);
        painter.setBrush(active);
        // The active part is drawn over the full inactive track and ends at the thumb's centre,
        // where the thumb covers the edge.
        painter.drawRoundedRect(QRectF(track.left(), track.top(), thumb - track.left(), track.height()),
            trackHeight / 2, trackHeight / 2);
    }
    // The outline is the only sign of keyboard focus.
    painter.setPen(hasFocus() ? QPen(theme.scheme(SchemeColor::highlight), 2) : Qt::NoPen);
    painter.setBrush(active);
    painter.drawEllipse(QPointF(thumb, track.center().y()), thumbRadius, thumbRadius);
}

void OmSliderTrack::mousePressEvent(QMouseEvent* event)
{
    if (onDrag)
        onDrag(valueAt(event->position().x()));
}

void OmSliderTrack::mouseMoveEvent(QMouseEvent* event)
{
    // Mouse tracking is off by default, so moves arrive only while a button is held.
    if (onDrag)
        onDrag(valueAt(event->position().x()));
}

void OmSliderTrack::mouseReleaseEvent(QMouseEvent*)
{
    if (onDragEnd)
        onDragEnd();
}

void OmSliderTrack::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        if (onKey)
            onKey(event->key());
        // These keys are consumed even without a handler, so they don't reach the parent, for
        // instance to scroll it; other keys take the default path.
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void OmSliderTrack::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    if (onFocusOut)
        onFocusOut();
}

} // namespace ui
