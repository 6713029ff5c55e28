/*
 * Paints a flat button that shows a single tinted icon and runs one callback when clicked. The
 * setters just store a value and ask for a repaint; icon() and iconColor() work out the icon and
 * tint from the current theme at each call, so nothing tied to a theme is kept between paints.
 * paintEvent lays the focus mark first, the hover or press shade over it and the icon on top, and
 * the same tint colours both shade and icon.
 */
#include "presentation/utils/om_widgets/om_icon_button.h"

#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/styles/corners.h"
#include "presentation/utils/styles/om_focus_mark.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QPainter>
#include <cmath>

namespace ui {

namespace {
// The smallest width of a flat button when the icon does not set it.
constexpr int defaultMinimumWidth = 64;
constexpr int defaultMinimumHeight = 36;
} // namespace

OmIconButton::OmIconButton(AppIcons icon, Callback onPressed, double size, std::optional<QColor> colorFilter,
    bool useSizeAsMinWidth, QWidget* parent)
    : QAbstractButton(parent)
    , m_icon(icon)
    , m_onPressed(std::move(onPressed))
    , m_size(size)
    , m_colorFilter(std::move(colorFilter))
    , m_useSizeAsMinWidth(useSizeAsMinWidth)
{
    // The callback is set here and nowhere else, so a button made without one starts disabled.
    setEnabled(static_cast<bool>(m_onPressed));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_onPressed)
            m_onPressed();
    });
}

AppIcons OmIconButton::icon() const
{
    return m_darkIcon && currentTheme().isDark ? *m_darkIcon : m_icon;
}

void OmIconButton::setDarkIcon(AppIcons icon)
{
    m_darkIcon = icon;
    update();
}

// A fixed colour wins over the pick, and the pick over the primary colour; clearing the fixed
// colour with nullopt brings the pick back.
QColor OmIconButton::iconColor() const
{
    if (m_colorFilter)
        return *m_colorFilter;
    const OmTheme& theme = currentTheme();
    return m_colorPick ? m_colorPick(theme) : theme.scheme(SchemeColor::primary);
}

void OmIconButton::setIconColor(std::optional<QColor> color)
{
    m_colorFilter = std::move(color);
    update();
}

void OmIconButton::setIconColorPick(std::function<QColor(const OmTheme&)> pick)
{
    m_colorPick = std::move(pick);
    update();
}

QSize OmIconButton::sizeHint() const
{
    // Size 23.5 gives side 24 and a hint of 64 x 36, or 24 x 36 with m_useSizeAsMinWidth, which
    // leaves the height's minimum alone.
    const int side = static_cast<int>(std::ceil(m_size));
    return { m_useSizeAsMinWidth ? side : std::max(side, defaultMinimumWidth),
        std::max(side, defaultMinimumHeight) };
}

void OmIconButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    OmFocusMark::paint(painter, *this, rect(), Corners::smBorderCircular);
    if (isDown() || underMouse()) {
        QColor overlay = iconColor();
        overlay.setAlphaF(isDown() ? 0.12 : 0.06);
        painter.setPen(Qt::NoPen);
        painter.setBrush(overlay);
        painter.drawRoundedRect(QRectF(rect()), Corners::smBorderCircular, Corners::smBorderCircular);
    }
    const QPixmap pixmap = OmAppIcon::render(icon(), m_size, iconColor(), devicePixelRatioF());
    // The pixmap is made for the screen's pixel ratio, so centring needs its logical size, not its
    // pixel count.
    const QSizeF logical = pixmap.deviceIndependentSize();
    painter.drawPixmap(QPointF((width() - logical.width()) / 2, (height() - logical.height()) / 2), pixmap);
}

} // namespace ui
