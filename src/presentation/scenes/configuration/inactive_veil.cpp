#include "presentation/scenes/configuration/inactive_veil.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>

namespace ui {

namespace {

// The pixels of `area` (device pixels) of what a painter draws on, where that is an image or a pixmap.
QImage pixelsOf(const QPaintDevice* device, const QRect& area)
{
    if (device && device->devType() == QInternal::Image)
        return static_cast<const QImage*>(device)->copy(area);
    if (device && device->devType() == QInternal::Pixmap)
        return static_cast<const QPixmap*>(device)->copy(area).toImage();
    return {};
}

} // namespace

InactiveVeil::InactiveVeil(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void InactiveVeil::setOpacity(double opacity)
{
    m_opacity = opacity;
    setVisible(opacity < 1);
}

void InactiveVeil::takeBackdrop(QPainter& painter, const QRect& area)
{
    const QPaintDevice* device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    const QRect pixels = painter.deviceTransform().mapRect(QRectF(area)).toAlignedRect();
    m_backdropPixels = device ? pixels & QRect(0, 0, device->width(), device->height()) : QRect();
    m_backdrop = pixelsOf(device, m_backdropPixels);
}

void InactiveVeil::paintEvent(QPaintEvent*)
{
    if (m_backdrop.isNull())
        return;
    QPainter painter(this);
    // Source at a constant opacity mixes the two: opacity * part + (1 - opacity) * backdrop, as an opacity
    // effect composes the part over its backdrop.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setOpacity(1 - m_opacity);
    const QRectF target = painter.deviceTransform().inverted().mapRect(QRectF(m_backdropPixels));
    painter.drawImage(target, m_backdrop);
}

} // namespace ui
