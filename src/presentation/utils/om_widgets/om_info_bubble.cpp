/*
 * Paints a rounded pill in the theme's error or success colour and keeps a one-style label inside
 * it. The size hint adds padding around the label's own size, pill() cuts the painted box back out
 * of the widget's height, and paintEvent puts the label into that box. The fill is looked up at
 * each paint and so follows the theme.
 */
#include "presentation/utils/om_widgets/om_info_bubble.h"

#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/styles/insets.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QPainter>
#include <cmath>

namespace ui {

namespace {
constexpr double pillHeight = 18;
} // namespace

OmInfoBubble::OmInfoBubble(const QString& text, bool isError, std::optional<double> verticalPadding,
    std::optional<double> fontSize, QWidget* parent)
    : QWidget(parent)
    , m_error(isError)
    , m_verticalPadding(verticalPadding.value_or(Insets::xs()))
    , m_label(new OmLabel(text, OmTextExtension::infoBubbleText, this))
{
    setObjectName(QStringLiteral("OmInfoBubble"));
    m_label->setSizeOverride(fontSize);
    m_label->setAlignment(Qt::AlignCenter);
    // A text too wide for the pill is shrunk instead of elided.
    m_label->setScaleDown(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QColor OmInfoBubble::fillColor() const
{
    const OmTheme& theme = currentTheme();
    return m_error ? theme.scheme(SchemeColor::error) : theme.color(OmColorExtension::success);
}

QSize OmInfoBubble::sizeHint() const
{
    const QSize text = m_label->sizeHint();
    return { static_cast<int>(std::ceil(text.width() + 2 * Insets::sm())),
        static_cast<int>(std::ceil(pillHeight + 2 * m_verticalPadding)) };
}

QRectF OmInfoBubble::pill() const
{
    // With padding 4 the hint is 26 high and the pill fills 4 to 22; squeezed to a height of 20,
    // the pill shrinks to 12.
    return QRectF(
        0, m_verticalPadding, width(), std::min<double>(pillHeight, height() - 2 * m_verticalPadding));
}

void OmInfoBubble::paintEvent(QPaintEvent*)
{
    const QRectF box = pill();
    // No layout places the label: it follows the pill here, and as a child it is painted after the
    // fill.
    m_label->setGeometry(box.adjusted(Insets::sm(), 0, -Insets::sm(), 0).toRect());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fillColor());
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
}

} // namespace ui
