/*
 * Keeps the sheet's height as a fraction of the available height and turns it into pixels on
 * request. Drags, animations and a new minimum all pass through `setExtent()`, which clamps the
 * value and signals only a real change. A press stores the starting point, a move beyond the
 * system's drag distance becomes a drag, and the release either reports a tap or starts the snap.
 */
#include "presentation/utils/om_widgets/om_snapping_sheet.h"

#include "presentation/utils/om_widgets/om_bottom_sheet.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace ui {

OmSnappingSheet::OmSnappingSheet(double minExtent, QWidget* parent)
    : QWidget(parent)
    , m_minExtent(std::clamp(minExtent, 0.0, 1.0))
    , m_extent(m_minExtent)
    , m_handle(new OmDragIndicator)
    , m_column(new QVBoxLayout(this))
    , m_animation(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("OmSnappingSheet"));
    // Its background covers it whole: nothing beneath needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Taps inside the handle's area belong to the sheet.
    m_handle->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_column->addWidget(m_handle);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& value) { setExtent(value.toDouble()); });
}

QEasingCurve OmSnappingSheet::easeOut()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // The spline starts at (0, 0) by itself, so this one segment to (1, 1) is the whole curve.
    curve.addCubicBezierSegment(QPointF(0.0, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
    return curve;
}

void OmSnappingSheet::setContent(QWidget* content)
{
    if (m_content) {
        // The old content may be running the handler that led here.
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = content;
    m_column->addWidget(content, 1);
}

void OmSnappingSheet::setMinExtent(double extent)
{
    // Read before the minimum changes, so that a collapsed sheet stays collapsed: at 0.3 with a
    // minimum of 0.3, a new minimum of 0.2 takes it to 0.2, while a sheet at 0.6 stays there.
    const bool collapsed = m_extent <= m_minExtent;
    m_minExtent = std::clamp(extent, 0.0, 1.0);
    setExtent(collapsed ? m_minExtent : m_extent);
}

void OmSnappingSheet::setAvailableHeight(int height)
{
    if (height == m_available)
        return;
    m_available = height;
    // The extent is the same, but the height in pixels it stands for is not.
    Q_EMIT extentChanged();
}

int OmSnappingSheet::sheetHeight() const
{
    return static_cast<int>(std::lround(m_extent * m_available));
}

double OmSnappingSheet::clamped(double extent) const
{
    return std::clamp(extent, m_minExtent, 1.0);
}

void OmSnappingSheet::setExtent(double extent)
{
    const double next = clamped(extent);
    if (next == m_extent)
        return;
    m_extent = next;
    Q_EMIT extentChanged();
}

void OmSnappingSheet::animateTo(double extent)
{
    runAnimation(extent, handleAnimationMs);
}

bool OmSnappingSheet::isAnimating() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

void OmSnappingSheet::runAnimation(double extent, int ms)
{
    // Stopping first lets a new run start from the extent the old one had reached.
    m_animation->stop();
    m_animation->setStartValue(m_extent);
    m_animation->setEndValue(clamped(extent));
    m_animation->setDuration(ms);
    m_animation->setEasingCurve(easeOut());
    m_animation->start();
}

QRect OmSnappingSheet::handleTapArea() const
{
    return m_handle->geometry().adjusted(100, 5, -100, 0);
}

void OmSnappingSheet::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const OmTheme& theme = currentTheme();
    painter.fillRect(rect(), theme.scheme(SchemeColor::background));
}

void OmSnappingSheet::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    m_dragging = false;
    // Global coordinates, because the sheet moves under the pointer during the drag and local ones
    // would shift with it.
    m_pressPos = event->globalPosition().toPoint();
    m_pressExtent = m_extent;
}

void OmSnappingSheet::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed || m_available <= 0)
        return;
    const int rise = m_pressPos.y() - event->globalPosition().toPoint().y();
    if (!m_dragging && std::abs(rise) < QApplication::startDragDistance())
        return;
    // Only a real drag stops a running animation; a tap leaves it going.
    if (!m_dragging)
        m_animation->stop();
    m_dragging = true;
    // Counted from the extent at the press, not from the last move: with 800 available, a press at
    // 0.5 and 200 pixels upwards give 0.75.
    setExtent(m_pressExtent + static_cast<double>(rise) / m_available);
}

void OmSnappingSheet::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_pressed || event->button() != Qt::LeftButton)
        return;
    m_pressed = false;
    if (!m_dragging) {
        if (handleTapArea().contains(event->position().toPoint()))
            Q_EMIT handleTapped();
        return;
    }
    m_dragging = false;
    // Sent before the snap starts, so the height is the one the user let go at.
    Q_EMIT dragEnded(sheetHeight());
    // The middle lies between the minimum and 1, and a tie goes down: with a minimum of 0.5, 0.8
    // opens fully and 0.75 falls back to 0.5.
    runAnimation(m_extent > (m_minExtent + 1.0) / 2 ? 1.0 : m_minExtent, snapAnimationMs);
}

} // namespace ui
