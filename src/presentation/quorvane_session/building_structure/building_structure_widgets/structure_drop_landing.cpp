/*
 * Draws the outlined box with a plus icon that takes up a row's place in a layout during a drag.
 */
#include "presentation/quorvane_session/building_structure/building_structure_widgets/structure_drop_landing.h"

#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/styles/corners.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QHBoxLayout>
#include <QPainter>

namespace ui {

StructureDropLanding::StructureDropLanding(int height, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("StructureDropLanding"));
    setFixedHeight(height);
    // Mouse events pass through to what lies beneath, so the box does not catch the pointer.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* row = new QHBoxLayout(this);
    row->addWidget(new OmAppIcon(AppIcons::fabPlus, 20), 0, Qt::AlignCenter);
}

void StructureDropLanding::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(currentTheme().scheme(SchemeColor::primary), 1.5));
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on the outline, so half its 1.5 width, 0.75, falls outside; the inset of
    // 1 keeps it from being cut off.
    painter.drawRoundedRect(
        QRectF(rect()).adjusted(1, 1, -1, -1), Corners::medBorderCircular, Corners::medBorderCircular);
}

} // namespace ui
