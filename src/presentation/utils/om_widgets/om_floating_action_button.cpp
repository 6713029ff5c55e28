#include "presentation/utils/om_widgets/om_floating_action_button.h"

#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/styles/box_decoration.h"
#include "presentation/utils/styles/text_style.h"
#include "presentation/utils/styles/theme_manager.h"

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
    const OmTheme& theme = currentTheme();
    const QColor fill = theme.color(OmColorExtension::floatingActionButtonBackground);
    painter.setBrush(isDown() ? fill.darker(115) : fill);
    painter.drawEllipse(circle);
    const QPixmap plus = OmAppIcon::render(AppIcons::fabPlus, 20,
        theme.color(OmColorExtension::floatingActionButtonForeground), devicePixelRatioF());
    painter.drawPixmap(circle.center() - QPointF(10, 10), plus);
}

} // namespace ui
