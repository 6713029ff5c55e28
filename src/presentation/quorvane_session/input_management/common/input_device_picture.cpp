/*
 * Paints an asset picture centred in a fixed square. Loading waits for painting, when the widget's
 * device pixel ratio is read, and the scaled copies are shared through QPixmapCache.
 */
#include "presentation/quorvane_session/input_management/common/input_device_picture.h"

#include "presentation/utils/styles/app_icons.h"

#include <QPainter>
#include <QPixmapCache>

#include <cmath>

namespace ui {
namespace {

QPixmap scaledPicture(const QString& assetPath, int pixels)
{
    // The pixel side is part of the key, so one asset at two sizes or screen ratios gets two
    // entries.
    const QString key = assetPath + QLatin1Char('@') + QString::number(pixels);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = QPixmap(OmImages::resource(assetPath));
    if (!pixmap.isNull())
        pixmap = pixmap.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

} // namespace

InputDevicePicture::InputDevicePicture(const QString& assetPath, double size, QWidget* parent)
    : QWidget(parent)
    , m_assetPath(assetPath)
    , m_size(size)
{
    setObjectName(QStringLiteral("InputDevicePicture"));
    setFixedSize(sizeHint());
}

QSize InputDevicePicture::sizeHint() const
{
    const int side = static_cast<int>(std::lround(m_size));
    return { side, side };
}

void InputDevicePicture::paintEvent(QPaintEvent*)
{
    const double ratio = devicePixelRatioF();
    // Moving to a screen with another ratio makes the kept pixmap stale, so it is fetched again.
    if (m_pixmap.isNull() || !qFuzzyCompare(m_pixmap.devicePixelRatio(), ratio)) {
        // A size of 70 at ratio 1.5 asks for 105 pixels; the ratio set next makes them cover 70
        // logical units.
        m_pixmap = scaledPicture(m_assetPath, static_cast<int>(std::lround(m_size * ratio)));
        m_pixmap.setDevicePixelRatio(ratio);
    }
    if (m_pixmap.isNull())
        return;
    QPainter painter(this);
    const QSizeF shown = m_pixmap.deviceIndependentSize();
    painter.drawPixmap(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), m_pixmap);
}

} // namespace ui
