#include "presentation/utils/om_widgets/color_circle.h"

#include <QPainter>

namespace ui {

ColorCircle::ColorCircle(QColor color, int diameter, QWidget* parent)
    : QWidget(parent)
    , m_color(std::move(color))
{
    setFixedSize(diameter, diameter);
}

void ColorCircle::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void ColorCircle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color);
    painter.drawEllipse(rect());
}

} // namespace ui
