#include "presentation/utils/om_widgets/om_floating_action_button.h"

#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/styles/box_decoration.h"
#include "presentation/utils/styles/text_style.h"

#include <QPainter>

namespace ui {

OmFloatingActionButton::OmFloatingActionButton(std::function<void()> onPressed, QWidget* parent)
    : QAbstractButton(parent)
    , m_onPressed(std::move(onPressed))
{
    setObjectName(QStringLiteral("OmFloatingActionButton"));
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_onPressed)
            m_onPressed();
    });
}

void OmFloatingActionButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle = QRectF(rect()).adjusted(4, 2, -4, -6);
    Shadows::paint(painter, circle, circle.width() / 2, { argb(0x26000000), 4, { 0, 2 }, 0 });
    painter.setPen(Qt::NoPen);
    painter.setBrush(isDown() ? argb(0xFFCF0000).darker(115) : argb(0xFFCF0000));
    painter.drawEllipse(circle);
    const QPixmap plus = OmAppIcon::render(AppIcons::fabPlus, 20, argb(0xFFFFFFFF), devicePixelRatioF());
    painter.drawPixmap(circle.center() - QPointF(10, 10), plus);
}

} // namespace ui
