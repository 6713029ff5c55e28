#include "presentation/utils/om_widgets/om_divider.h"

#include "presentation/utils/styles/theme_manager.h"

#include <QPainter>

namespace ui {

OmDivider::OmDivider(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent)
{
    if (orientation == Qt::Horizontal) {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        setFixedWidth(1);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }
}

void OmDivider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), currentTheme().scheme(SchemeColor::divider));
}

} // namespace ui
