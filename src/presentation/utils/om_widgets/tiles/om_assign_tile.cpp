/*
 * Stacks title and footer with equal stretch inside a shimmer and paints the frame around them
 * itself. The frame colour comes from a stored function that is called with the current theme at
 * each paint; setBorderColor() puts a constant in its place. The width limits are those for two
 * columns at construction and are replaced on phones when the tile is shown.
 */
#include "presentation/utils/om_widgets/tiles/om_assign_tile.h"

#include "presentation/utils/om_widgets/om_shimmer.h"
#include "presentation/utils/om_widgets/tiles/assign_tile_footer.h"
#include "presentation/utils/om_widgets/tiles/assign_tile_title.h"
#include "presentation/utils/styles/om_responsive.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QPainter>
#include <QVBoxLayout>

namespace ui {

OmAssignTile::OmAssignTile(const QString& title, AssignTileType type, qsizetype count, ColorPick borderColor,
    bool isLoading, QWidget* parent)
    : QWidget(parent)
    , m_borderColor(std::move(borderColor))
{
    setObjectName(QStringLiteral("OmAssignTile"));
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new AssignTileTitle(title), 1);
    column->addWidget(new AssignTileFooter(type, count), 1);
    m_shimmer = new OmShimmer(content, isLoading);
    auto* layout = new QVBoxLayout(this);
    // The frame takes its width inside the box, as a decoration's border does.
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_shimmer);
    const auto [minWidth, maxWidth] = OmResponsive::doubleColumnTileConstraints();
    setMinimumWidth(static_cast<int>(minWidth));
    setMaximumWidth(static_cast<int>(maxWidth));
}

// Calls the stored function, so the `borderColor` given to the constructor must not be empty.
QColor OmAssignTile::borderColor() const
{
    return m_borderColor(currentTheme());
}

void OmAssignTile::setBorderColor(QColor color)
{
    // From here on the theme no longer affects the frame, since the stored function ignores its
    // argument.
    m_borderColor = [color](const OmTheme&) { return color; };
    update();
}

void OmAssignTile::setLoading(bool loading)
{
    m_shimmer->setLoading(loading);
}

void OmAssignTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The frame is painted outside the shimmer, so it has to take over the shimmer's opacity to
    // dim along with the content.
    painter.setOpacity(m_shimmer->opacity());
    BoxDecoration { std::nullopt, 2, borderColor(), 6, 6 }.paint(painter, rect());
}

void OmAssignTile::showEvent(QShowEvent* event)
{
    // Phones lay tiles out in one column of their own width.
    if (OmResponsive::isPhone(this)) {
        setMinimumWidth(static_cast<int>(OmResponsive::minColumnWidth()));
        setMaximumWidth(static_cast<int>(OmResponsive::maxColumnWidth()));
    }
    QWidget::showEvent(event);
}

} // namespace ui
