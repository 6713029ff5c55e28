#include "presentation/utils/om_widgets/om_tile.h"

#include "presentation/utils/styles/box_decoration.h"
#include "presentation/utils/styles/om_responsive.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QPainter>
#include <QVBoxLayout>

namespace ui {

OmTile::OmTile(
    QWidget* child, bool isSelected, bool doubleColumn, std::optional<QMarginsF> padding, QWidget* parent)
    : QWidget(parent)
    , m_selected(isSelected)
    , m_padding(
          padding.value_or(doubleColumn ? OmResponsive::listEntryPadding() : OmResponsive::tilePadding()))
{
    setObjectName(QStringLiteral("OmTile"));
    const auto [minWidth, maxWidth]
        = doubleColumn ? OmResponsive::doubleColumnTileConstraints() : OmResponsive::tileConstraints();
    setMinimumWidth(static_cast<int>(minWidth));
    setMaximumWidth(static_cast<int>(maxWidth));
    auto* layout = new QVBoxLayout(this);
    // The border lies inside the padding, as a box decoration does.
    layout->setContentsMargins(m_padding.toMargins());
    // Centred in height, across the whole width: content as wide as its own hint would sit at a different
    // place in each of the neighbouring tiles.
    layout->addWidget(child, 0, Qt::AlignVCenter);
}

void OmTile::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

QColor OmTile::borderColor() const
{
    const OmTheme& theme = currentTheme();
    return (m_selected ? BoxDecorations::tileSelected(theme) : BoxDecorations::tile(theme)).borderColor;
}

void OmTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const OmTheme& theme = currentTheme();
    (m_selected ? BoxDecorations::tileSelected(theme) : BoxDecorations::tile(theme)).paint(painter, rect());
}

} // namespace ui
