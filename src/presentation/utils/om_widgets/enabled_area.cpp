/*
 * Disables a child widget and fades it with a veil laid on top. While the veil shows, the area's
 * own paint hands it the background before the child draws over that.
 */
#include "presentation/utils/om_widgets/enabled_area.h"

#include "presentation/utils/om_widgets/inactive_veil.h"
#include "presentation/utils/styles/om_opacity.h"

#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace ui {

EnabledArea::EnabledArea(QWidget* child, QWidget* parent)
    : QWidget(parent)
    , m_child(child)
    , m_veil(new InactiveVeil(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    // The child joined this parent after the veil and so would be stacked above it.
    m_veil->raise();
    m_veil->setOpacity(opacity());
}

void EnabledArea::setActive(bool active)
{
    m_active = active;
    // Qt disables the child's descendants along with it.
    m_child->setEnabled(active);
    m_veil->setOpacity(opacity());
}

double EnabledArea::opacity() const
{
    return opacityOf(m_active ? OmOpacity::active : OmOpacity::inactive);
}

void EnabledArea::paintEvent(QPaintEvent* event)
{
    // Drawn before the part: what lies under it now is what the veil lays back over it.
    if (!m_veil->isHidden()) {
        QPainter painter(this);
        m_veil->takeBackdrop(painter, event->rect());
    }
}

void EnabledArea::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The veil is not in the layout, so its size must be kept in step here.
    m_veil->setGeometry(rect());
}

} // namespace ui
