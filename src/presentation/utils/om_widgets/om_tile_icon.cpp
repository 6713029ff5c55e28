#include "presentation/utils/om_widgets/om_tile_icon.h"

#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/styles/box_decoration.h"
#include "presentation/utils/styles/om_responsive.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QPainter>

namespace ui {

OmTileIcon::OmTileIcon(std::optional<AppIcons> icon, const QString& text, bool isSelected,
    OmTileIconStyle style, QWidget* parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_text(text.left(2))
    , m_selected(isSelected)
    , m_style(style)
{
    setObjectName(QStringLiteral("OmTileIcon"));
    setFixedSize(side, side);
}

QColor OmTileIcon::styleBackground(OmTileIconStyle, const OmTheme& theme)
{
    return theme.color(OmColorExtension::tileIconBackground);
}

QColor OmTileIcon::styleForeground(OmTileIconStyle, const OmTheme& theme)
{
    return theme.color(OmColorExtension::tileIconForeground);
}

QColor OmTileIcon::backgroundColor() const
{
    const OmTheme& theme = currentTheme();
    return m_selected ? theme.color(OmColorExtension::success) : styleBackground(m_style, theme);
}

QColor OmTileIcon::foregroundColor() const
{
    return styleForeground(m_style, currentTheme());
}

void OmTileIcon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    BoxDecoration box = BoxDecorations::tile(currentTheme());
    box.fill = backgroundColor();
    box.borderColor = backgroundColor();
    box.borderWidth = 1;
    box.paint(painter, rect());
    const QRectF content = QRectF(rect()).marginsRemoved(OmResponsive::tileIconPadding());
    if (m_icon) {
        const QPixmap pixmap = OmAppIcon::render(*m_icon, 20, foregroundColor(), devicePixelRatioF());
        painter.drawPixmap(content.center() - QPointF(10, 10), pixmap);
        return;
    }
    painter.setFont(currentTheme().text(OmTextExtension::bodyText).font());
    painter.setPen(foregroundColor());
    painter.drawText(content, Qt::AlignCenter, m_text);
}

} // namespace ui
