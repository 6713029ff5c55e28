/*
 * Turns an SVG from the linked resources into a pixmap of one colour and paints it centred in the
 * widget. Painting asks for the colour first, then for the pixmap, which comes from Qt's global
 * pixmap cache or is drawn on a miss. Setters only store a value and request a repaint, so nothing
 * is rendered before it is shown.
 */
#include "presentation/utils/om_widgets/om_app_icon.h"

#include "presentation/utils/styles/theme_manager.h"

#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <cmath>

// Resources of a static library must be registered by hand; from outside any namespace.
static void initKitResources()
{
    Q_INIT_RESOURCE(om_assets);
}

namespace ui {

OmAppIcon::OmAppIcon(AppIcons icon, double size, std::optional<QColor> color, QWidget* parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_size(size)
    , m_color(std::move(color))
{
    setObjectName(QStringLiteral("OmAppIcon"));
    setFixedSize(sizeHint());
}

void OmAppIcon::setIcon(AppIcons icon)
{
    m_icon = icon;
    update();
}

void OmAppIcon::setColor(std::optional<QColor> color)
{
    m_color = std::move(color);
    update();
}

void OmAppIcon::setColorPick(std::function<QColor(const OmTheme&)> pick)
{
    m_colorPick = std::move(pick);
    update();
}

QColor OmAppIcon::effectiveColor() const
{
    // The pick wins over a fixed colour, so setColor() has no visible effect while a pick is set.
    if (m_colorPick)
        return m_colorPick(currentTheme());
    return m_color.value_or(currentTheme().scheme(SchemeColor::primary));
}

QSize OmAppIcon::sizeHint() const
{
    const int side = static_cast<int>(std::ceil(m_size));
    return { side, side };
}

// Every icon widget renders at each paint: a grid of tiles would parse the same SVG for each of them.
QPixmap OmAppIcon::render(AppIcons icon, double size, const QColor& color, double devicePixelRatio)
{
    // Size in device pixels: 20 at a ratio of 1.5 gives 30. The lower bound of 1 keeps a zero size
    // from giving a null pixmap.
    const int side = std::max(1, static_cast<int>(std::ceil(size * devicePixelRatio)));
    // The ratio belongs in the key although `side` already includes it: 20 at 2.0 and 40 at 1.0
    // both give 40 pixels, but the pixmaps carry different ratios and would draw at different
    // sizes.
    const QString key = AppIconsPath::path(icon) + QLatin1Char('@') + QString::number(side) + QLatin1Char('/')
        + QString::number(color.rgba(), 16) + QLatin1Char('/') + QString::number(devicePixelRatio);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = tinted(icon, side, color);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QPixmap OmAppIcon::tinted(AppIcons icon, int side, const QColor& color)
{
    // The static initialiser registers the resources once, before the first SVG is opened.
    static const bool registered = (initKitResources(), true);
    Q_UNUSED(registered);
    QSvgRenderer svg(OmImages::resource(AppIconsPath::path(icon)));
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Fits the drawing without distortion: a 24 x 12 icon in a side of 40 becomes 40 x 20, drawn
    // 10 pixels from the top.
    QSizeF drawn = QSizeF(svg.defaultSize()).scaled(QSizeF(side, side), Qt::KeepAspectRatio);
    svg.render(&painter, QRectF(QPointF((side - drawn.width()) / 2, (side - drawn.height()) / 2), drawn));
    // Source-in keeps the alpha already drawn and replaces the colour, so this fill must come
    // after the SVG is rendered.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), color);
    painter.end();
    return pixmap;
}

void OmAppIcon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPixmap pixmap = render(m_icon, m_size, effectiveColor(), devicePixelRatioF());
    const QSizeF logical = pixmap.deviceIndependentSize();
    painter.drawPixmap(QPointF((width() - logical.width()) / 2, (height() - logical.height()) / 2), pixmap);
}

} // namespace ui
