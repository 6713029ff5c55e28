/*
 * Paints an icon button by hand with the theme current at each paint and passes its clicks to one
 * callback. The box colour falls back to the theme when no fixed one was given. The icon colour
 * has one more source in front: the pick function, if set, wins over the fixed colour.
 */
#include "presentation/utils/om_widgets/om_primary_svg_icon_button.h"

#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/styles/corners.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QPainter>

namespace ui {

OmPrimarySvgIconButton::OmPrimarySvgIconButton(AppIcons icon, std::function<void()> onPressed,
    std::optional<QColor> backgroundColor, std::optional<QColor> iconColor, QWidget* parent)
    : QAbstractButton(parent)
    , m_icon(icon)
    , m_onPressed(std::move(onPressed))
    , m_background(std::move(backgroundColor))
    , m_iconColor(std::move(iconColor))
{
    setFixedSize(40, 40);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // The callback may be empty; the click then does nothing.
        if (m_onPressed)
            m_onPressed();
    });
}

QColor OmPrimarySvgIconButton::boxColor() const
{
    return m_background.value_or(currentTheme().color(OmColorExtension::filledButtonBackground));
}

void OmPrimarySvgIconButton::setIconColorPick(std::function<QColor(const OmTheme&)> pick)
{
    m_iconColorPick = std::move(pick);
    update();
}

QColor OmPrimarySvgIconButton::iconColor() const
{
    if (m_iconColorPick)
        return m_iconColorPick(currentTheme());
    return m_iconColor.value_or(currentTheme().scheme(SchemeColor::background));
}

void OmPrimarySvgIconButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // A factor of 130 makes the box 30 % brighter while it is held down.
    painter.setBrush(isDown() ? boxColor().lighter(130) : boxColor());
    painter.drawRoundedRect(QRectF(rect()), Corners::smBorderCircular, Corners::smBorderCircular);
    // Rendered for the screen's pixel ratio, so that the icon stays sharp on scaled displays.
    const QPixmap pixmap = OmAppIcon::render(m_icon, 16, iconColor(), devicePixelRatioF());
    // (40 - 16) / 2 = 12 centres the icon in the box.
    painter.drawPixmap(QPointF(12, 12), pixmap);
}

} // namespace ui
