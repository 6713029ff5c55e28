#include "presentation/floor_plan/floor_plan_glyph_stamps.h"

#include "presentation/floor_plan/floor_plan_painter.h"
#include "presentation/utils/om_widgets/om_app_icon.h"

#include <cmath>

namespace ui {

namespace {

constexpr double iconSize = 0.24;
// Room for the antialiased edge, in pixels.
constexpr int edgePixels = 2;
// A centre half-way between two pixels goes the same way however its transform was reached.
constexpr double roundingBias = 1e-4;

double pixelsPerUnit(const QTransform& transform)
{
    return std::hypot(transform.m11(), transform.m12());
}

// The transform without its shift.
QTransform linearOf(const QTransform& transform)
{
    return QTransform(transform.m11(), transform.m12(), transform.m21(), transform.m22(), 0, 0);
}

int nearestPixel(double at)
{
    return static_cast<int>(std::floor(at + 0.5 + roundingBias));
}

} // namespace

size_t qHash(const FloorPlanGlyphStamps::Look& look, size_t seed)
{
    return qHashMulti(seed, qHashRange(look.slices.begin(), look.slices.end()), static_cast<int>(look.type),
        look.filled, look.alpha, look.highlighted);
}

void FloorPlanGlyphStamps::prepare(const QTransform& toPixels, const FloorPlanColors& colors)
{
    const bool sameLooks
        = !m_stamps.isEmpty() && linearOf(toPixels) == linearOf(m_toPixels) && colors == m_colors;
    m_toPixels = toPixels;
    if (sameLooks)
        return;
    m_stamps.clear();
    m_colors = colors;
    m_side = 2 * (static_cast<int>(std::ceil(glyphReach * pixelsPerUnit(toPixels))) + edgePixels);
}

void FloorPlanGlyphStamps::paint(
    QPainter& painter, const app::FloorPlanDevicePosition& position, QPointF centre, bool highlighted)
{
    Look look;
    for (const QColor& color : FloorPlanPainter::getColors(position.devices, m_colors.noGroup))
        look.slices.append(color.rgba());
    look.type = position.plannedType;
    look.filled = position.isFilled;
    look.alpha = static_cast<int>(std::lround(255 * app::opacityOf(position.opacity)));
    look.highlighted = highlighted;
    auto found = m_stamps.constFind(look);
    if (found == m_stamps.constEnd())
        found = m_stamps.insert(look, draw(position, highlighted));
    const QPointF at = m_toPixels.map(centre);
    painter.drawImage(QPoint(nearestPixel(at.x()) - m_side / 2, nearestPixel(at.y()) - m_side / 2), *found);
}

QImage FloorPlanGlyphStamps::draw(const app::FloorPlanDevicePosition& position, bool highlighted) const
{
    QImage stamp(m_side, m_side, QImage::Format_ARGB32_Premultiplied);
    stamp.fill(Qt::transparent);
    QPainter painter(&stamp);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(linearOf(m_toPixels) * QTransform::fromTranslate(m_side / 2.0, m_side / 2.0));
    const auto highlight = highlighted ? std::optional<QColor>(m_colors.highlight) : std::nullopt;
    FloorPlanPainter::paintDevicePosition(painter, position, m_colors, highlight, -position.position);
    if (position.plannedType != domain::DeviceType::light)
        drawIcon(painter, position);
    return stamp;
}

void FloorPlanGlyphStamps::drawIcon(QPainter& painter, const app::FloorPlanDevicePosition& position) const
{
    const int pixels = static_cast<int>(std::ceil(iconSize * pixelsPerUnit(m_toPixels)));
    if (pixels < 2)
        return;
    const AppIcons icon
        = position.plannedType == domain::DeviceType::basicSwitch ? AppIcons::button : AppIcons::sensor;
    QColor color = m_colors.icon;
    color.setAlpha(static_cast<int>(std::lround(255 * app::opacityOf(position.opacity))));
    const QPixmap drawn = OmAppIcon::render(icon, pixels, color, 1.0);
    const QRectF target(QPointF(-iconSize / 2, -iconSize / 2), QSizeF(iconSize, iconSize));
    painter.drawPixmap(target, drawn, QRectF(drawn.rect()));
}

} // namespace ui
