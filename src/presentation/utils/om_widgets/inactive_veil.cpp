#include "presentation/utils/om_widgets/inactive_veil.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace ui {

namespace {

bool isOneColour(const QImage& image, const QRect& area)
{
    if (image.depth() != 32 || area.isEmpty())
        return false;
    const QRgb first = reinterpret_cast<const QRgb*>(image.constScanLine(area.top()))[area.left()];
    if (image.hasAlphaChannel() && qAlpha(first) != 255)
        return false;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y)) + area.left();
        if (std::any_of(row, row + area.width(), [first](QRgb pixel) { return pixel != first; }))
            return false;
    }
    return true;
}

// The pixels of `area` (device pixels) of what a painter draws on, where that is an image or a pixmap. An
// area of one opaque colour (a plain page background, the usual case) is kept as one pixel: a
// copy of a whole form's area took a good part of the page's first paint.
QImage pixelsOf(const QPaintDevice* device, const QRect& area)
{
    if (device && device->devType() == QInternal::Image) {
        const auto* image = static_cast<const QImage*>(device);
        return image->copy(isOneColour(*image, area) ? QRect(area.topLeft(), QSize(1, 1)) : area);
    }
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
    const QRectF target = painter.deviceTransform().inverted().mapRect(QRectF(m_backdropPixels));
    painter.setOpacity(1 - m_opacity);
    // An opaque colour laid over at 1 - opacity mixes as the backdrop's picture below does.
    if (m_backdrop.size() == QSize(1, 1)) {
        painter.fillRect(target, m_backdrop.pixelColor(0, 0));
        return;
    }
    // Source at a constant opacity mixes the two: opacity * part + (1 - opacity) * backdrop, as an opacity
    // effect composes the part over its backdrop.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(target, m_backdrop);
}

} // namespace ui
