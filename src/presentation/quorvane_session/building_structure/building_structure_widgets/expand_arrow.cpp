/*
 * Draws the expand arrow of a tree row and reserves the indentation before it. Depth alone sets
 * the width, on top of the icon, so changes to the expanded or children flag need a repaint but no
 * new layout.
 */
#include "presentation/quorvane_session/building_structure/building_structure_widgets/expand_arrow.h"

#include "presentation/utils/styles/om_responsive.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QPainter>
#include <QPainterPath>

namespace ui {

ExpandArrow::ExpandArrow(
    int depth, bool hasChildren, bool expanded, std::optional<SchemeColor> color, QWidget* parent)
    : QWidget(parent)
    , m_depth(depth)
    , m_hasChildren(hasChildren)
    , m_expanded(expanded)
    , m_color(std::move(color))
{
    setObjectName(QStringLiteral("ExpandArrow"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Presses on the arrow go to the widget beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ExpandArrow::setExpanded(bool expanded)
{
    m_expanded = expanded;
    update();
}

void ExpandArrow::setHasChildren(bool hasChildren)
{
    if (hasChildren == m_hasChildren)
        return;
    m_hasChildren = hasChildren;
    update();
}

int ExpandArrow::indentationStep(const QWidget* context)
{
    return OmResponsive::isPhone(context) ? 15 : 30;
}

QSize ExpandArrow::sizeHint() const
{
    // The icon's room is kept even without children, so names at one depth line up. Depth 2 gives
    // 2 * 30 + 20 = 80 units, or 50 on phones.
    return { indentationStep(this) * m_depth + iconSize, iconSize };
}

// A chevron in the icon's box at the right end.
void ExpandArrow::paintEvent(QPaintEvent*)
{
    if (!m_hasChildren)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Read at each paint, so a repaint is enough to pick up a changed theme.
    const QColor color = currentTheme().scheme(m_color.value_or(SchemeColor::onSurface));
    painter.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // At a width of 80 the box starts at 60, leaving the indentation empty on its left.
    const QRectF box(width() - iconSize, (height() - iconSize) / 2.0, iconSize, iconSize);
    const QPointF centre = box.center();
    // With an icon of 20 this is 4.4.
    const double half = iconSize * 0.22;
    QPainterPath chevron;
    if (m_expanded) {
        // y grows downwards, so the tip at +3.52 lies below the ends at -2.64 and the arrow points
        // down.
        chevron.moveTo(centre + QPointF(-half * 1.4, -half * 0.6));
        chevron.lineTo(centre + QPointF(0, half * 0.8));
        chevron.lineTo(centre + QPointF(half * 1.4, -half * 0.6));
    } else {
        // The same offsets with x and y exchanged, which turns the tip to the right.
        chevron.moveTo(centre + QPointF(-half * 0.6, -half * 1.4));
        chevron.lineTo(centre + QPointF(half * 0.8, 0));
        chevron.lineTo(centre + QPointF(-half * 0.6, half * 1.4));
    }
    painter.drawPath(chevron);
}

} // namespace ui
