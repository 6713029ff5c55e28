/*
 * Paints the filter symbol in one of two looks and switches between them with the structure
 * filter's state. The first show event subscribes to the filter; each state reported goes through
 * setActive, which stores the flag, renames the object and asks for a repaint.
 */
#include "presentation/utils/om_widgets/structure_filter/om_filter_icon.h"

#include "application/light_management/structure_filter/structure_filter_cubit.h"
#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QPainter>

namespace ui {

OmFilterIcon::OmFilterIcon(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("inactiveFilterButton"));
    setFixedSize(sizeHint());
    // Mouse events pass through to the widget beneath, so a click on the icon reaches the control
    // that holds it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void OmFilterIcon::showEvent(QShowEvent* event)
{
    // The filter is provided above the page, so it can be found once the icon stands in the window.
    if (!m_watching) {
        // Show events can repeat; the flag keeps it to one subscription.
        m_watching = true;
        HolderProvider::watch<app::StructureFilterCubit>(
            *this, [this](const app::StructureFilterState& state) { setActive(state.filterActive); });
    }
    QWidget::showEvent(event);
}

void OmFilterIcon::setActive(bool active)
{
    m_active = active;
    setObjectName(active ? QStringLiteral("activeFilterButton") : QStringLiteral("inactiveFilterButton"));
    update();
}

void OmFilterIcon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const OmTheme& theme = currentTheme();
    const QColor primary = theme.scheme(SchemeColor::primary);
    QColor iconColor = primary;
    if (m_active) {
        painter.setPen(QPen(primary, 3));
        painter.setBrush(primary);
        // The inset is half the pen width of 3, which keeps the ring inside the widget: at 32 by
        // 32 the ellipse spans 1.5 to 30.5 and its stroke reaches 0 and 32.
        painter.drawEllipse(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
        iconColor = theme.scheme(SchemeColor::primaryColorLight);
    }
    const double side = 20;
    painter.drawPixmap(QPointF((width() - side) / 2, (height() - side) / 2),
        OmAppIcon::render(AppIcons::filter, side, iconColor, devicePixelRatioF()));
}

} // namespace ui
