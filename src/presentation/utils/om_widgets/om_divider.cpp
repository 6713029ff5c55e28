#include "presentation/utils/om_widgets/om_divider.h"

#include "presentation/utils/styles/theme_manager.h"

#include <QPainter>

namespace ui {

OmDivider::OmDivider(QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void OmDivider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), currentTheme().scheme(SchemeColor::divider));
}

} // namespace ui
